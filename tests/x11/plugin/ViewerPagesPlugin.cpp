// A plug-in for the real viewer (class "MuPDF"), written against the plug-in contract and platform calls
// only, as a plug-in author would: it pages the viewer, posts keys that are never released, and posts a
// command that means nothing to an X client.

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "pluginhost/PluginContract.h"

#include <cstring>

namespace {

HWND viewer = nullptr;

bool post(UINT message, WPARAM key)
{
    return PostMessageA(viewer, message, key, 1) != FALSE;
}

int32_t page(int32_t value)
{
    const WPARAM key = value > 0 ? VK_NEXT : VK_PRIOR;
    post(WM_KEYDOWN, key);
    return post(WM_KEYUP, key);
}

// Key-downs without key-ups, modifiers among them: the platform must not leave any of them held.
int32_t holdKeys(int32_t)
{
    post(WM_KEYDOWN, VK_SHIFT);
    post(WM_KEYDOWN, VK_CONTROL);
    for (int count = 0; count < 3; ++count)
        post(WM_KEYDOWN, VK_DOWN);
    return post(WM_KEYDOWN, VK_MENU);
}

int32_t command(int32_t)
{
    return post(WM_COMMAND, 1);
}

const PluginFunctionDesc functions[] = {
    {page, "Page", "Next or previous page", 100, 0},
    {holdKeys, "Hold keys", "Key-downs only", 100, 0},
    {command, "Command", "A menu command", 100, 0},
};

}  // namespace

ORBIDESK_PLUGIN_EXPORT void getApplicationName(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    std::strncpy(buffer, "Real viewer", static_cast<std::size_t>(size));
    buffer[size - 1] = '\0';
}

ORBIDESK_PLUGIN_EXPORT int getNrofFunctions()
{
    return static_cast<int>(sizeof functions / sizeof functions[0]);
}

ORBIDESK_PLUGIN_EXPORT void getFunctions(PluginFunctionDesc* destination, int count)
{
    if (destination == nullptr || count <= 0)
        return;
    const int copied = count < getNrofFunctions() ? count : getNrofFunctions();
    std::memcpy(destination, functions, sizeof(PluginFunctionDesc) * static_cast<std::size_t>(copied));
}

ORBIDESK_PLUGIN_EXPORT void initialize()
{
    viewer = nullptr;
}

ORBIDESK_PLUGIN_EXPORT bool match(HWND window)
{
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "MuPDF") != 0)
        return false;
    viewer = window;
    return true;
}
