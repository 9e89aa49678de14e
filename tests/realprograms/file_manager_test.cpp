// Debian's PCManFM driven through its shipped profile, each run a first start: the profile's own
// assignments change tabs, go up a folder, back and forward, move the selection and open what it
// selects, all read from the window's title (the folder shown), and change the icon size, read from the
// settings file the program keeps.

#include "tests/realprograms/RealProgramTest.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using realtest::XWindow;

constexpr auto appearLimit = 20s;
constexpr auto changeLimit = 10s;

// The cap held for `presses` presses of the function on the axis it moves: the function's rate of events
// for each, spaced as a device spaces them. On a first start B is reversed, so B below 0 opens.
std::string cap(const std::string& axes, int rate, int presses = 1)
{
    return "cap " + axes + " x" + std::to_string(rate * presses) + " every 20\n";
}

const std::string openItem = cap("0 0 0 0 -450 0", 19);
const std::string parentFolder = cap("0 0 0 0 450 0", 19);
const std::string historyForward = cap("0 0 0 450 0 0", 19);
const std::string historyBack = cap("0 0 0 -450 0 0", 19);
const std::string nextTab = cap("0 0 0 0 0 450", 19);
const std::string previousTab = cap("0 0 0 0 0 -450", 19);
const std::string zoomIn = cap("0 450 0 0 0 0", 12);
const std::string zoomOut = cap("0 -450 0 0 0 0", 12);

std::string selectionRight(int presses)
{
    return cap("450 0 0 0 0 0", 5, presses);
}

std::string selectionLeft(int presses)
{
    return cap("-450 0 0 0 0 0", 5, presses);
}

std::string selectionDown(int presses)
{
    return cap("0 0 450 0 0 0", 4, presses);
}

std::string selectionUp(int presses)
{
    return cap("0 0 -450 0 0 0", 4, presses);
}

// One run of the launcher on a script, and the folder the file manager shows after it.
struct Step {
    const char* does;
    std::string script;
    std::string folderAfter;
};

class FileManagerTest : public realtest::RealProgramTest {
protected:
    void SetUp() override
    {
        RealProgramTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // fm-top holds three folders, opened as three tabs; "albums" holds enough folders for several
        // rows of icons, so that a step down lands on another one whatever the window's width.
        for (const char* folder : {"albums", "notes", "papers"})
            fs::create_directories(top() / folder);
        for (int album = 1; album <= 40; ++album)
            fs::create_directories(top() / "albums" / ((album < 10 ? "a0" : "a") + std::to_string(album)));
        // The program's settings of the test's own, so that the icon size starts where the test knows.
        fs::create_directories(settings / "libfm");
        std::ofstream(settings / "libfm" / "libfm.conf") << "[ui]\nbig_icon_size=48\n";

        // A home of the test's own: the program writes its settings, thumbnails and recent files there.
        manager = realtest::ChildProcess::start({"env", "-u", "XDG_DATA_HOME", "-u", "XDG_CACHE_HOME",
                                                 "HOME=" + home.path().string(), "XDG_CONFIG_HOME=" + settings.string(),
                                                 "pcmanfm", (top() / "albums").string(), (top() / "notes").string(),
                                                 (top() / "papers").string()},
                                                server->display());
        ASSERT_TRUE(manager) << "PCManFM did not start";
        // The last folder named is the tab in front.
        ASSERT_TRUE(observer->waitUntil(
            [this] {
                managerWindow = observer->findByClass("Pcmanfm");
                return managerWindow != 0 && observer->title(managerWindow) == "papers";
            },
            appearLimit))
            << "PCManFM did not show the folder \"papers\": " << managerWindow << " " << observer->title(managerWindow);
    }

    void TearDown() override
    {
        manager.reset();
        RealProgramTest::TearDown();
    }

    fs::path top() const { return folders / "fm-top"; }

    // Runs the script with the file manager in front and waits until the title names the folder.
    bool showsFolderAfter(const std::string& script, const std::string& folder)
    {
        runFirstStart("front window Pcmanfm\n" + script);
        return observer->waitUntil([&] { return observer->title(managerWindow) == folder; }, changeLimit);
    }

    // One launcher run for each step, in order. Each step leaves another folder in front than the step
    // before, so that its title is its own.
    void runSteps(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.does);
            EXPECT_TRUE(showsFolderAfter(step.script, step.folderAfter)) << observer->title(managerWindow);
            EXPECT_FALSE(observer->anyKeyDown());
        }
    }

    // The icon size PCManFM last saved into its settings file.
    std::optional<int> savedIconSize()
    {
        std::ifstream file(settings / "libfm" / "libfm.conf");
        std::string line;
        while (std::getline(file, line))
            if (line.starts_with("big_icon_size="))
                return std::atoi(line.c_str() + line.find('=') + 1);
        return std::nullopt;
    }

    TemporaryDirectory folders;
    TemporaryDirectory home;
    const fs::path settings = home / ".config";
    std::unique_ptr<realtest::ChildProcess> manager;
    XWindow managerWindow = 0;
};

TEST_F(FileManagerTest, TabsParentFolderAndHistoryGoBothWaysWithNoKeyLeftHeld)
{
    const std::vector<Step> steps = {
        {"previous tab", previousTab, "notes"},    {"next tab", nextTab, "papers"},
        {"parent folder", parentFolder, "fm-top"}, {"back", historyBack, "papers"},
        {"forward", historyForward, "fm-top"},
    };
    runSteps(steps);
}

TEST_F(FileManagerTest, TheSelectionMovesBothWaysAndOpenOpensWhatItSelected)
{
    // In a folder with nothing selected the first press of an arrow that goes forward selects the first
    // item, and each further press moves on from there. fm-top lists albums, notes, papers; going back
    // first would start from the last, so each direction is seen on its own.
    const std::vector<Step> intoAlbums = {
        {"up to fm-top", parentFolder, "fm-top"},
        {"two to the right", selectionRight(2) + openItem, "notes"},
        {"up to fm-top again", parentFolder, "fm-top"},
        {"two to the right and one back", selectionRight(2) + selectionLeft(1) + openItem, "albums"},
    };
    runSteps(intoAlbums);

    // The albums fill several rows of icons: one row down from the first lands on another album, one
    // row down and back up on the first again.
    runFirstStart("front window Pcmanfm\n" + selectionDown(2) + openItem);
    std::string rowBelow;
    EXPECT_TRUE(observer->waitUntil(
        [&] {
            rowBelow = observer->title(managerWindow);
            return rowBelow.starts_with("a") && rowBelow.size() == 3;
        },
        changeLimit))
        << rowBelow;
    EXPECT_NE(rowBelow, "a01");
    const std::vector<Step> backToTheFirst = {
        {"up to albums", parentFolder, "albums"},
        {"one row down and back up", selectionDown(2) + selectionUp(1) + openItem, "a01"},
    };
    runSteps(backToTheFirst);
}

TEST_F(FileManagerTest, YMakesTheIconsLargerAndSmaller)
{
    ASSERT_EQ(savedIconSize(), 48);
    runFirstStart("front window Pcmanfm\n" + zoomIn);
    // PCManFM saves its settings a moment after a change.
    EXPECT_TRUE(observer->waitUntil([&] { return savedIconSize().value_or(0) > 48; }, changeLimit));
    const int larger = savedIconSize().value_or(0);
    runFirstStart("front window Pcmanfm\n" + zoomOut);
    EXPECT_TRUE(observer->waitUntil([&] { return savedIconSize().value_or(larger) < larger; }, changeLimit))
        << "still " << larger;
    EXPECT_FALSE(observer->anyKeyDown());
}

}  // namespace
