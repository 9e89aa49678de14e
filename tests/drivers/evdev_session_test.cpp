// The evdev driver's life with a device, through the seam over the device nodes: finding the
// controller, reading it, the faults a user meets (permission, a grab, unplugging) and reconnection.

#include "tests/drivers/DeviceEvents.h"
#include "tests/drivers/DriverTarget.h"
#include "tests/drivers/FakeInputNodes.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include "drivers/evdev/EvdevDriver.h"
#include "drivers/evdev/EvdevSession.h"
#include "drivers/evdev/LinuxInputNodes.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace drivertest;
using drivers::EvdevSession;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// With no time to wait, serviceOnce handles just what is already in the pipe, so each test sends
// its events first and then services.
constexpr std::chrono::milliseconds noWait{0};

// Runs a session on the test's own thread: a test fills the nodes, calls serviceOnce and compares
// what reached the target window and what was reported. Sessions refer to the nodes, the contract
// and the reports of the fixture, so they are kept as locals of the test and go first.
class EvdevSessionTest : public DriverTargetTest {
protected:
    void SetUp() override
    {
        // The base class resets the desktop and creates the target window, so it has to run before
        // the contract makes its own window and before focus() hands the target over.
        DriverTargetTest::SetUp();
        contract.emplace(drivers::DriverContract::Service::Working);
        focus(contract->window());
    }

    std::unique_ptr<EvdevSession> start(std::optional<std::string> path = std::nullopt,
                                        drivers::EvdevSettings settings = {})
    {
        return start(nodes, std::move(path), settings);
    }

    std::unique_ptr<EvdevSession> start(FakeInputNodes& from, std::optional<std::string> path,
                                        drivers::EvdevSettings settings = {})
    {
        // The callback captures the fixture, and the session keeps using the nodes it was given
        // for reconnection; both must outlive it.
        auto session = EvdevSession::start(from, std::move(path), settings,
                                           [this](const std::string& line) { reports.push_back(line); });
        // Without a usable controller start gives null and has said why through the callback;
        // tests check that result themselves.
        if (session)
            session->attach(*contract);
        return session;
    }

    FakeInputNodes nodes;
    std::optional<drivers::DriverContract> contract;
    std::vector<std::string> reports;
};

