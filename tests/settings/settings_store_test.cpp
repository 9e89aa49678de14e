/*
 * Runs SettingsStore against real files in a temporary working folder, through the sequence of a
 * program start and exit: load the user's file, fill unconfigured handlers from the factory
 * settings, save. The fixture holds the handlers, the factory text and the folder, and each store
 * it hands out works on that shared registry. Later tests restore one application on request and
 * make saving fail in different ways, checking the bytes left on disk and the message boxes shown.
 * Two of them need a user who is not root, since file permissions do not stop root.
 */
#include "settings/SettingsStore.h"

#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "settings/SettingsFile.h"
#include "tests/settings/FactoryConfiguration.h"
#include "tests/settings/FileSizeLimit.h"
#include "tests/settings/SettingsText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using Map = std::array<std::int32_t, 6>;

// Copies the raw axis array into a std::array, so that a test can compare all six entries at once
// and a failure prints them all.
Map axesOf(const CAppHandler& handler)
{
    return {handler.axisMap[0], handler.axisMap[1], handler.axisMap[2],
            handler.axisMap[3], handler.axisMap[4], handler.axisMap[5]};
}

// What a handler's axes hold before any settings reach it. -1 means no function, which differs
// from 0: that is an index too, the one of "No Action" in these handlers.
const Map unassigned{-1, -1, -1, -1, -1, -1};

const FactoryApplication& factoryApplication(std::string_view name)
{
    for (const FactoryApplication& application : factoryApplications()) {
        if (name == application.name)
            return application;
    }
    // A misspelt name in a test ends that test with an exception instead of letting it go on with
    // the wrong application.
    throw std::logic_error("no such factory application");
}

class SettingsStoreTest : public testing::Test {
protected:
    // First, so that everything after it starts in it.
    TemporaryDirectory start{TemporaryDirectory::Use::WorkingFolder};
    // Each call builds a new store on the same registry, so state carries over between calls only
    // through the registry and the files. The factory text is fetched through the fixture when the
    // store asks for it, so a test can take it away with factoryText.reset(). The store must not
    // outlive the fixture, whose address the callback holds.
    SettingsStore store(std::optional<std::string_view> user = "alice")
    {
        return SettingsStore(applications.registry, user, [this] { return factoryText; });
    }

    TestHandler& addBare(std::string_view name) { return addBareHandler(applications, factoryApplication(name)); }

    // Must stay declared before factoryText, which is only a view of these bytes: members are
    // initialised in the order of declaration.
    std::string factoryBytes = readBytes(factorySettingsSource());
    std::optional<std::string_view> factoryText = factoryBytes;
    TestApplications applications;
};

TEST_F(SettingsStoreTest, FirstStartOfANewUserTakesTheFactorySettingsAndSavesAtExit)
{
    // The store creates the user's own folder below "Settings" but not "Settings" itself, so
    // without this line the save at the end would report a path error.
    std::filesystem::create_directory("Settings");
    TestHandler& excel = addBare("Microsoft Excel");
    TestHandler& plugin = applications.add("MS Outlook 97", {"No Action", "Up/Down Weak"});
    TestHandler& outlook = addBare("Microsoft Outlook");

    SettingsStore settings = store();
    settings.loadUserSettings();
    // The user has no file yet, so loading leaves the switch off; it is the factory step that
    // turns it on.
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
    settings.applyFactoryDefaults();

    EXPECT_EQ(axesOf(excel), (Map{3, 1, 2, 0, 4, 0}));
    EXPECT_EQ(excel.functions[4].threshold, 50u);
    EXPECT_EQ(excel.functions[4].rate.getReload(), 16u);
    EXPECT_EQ(excel.functions[4].axis, 4u);
    EXPECT_TRUE(excel.functions[4].swapSign);
    EXPECT_EQ(axesOf(outlook), (Map{3, 0, 1, 0, 2, 0}));
    EXPECT_EQ(axesOf(plugin), unassigned) << "factory blocks apply to exact names only";
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    EXPECT_EQ(applications.registry.getDefaultHandler(), nullptr) << "the default is not taken from the factory";
    EXPECT_EQ(readBytes(SettingsStore::factoryFileName), factoryBytes);

    settings.saveUserSettings();
    // The expected file is written from the same registry by saveSettingsFile, so the test demands
    // the same bytes without spelling out the format.
    saveSettingsFile("expected.pdk", applications.registry);
    EXPECT_EQ(readBytes(std::filesystem::path("Settings") / "alice" / "appsettings.pdk"), readBytes("expected.pdk"));
}

