#include "PluginUnderTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace plugin_test {

// The members are initialised in the order of their declaration, which must stay path, library,
// exports, as each needs the one before.
PluginUnderTest::PluginUnderTest(const std::string& file)
    : path(std::string(ORBIDESK_PLUGIN_BUILD_DIRECTORY) + "/" + file),
      library(PluginLibrary::open(path)),
      exports(PluginExports::bind(library))
{
    EXPECT_TRUE(exports.has_value()) << path << " is not a loadable plug-in";
}

std::string PluginUnderTest::applicationName() const
{
    char buffer[64] = {};
    exports->getApplicationName(buffer, sizeof buffer);
    return buffer;
}

std::vector<PluginFunctionDesc> PluginUnderTest::functions() const
{
    const int count = exports->getNrofFunctions();
    // A count of zero or less gives an empty vector instead of a huge size after the cast.
    std::vector<PluginFunctionDesc> records(count > 0 ? static_cast<std::size_t>(count) : 0);
    exports->getFunctions(records.data(), count);
    return records;
}

std::int32_t PluginUnderTest::call(std::size_t index, std::int32_t value) const
{
    const std::vector<PluginFunctionDesc> records = functions();
    if (index >= records.size()) {
        ADD_FAILURE() << "no function " << index << " in " << path;
        return 0;
    }
    return records[index].handler(value);
}

namespace {

// The usual scan codes of the keys the plug-ins and profiles press: navigation keys, the modifiers,
// Space, Return, "=" and "-", the keypad's + and -, and the letters.
unsigned scanCode(unsigned virtualKey)
{
    static const std::map<unsigned, unsigned> codes = {
        {33, 0x49},  {34, 0x51},   {35, 0x4F},   {36, 0x47},   {37, 0x4B},   {38, 0x48},   {39, 0x4D},
        {40, 0x50},  {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x20, 0x39}, {0xBB, 0x0D}, {0xBD, 0x0C},
        {'B', 0x30}, {'F', 0x21},  {'G', 0x22},  {'H', 0x23},  {'J', 0x24},  {'K', 0x25},  {'L', 0x26},
        {'N', 0x31}, {'P', 0x19},  {'R', 0x13},  {0x0D, 0x1C}, {0x6B, 0x4E}, {0x6D, 0x4A}};
    const auto found = codes.find(virtualKey);
    return found != codes.end() ? found->second : 0;
}

std::string keyLine(const std::string& prefix, const char* message, unsigned virtualKey, unsigned releasedBits)
{
    char lParam[16];
    // The low 1 is the repeat count and 0x01000000 the extended-key bit, set here for every key.
    // Page Down, 34, has scan code 0x51 and gives 0x01510001.
    std::snprintf(lParam, sizeof lParam, "0x%08X", 0x01000001u | (scanCode(virtualKey) << 16) | releasedBits);
    return prefix + " " + message + " wParam=" + std::to_string(virtualKey) + " lParam=" + lParam;
}

}

std::string keyDownLine(const std::string& prefix, unsigned virtualKey)
{
    return keyLine(prefix, "WM_KEYDOWN", virtualKey, 0);
}

std::string keyUpLine(const std::string& prefix, unsigned virtualKey)
{
    // The top two bits say that the key was down before and is now released: 0x01510001 becomes
    // 0xC1510001.
    return keyLine(prefix, "WM_KEYUP", virtualKey, 0xC0000000u);
}

std::vector<std::string> keyPressLines(const std::string& prefix, unsigned virtualKey)
{
    return {keyDownLine(prefix, virtualKey), keyUpLine(prefix, virtualKey)};
}

std::string commandLine(const std::string& prefix, unsigned command)
{
    return prefix + " WM_COMMAND wParam=" + std::to_string(command) + " lParam=0x00000000";
}

}