TEST_F(EvdevSessionTest, TheControllerIsFoundByItsAxesOrNotAtAllWithTheReasons)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, FakeNode>> nodes;
        std::optional<std::string> path;
        std::string found;                 // empty: none
        std::vector<std::string> reports;  // each line contains its text
    };
    // An empty path lets the session choose, and the first usable node in path order wins. Devices
    // passed over on the way are reported only when none is left: the third case then gives three
    // lines, one summary of all nodes and one each for the grabbed and the unreadable device. The
    // keyboard gets no line of its own.
    const Case cases[] = {
        {"the first six-axis device",
         {{"/dev/input/event0", {keyboard()}},
          {"/dev/input/event1", {relativeCap()}},
          {"/dev/input/event2", {absoluteCap()}}},
         std::nullopt,
         "/dev/input/event1",
         {}},
        {"unreadable and grabbed devices are passed over",
         {{"/dev/input/event0", {relativeCap(), EACCES}},
          {"/dev/input/event1", {relativeCap(), 0, true}},
          {"/dev/input/event2", {absoluteCap()}}},
         std::nullopt,
         "/dev/input/event2",
         {}},
        {"none: every device looked at is listed",
         {{"/dev/input/event0", {keyboard()}},
          {"/dev/input/event1", {relativeCap("cap"), 0, true}},
          {"/dev/input/event2", {relativeCap(), EACCES}}},
         std::nullopt,
         "",
         {"no six-axis controller found; looked at: /dev/input/event0 \"keyboard\": no six axes, "
          "/dev/input/event1 \"cap\": held by another program, /dev/input/event2: permission denied",
          "/dev/input/event1 \"cap\" is held exclusively by another program (it grabbed the device)",
          "cannot read /dev/input/event2: permission denied. Add your user to the \"input\" group"}},
        {"no input devices at all", {}, std::nullopt, "", {"looked at: no input devices"}},
        {"a device whose axes cannot be used is passed over",
         {{"/dev/input/event0", {absoluteCap(5, 5)}}, {"/dev/input/event1", {relativeCap()}}},
         std::nullopt,
         "/dev/input/event1",
         {}},
        {"the axes that cannot be used, and why",
         {{"/dev/input/event0", {absoluteCap(0, 255, 128)}}},
         std::nullopt,
         "",
         {"looked at: /dev/input/event0 \"absolute cap\": axis ABS_X cannot be used: its flat zone 128 covers half "
          "its range 0..255 or more; axis ABS_Y cannot be used"}},
        {"the device named",
         {{"/dev/input/event0", {relativeCap()}}, {"/dev/input/event1", {absoluteCap()}}},
         "/dev/input/event1",
         "/dev/input/event1",
         {}},
        {"the device named is no controller",
         {{"/dev/input/event0", {relativeCap()}}, {"/dev/input/event1", {keyboard()}}},
         "/dev/input/event1",
         "",
         {"looked at: /dev/input/event1 \"keyboard\": no six axes"}},
        {"the device named is not there", {}, "/dev/input/by-id/cap", "", {"/dev/input/by-id/cap: No such file"}},
        {"the device named may not be read",
         {{"/dev/input/event0", {relativeCap(), EPERM}}},
         "/dev/input/event0",
         "",
         {"/dev/input/event0: permission denied", "or give it the device with a udev rule"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Fresh nodes and cleared reports keep one case from leaking into the next; the contract
        // window is shared by all of them.
        FakeInputNodes caseNodes;
        reports.clear();
        for (const auto& [path, node] : test.nodes)
            caseNodes.add(path, node);
        const auto session = start(caseNodes, test.path);
        EXPECT_EQ(session ? session->devicePath() : "", test.found);
        // The count is exact, so a successful search must stay silent. It is asserted because the
        // loop below indexes both lists by the same number.
        ASSERT_EQ(reports.size(), test.reports.size()) << ::testing::PrintToString(reports);
        for (std::size_t index = 0; index < reports.size(); ++index)
            EXPECT_THAT(reports[index], HasSubstr(test.reports[index]));
    }
}

TEST_F(EvdevSessionTest, WhatIsReadIsPostedInTheWireFormatAndAFloodAsItsNewestFrame)
{
    nodes.add("/dev/input/event0", {relativeCap()});
    const auto session = start();
    ASSERT_TRUE(session);

    // The press has a frame of its own but is read together with the motion, and it is posted
    // first. 175 of the full scale 350 is half of 1024, hence 512.
    ASSERT_TRUE(nodes.send("/dev/input/event0", {key(BTN_1, 1), report(), rel(REL_Y, 175), report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre("press 1", motion({0, 512, 0, 0, 0, 0})));

    // All 200 frames lie in the pipe before the one service call, which must drain them and post a
    // single motion. The newest value counts, not the sum: 200 * 1024 / 350 is 585.1, posted as
    // 585.
    std::vector<input_event> flood;
    for (int value = 1; value <= 200; ++value) {
        flood.push_back(rel(REL_X, value));
        flood.push_back(report());
    }
    ASSERT_TRUE(nodes.send("/dev/input/event0", flood));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre(motion({585, 0, 0, 0, 0, 0})));
}

TEST_F(EvdevSessionTest, LostEventsSkipTheirFrameAndAreReportedOncePerBurst)
{
    nodes.add("/dev/input/event0", {absoluteCap()});
    const auto session = start();
    ASSERT_TRUE(session);
    const input_event dropped = event(EV_SYN, SYN_DROPPED, 0);
    const std::string lost = "/dev/input/event0 \"absolute cap\": events were lost";

    // The drop spoils what came before it in the frame and what follows up to the next report, so
    // neither Y nor X may reach the target.
    ASSERT_TRUE(nodes.send("/dev/input/event0", {abs(ABS_Y, 350), dropped, abs(ABS_X, 350), report()}));
    session->serviceOnce(noWait);
    // This read starts with a drop again and no read without one lies between, so it belongs to
    // the same burst and adds no second line.
    ASSERT_TRUE(nodes.send("/dev/input/event0", {dropped, abs(ABS_X, 350), report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), IsEmpty());
    EXPECT_THAT(reports, ElementsAre(HasSubstr(lost))) << "one line for the burst";

    // A read without a drop ends the burst. X and Y are still 0 here, which shows that the skipped
    // values of 350 were not kept; 35 * 512 / 350 is 51.2, posted as 51.
    ASSERT_TRUE(nodes.send("/dev/input/event0", {abs(ABS_Z, 35), report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre(motion({0, 0, 51, 0, 0, 0})));
    ASSERT_TRUE(nodes.send("/dev/input/event0", {dropped, report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(reports, ElementsAre(HasSubstr(lost), HasSubstr(lost))) << "a new burst after a whole read";
}

// Paths that are no input device say what they are, through the real device nodes.
TEST_F(EvdevSessionTest, APathThatIsNoInputDeviceSaysWhatItIs)
{
    const TemporaryDirectory folder;
    writeBytes(folder / "notes.txt", "");
    // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer
    // and hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/null", "a device of another kind"},
        {folder.path().string(), "a folder"},
        {(folder / "pipe").string(), "a named pipe"},
        {(folder / "notes.txt").string(), "a regular file"},
    };
    drivers::LinuxInputNodes linuxNodes;
    for (const auto& [path, kind] : cases) {
        reports.clear();
        EXPECT_FALSE(
            EvdevSession::start(linuxNodes, path, {}, [this](const std::string& line) { reports.push_back(line); }));
        EXPECT_THAT(reports, ElementsAre("no six-axis controller found; looked at: " + path +
                                         " is not an input device (it is " + kind + ")"));
    }
}

TEST_F(EvdevSessionTest, AQuietRelativeDeviceComesToRestAfterItsIdlePeriod)
{
    nodes.add("/dev/input/event0", {relativeCap()});
    drivers::EvdevSettings settings;
    // With a period of zero, a service call that finds no events already counts as idle, so the
    // test needs no sleeping.
    settings.idlePeriod = std::chrono::milliseconds(0);
    const auto session = start(std::nullopt, settings);
    ASSERT_TRUE(session);

    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), IsEmpty()) << "nothing moved yet";
    // Three calls must give exactly two messages: the motion, 175 * 512 / 350 = 256, and one
    // return to rest. Rest is not repeated while the device stays quiet.
    ASSERT_TRUE(nodes.send("/dev/input/event0", {rel(REL_Z, 175), report()}));
    session->serviceOnce(noWait);
    session->serviceOnce(noWait);
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre(motion({0, 0, 256, 0, 0, 0}), motion({0, 0, 0, 0, 0, 0})));
}

TEST_F(EvdevSessionTest, AnUnpluggedDeviceLetsGoAndAMatchingOneIsTakenUpWhenPluggedIn)
{
    nodes.add("/dev/input/event0", {keyboard()});
    nodes.add("/dev/input/event1", {relativeCap("cap")});
    const auto session = start();
    ASSERT_TRUE(session);
    ASSERT_TRUE(nodes.send("/dev/input/event1", {key(BTN_0, 1), rel(REL_Y, 175), report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre("press 0", motion({0, 512, 0, 0, 0, 0})));

    // Closing the writing end makes the next read return 0, which the fake device passes on as
    // gone. Button 0 is still held and the cap still deflected, so both must be let go or the
    // receiver would go on moving.
    nodes.unplug("/dev/input/event1");
    session->serviceOnce(noWait);
    EXPECT_FALSE(session->connected());
    EXPECT_THAT(posted(), ElementsAre("release 0", motion({0, 0, 0, 0, 0, 0})));
    EXPECT_THAT(reports, ElementsAre("/dev/input/event1 \"cap\" was unplugged; waiting for a six-axis device to be "
                                     "plugged in"));
    // Servicing without a device is allowed and must not post the release or the rest again.
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), IsEmpty());

    // The announced keyboard is passed over silently, while the unreadable device gets a line,
    // because the user can do something about it.
    nodes.plugIn("/dev/input/event2", {keyboard()});
    nodes.plugIn("/dev/input/event3", {absoluteCap(), EACCES});
    session->serviceOnce(noWait);
    EXPECT_FALSE(session->connected());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[1], HasSubstr("cannot read /dev/input/event3: permission denied"));

    // The new device differs in node, name and kind of axes; having six usable axes is enough. Its
    // full negative rz gives -512, so it is scaled by its own range and not as the relative device
    // before it.
    nodes.plugIn("/dev/input/event4", {absoluteCap()});
    session->serviceOnce(noWait);
    ASSERT_TRUE(session->connected());
    EXPECT_EQ(session->devicePath(), "/dev/input/event4");
    EXPECT_EQ(reports.back(), "controller back: /dev/input/event4 \"absolute cap\"");
    ASSERT_TRUE(nodes.send("/dev/input/event4", {abs(ABS_RZ, -350), report()}));
    session->serviceOnce(noWait);
    EXPECT_THAT(posted(), ElementsAre(motion({0, 0, 0, 0, 0, -512})));
}

TEST_F(EvdevSessionTest, ANamedDeviceIsOnlyTakenUpAgainOnItsOwnNode)
{
    nodes.add("/dev/input/event1", {relativeCap()});
    const auto session = start("/dev/input/event1");
    ASSERT_TRUE(session);
    nodes.unplug("/dev/input/event1");
    session->serviceOnce(noWait);
    ASSERT_FALSE(session->connected());

    // The count of openings shows that the path is compared before the node is touched.
    const int openingsBefore = nodes.openings;
    nodes.plugIn("/dev/input/event2", {relativeCap()});
    session->serviceOnce(noWait);
    EXPECT_FALSE(session->connected());
    EXPECT_EQ(nodes.openings, openingsBefore) << "another node is not even opened";

    nodes.plugIn("/dev/input/event1", {relativeCap()});
    session->serviceOnce(noWait);
    EXPECT_TRUE(session->connected());
}

TEST_F(EvdevSessionTest, WithoutHotPlugWatchingTheUserIsToldToStartAgain)
{
    // watch() now gives null. The session still starts and reads, but it says at once that it
    // cannot watch, and the later unplugging message asks for a restart instead of promising to
    // wait.
    nodes.watchable = false;
    nodes.add("/dev/input/event0", {relativeCap("cap")});
    const auto session = start();
    ASSERT_TRUE(session);
    nodes.unplug("/dev/input/event0");
    session->serviceOnce(noWait);
    EXPECT_FALSE(session->connected());
    EXPECT_THAT(reports, ElementsAre(HasSubstr("cannot watch for input devices being plugged in"),
                                     "/dev/input/event0 \"cap\" was unplugged; start again once it is back"));
}

// The driver reads on its own thread and posts from there.
TEST_F(EvdevSessionTest, TheDriverPostsFromItsReaderThread)
{
    auto ownedNodes = std::make_unique<FakeInputNodes>();
    // The driver takes over the pointer, not a copy, so this reference stays valid while the
    // driver lives and lets the test go on sending.
    FakeInputNodes& fakeNodes = *ownedNodes;
    fakeNodes.add("/dev/input/event0", {absoluteCap()});
    contract.reset();  // the driver brings its own contract window
    const auto driver = drivers::EvdevDriver::start(std::move(ownedNodes), std::nullopt, {},
                                                    [this](const std::string& line) { reports.push_back(line); });
    ASSERT_TRUE(driver);
    // The command is pumped through before the event is sent; otherwise the reader could have a
    // motion with no window to post it to.
    focus(driver->window());
    ASSERT_TRUE(fakeNodes.send("/dev/input/event0", {abs(ABS_X, 175), report()}));

    MSG message{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The message is left in the queue for posted() to take. The deadline ends the wait if the
    // reader never posts, and the comparison below then fails.
    while (!PeekMessageA(&message, target, 0, 0, PM_NOREMOVE) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_THAT(posted(), ElementsAre(motion({512, 0, 0, 0, 0, 0})));
    EXPECT_THAT(reports, IsEmpty());

    // A failed search gives no driver at all, and its reason arrives through the callback.
    EXPECT_FALSE(drivers::EvdevDriver::start(std::make_unique<FakeInputNodes>(), std::nullopt, {},
                                             [this](const std::string& line) { reports.push_back(line); }));
    EXPECT_THAT(reports, ElementsAre(HasSubstr("no six-axis controller found")));
}

}  // namespace
