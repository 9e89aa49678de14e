/*
 * A plug-in for the loader's tests, written in C against the contract header. Compile definitions make
 * the variants: TEST_PLUGIN_NAME, TEST_PLUGIN_WITH_FUNCTIONS (two functions, else none) and
 * TEST_PLUGIN_WITHOUT_MATCH (one of the five exports missing) and TEST_PLUGIN_CONTRACT_VERSION (the
 * optional sixth export, returning that version). A few extra exports let a test see what
 * the host did; the host ignores them.
 */

#include <string.h>

#include "pluginhost/PluginContract.h"

#define MAX_RECORDED_CALLS 64

static HWND acceptedWindow;
static int initializeCalls;
static int recordedCallCount;
static int32_t recordedValues[MAX_RECORDED_CALLS];
static int recordedEntries[MAX_RECORDED_CALLS];

#ifdef TEST_PLUGIN_WITH_FUNCTIONS
static int32_t record(int entry, int32_t value)
{
    if (recordedCallCount < MAX_RECORDED_CALLS) {
        recordedValues[recordedCallCount] = value;
        recordedEntries[recordedCallCount] = entry;
    }
    ++recordedCallCount;
    return 1;
}

static int32_t firstEntry(int32_t value)
{
    return record(0, value);
}

static int32_t secondEntry(int32_t value)
{
    return record(1, value);
}

static PluginFunctionDesc functions[2] = {
    {firstEntry, "First Function", "", 40, 10},
    {secondEntry, "", "", 0, 0},
};
#define FUNCTION_COUNT 2

/* The second record's name fills its field with 63 characters and its text with 255. */
static void completeRecords(void)
{
    memset(functions[1].name, 'n', PLUGIN_FUNCTION_NAME_SIZE - 1);
    memset(functions[1].text, 't', PLUGIN_FUNCTION_TEXT_SIZE - 1);
}
#else
static PluginFunctionDesc functions[1];
#define FUNCTION_COUNT 0
static void completeRecords(void) {}
#endif

ORBIDESK_PLUGIN_EXPORT void getApplicationName(char* buffer, int size)
{
    (void)size;
    strcpy(buffer, TEST_PLUGIN_NAME);
}

ORBIDESK_PLUGIN_EXPORT int getNrofFunctions(void)
{
    return FUNCTION_COUNT;
}

ORBIDESK_PLUGIN_EXPORT void getFunctions(PluginFunctionDesc* destination, int count)
{
    (void)count;
    completeRecords();
    if (destination != NULL && FUNCTION_COUNT > 0)
        memcpy(destination, functions, sizeof(PluginFunctionDesc) * FUNCTION_COUNT);
}

ORBIDESK_PLUGIN_EXPORT void initialize(void)
{
    ++initializeCalls;
}

#ifndef TEST_PLUGIN_WITHOUT_MATCH
ORBIDESK_PLUGIN_EXPORT bool match(HWND window)
{
    return window != NULL && window == acceptedWindow;
}
#endif

#ifdef TEST_PLUGIN_CONTRACT_VERSION
ORBIDESK_PLUGIN_EXPORT int getContractVersion(void)
{
    return TEST_PLUGIN_CONTRACT_VERSION;
}
#endif

/* What the tests look at. */
ORBIDESK_PLUGIN_EXPORT void testAcceptWindow(HWND window)
{
    acceptedWindow = window;
}

ORBIDESK_PLUGIN_EXPORT int testInitializeCalls(void)
{
    return initializeCalls;
}

/* The number of entry calls; copies up to `capacity` of the values and entry indexes. */
ORBIDESK_PLUGIN_EXPORT int testRecordedCalls(int32_t* values, int* entries, int capacity)
{
    for (int i = 0; i < recordedCallCount && i < capacity && i < MAX_RECORDED_CALLS; ++i) {
        values[i] = recordedValues[i];
        entries[i] = recordedEntries[i];
    }
    return recordedCallCount;
}
