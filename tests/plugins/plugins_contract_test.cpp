/*
 * Holds the built plug-ins to the contract a host relies on: what they say about themselves, how
 * they treat a null destination, and which symbols they export. One table of expectations drives
 * the tests, so a new plug-in needs only an entry there. The symbol check reads the library file
 * through the external tool nm and is skipped when that yields nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "PluginUnderTest.h"

namespace {

using plugin_test::PluginUnderTest;

struct ExpectedFunction {
    std::string name;
    std::uint32_t threshold;
    std::uint32_t rate;
};

struct ExpectedPlugin {
    std::string file;
    std::string applicationName;
    std::vector<ExpectedFunction> functions;
};

// Functions are compared by index, so their order here must be that of the plug-in's own table.
// Names are compared exactly, including odd blanks such as the one that ends "Discrete Zoom ".
const std::vector<ExpectedPlugin> expectedPlugins = {
    {"PsNudge.dll", "Ghostview", {{"Weak Up/ Down", 250, 10}, {"Strong Up/ Down", 150, 10}, {"Left / Right", 150, 10}}},
    {"WebNudge.dll",
     "Internet Explorer 5.0",
     {{"Browse", 250, 5},
      {"Move Up / Down", 150, 3},
      {"Move Left / Right", 150, 3},
      {"History back / forward", 150, 3}}},
    {"PdfNudge.dll",
     "Acrobat Reader",
     {{"Weak Up/ Down", 250, 10}, {"Strong Up/ Down", 150, 10}, {"Discrete Zoom ", 150, 10}}},
    {"MailNudge.dll",
     "Netscape[EN] Mail 4.75",
     {{"Next/ Previous Message", 250, 10},
      {"Next/ Previous Unread", 150, 10},
      {"Reply Message", 250, 15},
      {"Zoom Message", 250, 15},
      {"Weak move in Message ", 250, 15},
      {"Strong move in Message ", 250, 15}}},
    {"outlook97/outlook.dll",
     "MS Outlook 97",
     {{"Next/Previous Email", 150, 10},
      {"Next/Previous Contact", 150, 10},
      {"Next/Previous", 150, 10},
      {"Jump to Inbox", 150, 10},
      {"Reply to Email", 150, 10},
      {"New Email", 150, 10},
      {"Print", 150, 10}}},
    {"outlook2000/outlook.dll",
     "MS Outlook 2000",
     {{"Next/Previous Email", 150, 10},
      {"Next/Previous Contact", 150, 10},
      {"Next/Previous", 150, 10},
      {"Move Up/Down Message", 150, 10},
      {"Jump to Inbox", 150, 10},
      {"Reply to Email", 150, 10},
      {"New Email", 150, 10},
      {"Print", 150, 10}}},
};

TEST(PluginContract, EveryPluginDescribesItsApplicationAndFunctions)
{
    for (const ExpectedPlugin& expected : expectedPlugins) {
        SCOPED_TRACE(expected.file);
        const PluginUnderTest plugin(expected.file);
        // The calls below go through the bound exports, which do not exist if loading failed, so
        // the test must stop here.
        ASSERT_TRUE(plugin.loaded());
        EXPECT_EQ(plugin.applicationName(), expected.applicationName);
        const std::vector<PluginFunctionDesc> records = plugin.functions();
        ASSERT_EQ(records.size(), expected.functions.size());
        std::set<PluginFunctionEntry> entries;
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(expected.functions[i].name);
            EXPECT_EQ(records[i].name, expected.functions[i].name);
            EXPECT_STREQ(records[i].text, "");
            EXPECT_EQ(records[i].threshold, expected.functions[i].threshold);
            EXPECT_EQ(records[i].rate, expected.functions[i].rate);
            EXPECT_NE(records[i].handler, nullptr);
            // A set keeps equal pointers once, so two records sharing an entry would leave it
            // smaller than the table.
            entries.insert(records[i].handler);
        }
        EXPECT_EQ(entries.size(), records.size()) << "each function has its own entry";
    }
}

TEST(PluginContract, GetFunctionsWithoutADestinationCopiesNothing)
{
    for (const ExpectedPlugin& expected : expectedPlugins) {
        SCOPED_TRACE(expected.file);
        PluginLibrary library = PluginLibrary::open(std::string(ORBIDESK_PLUGIN_BUILD_DIRECTORY) + "/" + expected.file);
        const std::optional<PluginExports> exports = PluginExports::bind(library);
        ASSERT_TRUE(exports.has_value());
        // The real count goes with the null pointer, so a plug-in that looked only at the count
        // would write through null.
        exports->getFunctions(nullptr, exports->getNrofFunctions());
        EXPECT_EQ(exports->getNrofFunctions(), static_cast<int>(expected.functions.size()));
    }
}

// What a library exports besides the runtime's own symbols: exactly the five entry points.
std::set<std::string> exportedFunctions(const std::string& path)
{
    std::set<std::string> names;
    // The shell starts even when nm is absent. Its complaint is discarded and the listing is then
    // simply empty.
    FILE* listing = popen(("nm -D --defined-only '" + path + "' 2>/dev/null").c_str(), "r");
    if (listing == nullptr)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        char address[64];
        char kind;
        char name[400];
        // A line such as "0000000000001139 T match" gives three fields. The widths are one less
        // than the arrays, leaving room for the terminator. Only code and data symbols (T, D, B)
        // count; other kinds, such as weak ones, are passed over.
        if (std::sscanf(line, "%63s %c %399s", address, &kind, name) == 3 &&
            (kind == 'T' || kind == 'D' || kind == 'B'))
            names.insert(name);
    }
    pclose(listing);
    return names;
}

TEST(PluginContract, EveryPluginExportsExactlyTheFiveEntryPoints)
{
    const std::set<std::string> five = {"getApplicationName", "getNrofFunctions", "getFunctions", "initialize",
                                        "match"};
    for (const ExpectedPlugin& expected : expectedPlugins) {
        SCOPED_TRACE(expected.file);
        const std::set<std::string> exported =
            exportedFunctions(std::string(ORBIDESK_PLUGIN_BUILD_DIRECTORY) + "/" + expected.file);
        // The skip returns from the whole test, so the remaining plug-ins are not looked at
        // either.
        if (exported.empty())
            GTEST_SKIP() << "no symbol lister (nm) on this machine";
        EXPECT_EQ(exported, five);
    }
}

}