TEST_F(SettingsStoreTest, UserSettingsAreReadBackAtTheNextStart)
{
    std::filesystem::create_directory("Settings");
    TestHandler& word = addBare("Microsoft Word");
    setAxes(word, {2, 2, 2, 2, 2, 2});
    word.functions[2].threshold = 99;
    applications.registry.setDefaultHandler(&word);
    store().saveUserSettings();

    // A second set of handlers stands for the next program start. It shares nothing with the first
    // but the working folder, so the values 2 and 99 can only arrive through the saved file.
    TestApplications next;
    TestHandler& nextWord = addBareHandler(next, factoryApplication("Microsoft Word"));
    SettingsStore nextStore(next.registry, "alice", [this] { return factoryText; });
    nextStore.loadUserSettings();
    EXPECT_EQ(axesOf(nextWord), (Map{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(nextWord.functions[2].threshold, 99u);
    EXPECT_EQ(next.registry.getDefaultHandler(), &nextWord);

    nextStore.applyFactoryDefaults();
    EXPECT_EQ(axesOf(nextWord), (Map{2, 2, 2, 2, 2, 2})) << "a configured handler keeps its settings";
    EXPECT_EQ(nextWord.functions[2].threshold, 99u);
}

TEST_F(SettingsStoreTest, LoadWithoutTheUsersFolderChangesNothing)
{
    std::filesystem::create_directories(std::filesystem::path("Settings") / "bob");
    // Another user's folder holds a complete settings file. If loading for alice fell back on it,
    // excel would get axes and the switch would be turned on.
    writeBytes(std::filesystem::path("Settings") / "bob" / "appsettings.pdk", factoryBytes);
    TestHandler& excel = addBare("Microsoft Excel");
    store("alice").loadUserSettings();
    EXPECT_EQ(axesOf(excel), unassigned);
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
}

TEST_F(SettingsStoreTest, UserWithoutAUsableNameUsesDefault)
{
    std::filesystem::create_directory("Settings");
    // No name, a parent reference and a name with a separator must all end in "Default", so that a
    // user name cannot lead to a folder outside "Settings" or to one nested deeper.
    for (std::optional<std::string_view> user :
         {std::optional<std::string_view>(), std::optional<std::string_view>(".."),
          std::optional<std::string_view>("x/y")}) {
        EXPECT_EQ(store(user).userSettingsFolder(), std::filesystem::path(".") / "Settings" / "Default");
    }
    addBare("Microsoft Excel");
    applications.registry.setAllowAppSwitch(true);
    store(std::nullopt).saveUserSettings();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path("Settings") / "Default" / "appsettings.pdk"));

    TestApplications next;
    addBareHandler(next, factoryApplication("Microsoft Excel"));
    // Saved without a name and loaded as "..", the switch comes back because both users map to the
    // same folder. The store gets no factory text here, and the check below shows that no file
    // lies at Settings/../appsettings.pdk from which the switch could have come.
    SettingsStore(next.registry, "..", [] { return std::optional<std::string_view>(); }).loadUserSettings();
    EXPECT_TRUE(next.registry.getAllowAppSwitch());
    EXPECT_FALSE(std::filesystem::exists("appsettings.pdk"));
}

TEST_F(SettingsStoreTest, HandlerCountsAsConfiguredOnlyWithAnAxisItCanTrigger)
{
    TestHandler& unreachable = addBare("Microsoft Word");
    setAxes(unreachable, {1, -1, -1, -1, -1, -1});
    // The two thresholds lie on either side of the limit: with 8388608 the assigned function does
    // not count as one the axis can trigger, so the factory block replaces the whole map. With
    // 8388607 the single assignment on the last axis is enough to keep the handler as it is.
    unreachable.functions[1].threshold = 8388608;
    TestHandler& reachable = addBare("Microsoft Excel");
    setAxes(reachable, {-1, -1, -1, -1, -1, 5});
    reachable.functions[5].threshold = 8388607;
    TestHandler& noAction = addBare("Ghostview");
    setAxes(noAction, {0, -1, -1, -1, -1, -1});

    store().applyFactoryDefaults();
    EXPECT_EQ(axesOf(unreachable), (Map{0, 1, 3, 0, 2, 0}));
    EXPECT_EQ(axesOf(reachable), (Map{-1, -1, -1, -1, -1, 5}));
    EXPECT_EQ(reachable.functions[5].threshold, 8388607u);
    EXPECT_EQ(axesOf(noAction), (Map{0, -1, -1, -1, -1, -1})) << "\"No Action\" on an axis is an assignment";
}

TEST_F(SettingsStoreTest, WithoutTheFactoryTextAnOlderFactoryFileIsUsed)
{
    TestHandler& excel = addBare("Microsoft Excel");
    factoryText.reset();
    store().applyFactoryDefaults();
    EXPECT_EQ(axesOf(excel), unassigned);
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
    // Without a text the factory file is not created either, not even as an empty one.
    EXPECT_FALSE(std::filesystem::exists(SettingsStore::factoryFileName));

    // With the file now in place and still no text, the same call reads the file and assigns the
    // axes.
    writeBytes(SettingsStore::factoryFileName, factoryBytes);
    store().applyFactoryDefaults();
    EXPECT_EQ(axesOf(excel), (Map{3, 1, 2, 0, 4, 0}));
}

// A handler's own first-start settings, as a profile's handler gives them: here every handler whose
// name is in `own` gets Y and Z and says so.
SettingsStore::HandlerDefaults ownDefaultsOf(std::vector<std::string> own, std::vector<std::string>& asked)
{
    // The list of names moves into the returned function, but asked is held by reference and must
    // outlive it. The name is recorded before the decision, so handlers that are turned down show
    // up as well.
    return [own = std::move(own), &asked](CAppHandler& handler) {
        asked.push_back(handler.getName());
        // Returning false says that there are no defaults and leaves the handler untouched.
        if (std::ranges::find(own, handler.getName()) == own.end())
            return false;
        std::fill(std::begin(handler.axisMap), std::end(handler.axisMap), 0);
        handler.axisMap[1] = 1;
        handler.axisMap[2] = 1;
        return true;
    };
}

TEST_F(SettingsStoreTest, HandlersOwnDefaultsFillOnlyUnconfiguredHandlersThatTheFactoryDoesNotKnow)
{
    TestHandler& excel = addBare("Microsoft Excel");
    TestHandler& viewers = applications.add("Document Viewers", {"No Action", "Line Up/Down"});
    TestHandler& browsers = applications.add("Web Browsers", {"No Action", "Page Up/Down"});
    // One axis on "No Action" already makes this handler configured, so its own defaults must not
    // even be asked for, although the callback has some for it.
    setAxes(browsers, {-1, -1, -1, -1, -1, 0});
    TestHandler& office = applications.add("LibreOffice", {"No Action", "Page Up/Down"});
    std::vector<std::string> asked;
    SettingsStore settings = store();
    settings.setHandlerDefaults(ownDefaultsOf({"Microsoft Excel", "Document Viewers", "Web Browsers"}, asked));

    settings.applyFactoryDefaults();
    EXPECT_EQ(axesOf(excel), (Map{3, 1, 2, 0, 4, 0})) << "the factory block comes first";
    EXPECT_EQ(axesOf(viewers), (Map{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(axesOf(browsers), (Map{-1, -1, -1, -1, -1, 0})) << "a configured handler keeps its settings";
    EXPECT_EQ(axesOf(office), unassigned) << "no defaults anywhere";
    // Only handlers that are still unconfigured after the factory blocks are asked, in the order
    // in which they were added. Excel has its block and the browsers their assignment, which
    // leaves two names.
    EXPECT_EQ(asked, (std::vector<std::string>{"Document Viewers", "LibreOffice"}));
    EXPECT_TRUE(applications.registry.getAllowAppSwitch()) << "as the factory file sets it";

    // At the next start the viewer has its assignment from the user's file: nothing is applied over it.
    setAxes(viewers, {-1, -1, -1, -1, -1, 1});
    asked.clear();
    // LibreOffice got nothing in the first round, so it is still unassigned and is asked again.
    // Excel and the viewers now count as configured and are left out.
    settings.applyFactoryDefaults();
    EXPECT_EQ(axesOf(viewers), (Map{-1, -1, -1, -1, -1, 1}));
    EXPECT_EQ(asked, (std::vector<std::string>{"LibreOffice"}));
}

TEST_F(SettingsStoreTest, WithoutOwnDefaultsAHandlerTheFactoryDoesNotKnowStaysUnassigned)
{
    TestHandler& viewers = applications.add("Document Viewers", {"No Action", "Line Up/Down"});
    // No callback was set on this store. Applying the defaults must work without one, and the
    // switch still follows the factory file.
    store().applyFactoryDefaults();
    EXPECT_EQ(axesOf(viewers), unassigned);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
}

TEST_F(SettingsStoreTest, RestoringFactorySettingsOfAHandlerTheFactoryDoesNotKnowTakesItsOwnDefaults)
{
    TestHandler& viewers = applications.add("Document Viewers", {"No Action", "Line Up/Down"});
    setAxes(viewers, {1, 1, 1, 1, 1, 1});
    std::vector<std::string> asked;
    SettingsStore settings = store();
    settings.setHandlerDefaults(ownDefaultsOf({"Document Viewers"}, asked));

    // The argument is the handler's position in the registry. Unlike applyFactoryDefaults,
    // restoring does not spare a configured handler: the 1 on all six axes is replaced.
    settings.restoreFactorySettings(0);
    EXPECT_EQ(axesOf(viewers), (Map{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Document Viewers"}));
}

TEST_F(SettingsStoreTest, FactoryFileIsRewrittenFromTheText)
{
    writeBytes(SettingsStore::factoryFileName, "edited by hand\r\n");
    store().writeFactorySettingsFile();
    EXPECT_EQ(readBytes(SettingsStore::factoryFileName), factoryBytes);
}

TEST_F(SettingsStoreTest, RestoringFactorySettingsOverwritesTheNamedFunctionsOnly)
{
    TestHandler& excel = addBare("Microsoft Excel");
    TestHandler& word = addBare("Microsoft Word");
    AppFunction extra;
    extra.setName("Extra");
    word.addFunction(extra);
    setAxes(word, {4, 4, 4, 4, 4, 4});
    // Each value differs from the factory's, so a field that was not restored would be noticed.
    // The function named "Extra" is not in the factory block and has to keep its values, even
    // though the axes no longer lead to it.
    setFunction(word.functions[2], 1, 2, 3, false, "mine");
    setFunction(word.functions[4], 9, 9, 5, true, "extra");

    // Word was added second, so its position is 1.
    store().restoreFactorySettings(1);
    EXPECT_EQ(axesOf(word), (Map{0, 1, 3, 0, 2, 0}));
    EXPECT_EQ(axesOf(excel), unassigned) << "only the selected application";
    EXPECT_STREQ(word.functions[2].text, "");
    EXPECT_EQ(word.functions[2].threshold, 50u);
    EXPECT_EQ(word.functions[2].rate.getReload(), 10u);
    EXPECT_EQ(word.functions[2].axis, 4u);
    EXPECT_TRUE(word.functions[2].swapSign);
    EXPECT_STREQ(word.functions[4].text, "extra");
    EXPECT_EQ(word.functions[4].threshold, 9u);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
}

TEST_F(SettingsStoreTest, RestoringBeyondTheRegistryOnlyRewritesTheFactoryFile)
{
    TestHandler& excel = addBare("Microsoft Excel");
    // With one handler the only valid position is 0, so 1 is the first one outside. The factory
    // file is written all the same, but neither a handler nor the switch changes.
    store().restoreFactorySettings(1);
    EXPECT_EQ(readBytes(SettingsStore::factoryFileName), factoryBytes);
    EXPECT_EQ(axesOf(excel), unassigned);
    EXPECT_FALSE(applications.registry.getAllowAppSwitch());
}

TEST_F(SettingsStoreTest, SaveThatFailsLeavesTheOldFileAsItWas)
{
    const std::filesystem::path folder = std::filesystem::path("Settings") / "alice";
    std::filesystem::create_directories(folder);
    const std::string old = factoryBytes;
    writeBytes(folder / "appsettings.pdk", old);
    buildFactoryConfiguration(applications);
    // The old file holds the factory bytes, which have the switch on. Turning it off makes the new
    // content differ, so a save that went through would not pass for the old file.
    applications.registry.setAllowAppSwitch(false);
    {
        // The limit lasts only for this block, so the comparisons after it run without it. A save
        // that wrote straight into the old file would leave it cut short.
        FileSizeLimit limit(1000);
        store().saveUserSettings();
    }
    EXPECT_EQ(readBytes(folder / "appsettings.pdk"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "nothing else is left in the user's folder";
}

TEST_F(SettingsStoreTest, SaveWithoutAUsableFolderSaysSoAndWritesNothing)
{
    TestHandler& excel = addBare("Microsoft Excel");
    // First "Settings" is missing altogether, then it exists but a plain file sits where alice's
    // folder should be. Both must give the same message.
    for (bool settingsIsAFile : {false, true}) {
        if (settingsIsAFile) {
            std::filesystem::create_directory("Settings");
            writeBytes(std::filesystem::path("Settings") / "alice", "not a folder");
        }
        const std::size_t shownBefore = platform::messageBoxLog().size();
        // The answer has to be scheduled before the save, because the box opens inside that call
        // and waits for it.
        platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
        store().saveUserSettings();

        const std::vector<platform::MessageBoxRecord> shown = platform::messageBoxLog();
        ASSERT_EQ(shown.size(), shownBefore + 1);
        EXPECT_EQ(shown.back().text, "Can not save settings because of path error");
        EXPECT_EQ(shown.back().caption, "OOOOPS");
        EXPECT_EQ(shown.back().type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(shown.back().owner, nullptr);
        // Holds in both rounds: after the first the folder must still be missing, in the second
        // the test itself has made it.
        EXPECT_EQ(std::filesystem::is_directory("Settings"), settingsIsAFile) << "\"Settings\" is never created";
    }
    EXPECT_EQ(readBytes(std::filesystem::path("Settings") / "alice"), "not a folder");

    store().loadUserSettings();
    store().applyFactoryDefaults();
    EXPECT_EQ(axesOf(excel), (Map{3, 1, 2, 0, 4, 0})) << "the next start begins with the factory settings again";
}

// Root may write read-only files: these run as a user who is not root, and see no message box.
TEST_F(SettingsStoreTest, ReadOnlyTargetsAreLeftAloneSilently)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    buildFactoryConfiguration(applications);
    const std::filesystem::path userFile = std::filesystem::path("Settings") / "alice" / "appsettings.pdk";
    std::filesystem::create_directories(userFile.parent_path());
    struct Case {
        std::filesystem::path target;
        std::function<void()> save;
    };
    // The three ways a settings file gets written: the user's file, a file under a chosen name,
    // and the factory file. Each must respect a read-only target.
    const std::vector<Case> cases = {
        {userFile, [this] { store().saveUserSettings(); }},
        {"chosen.pdk", [this] { saveSettingsFile("chosen.pdk", applications.registry); }},
        {SettingsStore::factoryFileName, [this] { store().writeFactorySettingsFile(); }},
    };
    const std::string older = "the older copy\r\n";
    for (const Case& each : cases)
        writeBytes(each.target, older);
    // The files are written first and handed over afterwards, so that they go to the other user
    // too. The mode set below grants reading to the owner only.
    user.giveTo(start.path());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.target);
        std::filesystem::permissions(each.target, std::filesystem::perms::owner_read);
        // The boxes are counted around the save inside run, and only the number comes back; the
        // checks themselves stay outside.
        const int boxesShown = user.run([&each] {
            const std::size_t before = platform::messageBoxLog().size();
            each.save();
            return static_cast<int>(platform::messageBoxLog().size() - before);
        });
        EXPECT_EQ(boxesShown, 0);
        EXPECT_EQ(readBytes(each.target), older);
    }
}

TEST_F(SettingsStoreTest, AUserFolderThatCannotBeEnteredSaysSoAndSavesNothing)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    addBare("Microsoft Excel");
    const std::filesystem::path folder = std::filesystem::path("Settings") / "alice";
    std::filesystem::create_directories(folder);
    user.giveTo(start.path());
    // Without the execute bit a folder's entries cannot be reached, even by its owner, so a file
    // in it can be neither opened nor created. The folder itself still exists, which is what sets
    // this case apart from a missing one.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const int pathErrorShown = user.run([this] {
        platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
        const std::size_t before = platform::messageBoxLog().size();
        store().saveUserSettings();
        const std::vector<platform::MessageBoxRecord> shown = platform::messageBoxLog();
        return shown.size() == before + 1 && shown.back().text == "Can not save settings because of path error" &&
               shown.back().caption == "OOOOPS";
    });
    // The folder is opened up again before the test looks inside it and the temporary folder is
    // cleared away.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(pathErrorShown, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
