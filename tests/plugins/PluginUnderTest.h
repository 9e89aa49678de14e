#pragma once
// A plug-in library from the build tree, loaded with dlopen and bound through its five exports, and the
// keystroke trace lines the stand-ins write when they receive a key.

#include <cstdint>
#include <string>
#include <vector>

#include "pluginhost/PluginExports.h"

namespace plugin_test {

class PluginUnderTest {
public:
    // `file` relative to the plug-in build directory, e.g. "outlook97/outlook.dll". Fails the test
    // (and leaves the plug-in unusable) when it cannot be loaded.
    explicit PluginUnderTest(const std::string& file);

    bool loaded() const { return exports.has_value(); }
    std::string applicationName() const;
    std::vector<PluginFunctionDesc> functions() const;
    bool match(HWND window) const { return exports->match(window); }
    void initialize() const { exports->initialize(); }
    // Calls the entry of function `index` of the plug-in's table.
    std::int32_t call(std::size_t index, std::int32_t value) const;

    const std::string path;

private:
    PluginLibrary library;
    std::optional<PluginExports> exports;
};

// "<prefix> WM_KEYDOWN wParam=<key> lParam=0x01xx0001" with the key's usual scan code.
std::string keyDownLine(const std::string& prefix, unsigned virtualKey);
std::string keyUpLine(const std::string& prefix, unsigned virtualKey);
// The key-down line followed by the key-up line.
std::vector<std::string> keyPressLines(const std::string& prefix, unsigned virtualKey);
std::string commandLine(const std::string& prefix, unsigned command);

}
