/*
 * Builds application registries in memory, saves each with saveSettingsFile into a temporary
 * folder and compares the result byte for byte with a stored file. Spacing, line ends and order
 * therefore count as much as the values.
 */
#include "settings/SettingsFile.h"

#include "tests/settings/FactoryConfiguration.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

std::filesystem::path fixture(const char* name)
{
    return std::filesystem::path(ORBIDESK_SOURCE_DIR) / "tests" / "fixtures" / "settings" / name;
}

TEST(SettingsWriter, WritesBlocksByteForByte)
{
    TestApplications applications;
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action", "Zoom", "Scroll "});
    setAxes(sheet, {2, -1, 1, 0, -1, -1});
    sheet.buttonMap[4] = 1;
    setFunction(sheet.functions[1], 40, 3, 5, true, "fast zoom");
    // 4294967295 is the largest 32-bit unsigned value; written as a signed number it would come
    // out as -1.
    setFunction(sheet.functions[2], 4294967295u, 0, 0, false);
    applications.add("Viewer", {});
    applications.registry.setAllowAppSwitch(false);

    TemporaryDirectory folder;
    saveSettingsFile(folder / "out.pdk", applications.registry);
    EXPECT_EQ(readBytes(folder / "out.pdk"), readBytes(fixture("two_handlers.pdk")));
}

TEST(SettingsWriter, EndsAfterTheHeaderWithoutHandlers)
{
    // No application is added, and the switch flag must be true because the replacement test
    // expects this same fixture.
    AppRegistry registry;
    registry.setAllowAppSwitch(true);
    TemporaryDirectory folder;
    saveSettingsFile(folder / "out.pdk", registry);
    EXPECT_EQ(readBytes(folder / "out.pdk"), readBytes(fixture("no_handlers.pdk")));
}

TEST(SettingsWriter, FactoryConfigurationGivesTheFactorySettingsText)
{
    TestApplications applications;
    buildFactoryConfiguration(applications);
    TemporaryDirectory folder;
    saveSettingsFile(folder / "factory.pdk", applications.registry);
    const std::string factoryText = readBytes(factorySettingsSource());
    // The length is checked separately, since the comparison below would also pass if both texts
    // were empty.
    EXPECT_EQ(factoryText.size(), 3296u);
    EXPECT_EQ(readBytes(folder / "factory.pdk"), factoryText);
}

TEST(SettingsWriter, ReplacesAnExistingFileCompletely)
{
    TemporaryDirectory folder;
    // Any of these 5000 bytes surviving the save would make the comparison fail.
    writeBytes(folder / "out.pdk", std::string(5000, 'x'));
    AppRegistry registry;
    registry.setAllowAppSwitch(true);
    saveSettingsFile(folder / "out.pdk", registry);
    EXPECT_EQ(readBytes(folder / "out.pdk"), readBytes(fixture("no_handlers.pdk")));
}

}  // namespace
