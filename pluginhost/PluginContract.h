#ifndef ORBIDESK_PLUGINHOST_PLUGINCONTRACT_H
#define ORBIDESK_PLUGINHOST_PLUGINCONTRACT_H
/*
 * The contract between Orbidesk and a plug-in library. Shared by both sides, so it stays plain C.
 *
 * A plug-in exports five C functions under fixed names (and perhaps the contract version, below). The host calls
 * getApplicationName, getNrofFunctions and getFunctions once at load time and copies what they give; afterwards it
 * calls only match and the function entries, always from its one user-interface thread. Only plain values cross the
 * boundary: nothing allocated on one side is freed on the other.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#include "platform/Types.h"
#else
#include <stdbool.h>
typedef struct HWND__* HWND;
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Performs one plug-in function. The argument is the triggering axis value (only its sign matters to
 * the plug-ins shipped with Orbidesk); the result is non-zero when the last message was posted. */
typedef int32_t (*PluginFunctionEntry)(int32_t value);

#define PLUGIN_APPLICATION_NAME_SIZE 64
#define PLUGIN_FUNCTION_NAME_SIZE 64
#define PLUGIN_FUNCTION_TEXT_SIZE 256

/* One function offered by a plug-in. The byte layout is fixed: host and plug-ins copy it as it is. */
typedef struct PluginFunctionDesc {
    PluginFunctionEntry handler;
    char name[PLUGIN_FUNCTION_NAME_SIZE];
    char text[PLUGIN_FUNCTION_TEXT_SIZE];
    uint32_t threshold;
    uint32_t rate;
} PluginFunctionDesc;

/* The contract version this header describes. A plug-in may export it as a sixth function,
 *     ORBIDESK_PLUGIN_EXPORT int getContractVersion(void) { return ORBIDESK_PLUGIN_CONTRACT_VERSION; }
 * so that a host of another version refuses it with a message instead of misreading its records. A
 * library without that export is loaded as one of this version. */
#define ORBIDESK_PLUGIN_CONTRACT_VERSION 1

/* The five exports, as the host binds them, and the optional sixth. */
typedef void (*PluginGetApplicationName)(char* buffer, int size);
typedef int (*PluginGetNrofFunctions)(void);
typedef void (*PluginGetFunctions)(PluginFunctionDesc* destination, int count);
typedef void (*PluginInitialize)(void);
typedef bool (*PluginMatch)(HWND window);
typedef int (*PluginGetContractVersion)(void);

#ifdef __cplusplus
}
#endif

/* Marks the five entry points; a plug-in builds with hidden visibility so nothing else is exported. */
#ifdef __cplusplus
#define ORBIDESK_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ORBIDESK_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

/* No padding anywhere: after the code pointer come 64 + 256 + 4 + 4 bytes (offsets 0, 8, 72, 328, 332 and
 * size 336 with 8-byte code pointers). */
#ifdef __cplusplus
#define PLUGIN_LAYOUT_ASSERT(condition) static_assert(condition, "plug-in record layout")
#else
#define PLUGIN_LAYOUT_ASSERT(condition) _Static_assert(condition, "plug-in record layout")
#endif
PLUGIN_LAYOUT_ASSERT(offsetof(PluginFunctionDesc, handler) == 0);
PLUGIN_LAYOUT_ASSERT(offsetof(PluginFunctionDesc, name) == sizeof(PluginFunctionEntry));
PLUGIN_LAYOUT_ASSERT(offsetof(PluginFunctionDesc, text) == sizeof(PluginFunctionEntry) + 64);
PLUGIN_LAYOUT_ASSERT(offsetof(PluginFunctionDesc, threshold) == sizeof(PluginFunctionEntry) + 320);
PLUGIN_LAYOUT_ASSERT(offsetof(PluginFunctionDesc, rate) == sizeof(PluginFunctionEntry) + 324);
PLUGIN_LAYOUT_ASSERT(sizeof(PluginFunctionDesc) == sizeof(PluginFunctionEntry) + 328);
PLUGIN_LAYOUT_ASSERT(sizeof(PluginFunctionEntry) != 8 || sizeof(PluginFunctionDesc) == 336);
#undef PLUGIN_LAYOUT_ASSERT

#endif
