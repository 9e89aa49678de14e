/*
 * Checks reading a single application's block from a settings file, both as a question
 * (fileHasApplication) and as a load (loadApplicationFromFile). The fixture writes a file with two
 * blocks whose names overlap, and the tests add handlers and look at which of them changed. Both
 * calls also carry the file's allow-switch flag into the registry, while the default application
 * stays as it was.
 */
#include "settings/SettingsFile.h"

#include "tests/settings/SettingsText.h"
#include "tests/settings/TestHandler.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

// Five button entries, each -1 written as an unsigned 32-bit number, meaning no function assigned.
const char* const unassigned5 = "4294967295 4294967295 4294967295 4294967295 4294967295 ";

// Blocks for "Outlook Express" and "Outlook" (in this order) and a default that names the first.
std::string twoOutlooks(std::string_view allowSwitch)
{
    // After "[APPLICATION]" come the name, six axis entries and five button entries; after
    // "[FUNCTION]" come the function's name, text, threshold, rate, axis and sign swap. The blocks
    // differ in text and numbers, so a test can tell which one was read.
    return settingsText({"Planodeck app settings",
                         "[Allow Application switch]",
                         allowSwitch,
                         "[Default Receiving Application ]",
                         "Outlook Express",
                         "[APPLICATION]",
                         "Outlook Express",
                         "1 1 1 1 1 1 ",
                         unassigned5,
                         "[FUNCTION]",
                         "Reply",
                         "express",
                         "1",
                         "1",
                         "1",
                         "1",
                         "[ENDAPPLICATION]",
                         "[APPLICATION]",
                         "Outlook",
                         "0 1 0 0 0 0 ",
                         unassigned5,
                         "[FUNCTION]",
                         "Reply",
                         "plain",
                         "2",
                         "2",
                         "2",
                         "0",
                         "[ENDAPPLICATION]"});
}

class ApplicationFromFile : public testing::Test {
protected:
    void SetUp() override { writeBytes(file, twoOutlooks("1")); }

    TemporaryDirectory folder;
    // Declared after `folder`, whose path its initialiser uses.
    std::filesystem::path file = folder / "factory.pdk";
    TestApplications applications;
};

TEST_F(ApplicationFromFile, ReadsOnlyTheBlockWithExactlyTheHandlersName)
{
    TestHandler& express = applications.add("Outlook Express", {"No Action", "Reply"});
    TestHandler& outlook = applications.add("Outlook", {"No Action", "Reply"});

    // The first block's name contains this handler's name, so a partial match would stop there and
    // give axisMap[0] the value 1. The exact match is the second block, with 0 and 1 as its first
    // two axes.
    EXPECT_TRUE(fileHasApplication(file, applications.registry, outlook));
    loadApplicationFromFile(file, applications.registry, outlook);
    EXPECT_EQ(outlook.axisMap[0], 0);
    EXPECT_EQ(outlook.axisMap[1], 1);
    EXPECT_STREQ(outlook.functions[1].text, "plain");
    EXPECT_EQ(outlook.functions[1].threshold, 2u);
    EXPECT_EQ(express.axisMap[0], -1) << "other handlers are left alone";
    EXPECT_STREQ(express.functions[1].text, "");
}

TEST_F(ApplicationFromFile, NameThatOnlyContainsTheBlocksNameFindsNothing)
{
    TestHandler& outlook97 = applications.add("MS Outlook 97", {"No Action", "Reply"});
    TestHandler& outlookLonger = applications.add("Outlook Express 6", {"No Action", "Reply"});
    // Both names contain the name of a block without being equal to it. loadSettingsFile is looser
    // and accepts a name contained in the other.
    for (TestHandler* handler : {&outlook97, &outlookLonger}) {
        EXPECT_FALSE(fileHasApplication(file, applications.registry, *handler)) << handler->getName();
        loadApplicationFromFile(file, applications.registry, *handler);
        EXPECT_EQ(handler->axisMap[0], -1) << handler->getName();
        EXPECT_STREQ(handler->functions[1].text, "") << handler->getName();
    }
}

TEST_F(ApplicationFromFile, TakesTheAllowSwitchFlagButNotTheDefault)
{
    TestHandler& other = applications.add("Viewer", {"No Action"});
    TestHandler& express = applications.add("Outlook Express", {"No Action", "Reply"});
    // The default differs from the one named in the file, so taking over the file's default would
    // show.
    applications.registry.setDefaultHandler(&other);

    applications.registry.setAllowAppSwitch(false);
    // The result is ignored here: the point is that even the question sets the flag in the
    // registry.
    fileHasApplication(file, applications.registry, other);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch()) << "even when the block is missing";

    applications.registry.setAllowAppSwitch(false);
    loadApplicationFromFile(file, applications.registry, express);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    EXPECT_EQ(applications.registry.getDefaultHandler(), &other);

    // The flag is still true from the load above, so a false afterwards must come from the "0" in
    // this file.
    writeBytes(file, twoOutlooks("0"));
    loadApplicationFromFile(file, applications.registry, other);
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
}

TEST_F(ApplicationFromFile, FilesThatAreNoSettingsFilesGiveNothing)
{
    TestHandler& express = applications.add("Outlook Express", {"No Action", "Reply"});
    writeBytes(file, "Some other text\r\n" + twoOutlooks("1"));
    EXPECT_FALSE(fileHasApplication(file, applications.registry, express));
    loadApplicationFromFile(file, applications.registry, express);
    EXPECT_FALSE(fileHasApplication(folder / "missing.pdk", applications.registry, express));
    loadApplicationFromFile(folder / "missing.pdk", applications.registry, express);
    // The file says "1" for the switch, so a flag that is still false shows that nothing behind
    // the first line was used.
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
    EXPECT_EQ(express.axisMap[0], -1);
}

}  // namespace
