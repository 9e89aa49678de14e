// Replaying the fixture recordings on the virtual clock: what the program's window receives, and when.

#include "tests/drivers/DriverTarget.h"
#include "tests/drivers/RecordingFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include "drivers/replay/ReplayDriver.h"
#include "platform/time/Clock.h"

#include <gmock/gmock.h>

namespace {

using namespace drivertest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Short enough to show within the gaps of the relative fixture: its frame at 31 ms is followed by
// rest at 131, and the one at 601 by rest at 701.
constexpr std::chrono::milliseconds idlePeriod{100};

class ReplayDriverTest : public DriverTargetTest {
protected:
    // Opens a fixture by its file name. On failure the reason is reported here and the caller gets
    // a null pointer, so each caller asserts the result before using it.
    std::unique_ptr<drivers::ReplayDriver> open(const std::string& file)
    {
        auto driver = drivers::ReplayDriver::open(fixture(file), {}, idlePeriod);
        EXPECT_TRUE(driver) << driver.error();
        return driver ? std::move(*driver) : nullptr;
    }
};

TEST_F(ReplayDriverTest, RecordingsPlayWithTheirTimingOnceTheProgramAskedForEvents)
{
    struct Case {
        std::string file;
        std::vector<Delivered> delivered;  // the recording starts 1 ms after the focus command, at 0
    };
    // The expected values are scaled, not raw. In the absolute fixture's range of -350..350, a raw
    // 175 is half of full deflection, and half of 1023 rounds to 512.
    const std::string rest = motion({0, 0, 0, 0, 0, 0});
    const std::string forward = motion({0, 512, 0, 0, 0, 0});
    const std::string down = motion({0, 0, 256, 0, 0, 0});
    // The lists are exact: an extra, missing or late message fails the test. In the absolute
    // recording the motion of 301 ms gets no rest at 401, though the idle period has passed by
    // then. It ends at 451, together with the release.
    const Case cases[] = {
        {"relative-cap.evemu",
         {{1, forward},
          {11, forward},
          {21, forward},
          {31, motion({59, -512, 0, 0, 0, 0})},
          // No frame for the idle period: let go.
          {131, rest},
          {501, down},
          {511, down},
          {521, down},
          {531, down},
          {541, down},
          {551, down},
          {561, down},
          {571, down},
          {581, down},
          {591, down},
          {601, down},
          {701, rest},
          {1001, "press 1"},
          {1051, "release 1"}}},
        {"absolute-cap.evemu",
         {{1, forward},
          {11, motion({0, 614, 0, 0, 0, 0})},
          {21, motion({0, 1023, 0, 0, 0, 0})},
          {31, rest},
          {301, motion({0, 0, 51, 0, 0, 256})},
          {401, "press 0"},
          {451, "release 0"},
          {451, rest}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        // The framework has already called this once before the test body. The driver is declared
        // after it, inside the loop, so it is destroyed before the next round sets up again.
        SetUp();  // a fresh desktop and clock for each recording
        const auto driver = open(test.file);
        ASSERT_TRUE(driver);
        platform::advanceTime(500);
        EXPECT_THAT(posted(), IsEmpty()) << "nothing plays before the program asks for events";

        focus(driver->window());
        const std::uint64_t asked = platform::now();
        EXPECT_THAT(posted(), IsEmpty()) << "nothing plays inside the focus command";
        // Leaves room after the last event at 1051 ms, so that anything delivered too much would
        // still be seen.
        platform::advanceTime(2000);
        std::vector<Delivered> delivered = deliveredToTarget();
        for (Delivered& each : delivered)
            each.time -= asked;
        EXPECT_THAT(delivered, ElementsAreArray(test.delivered));
        EXPECT_TRUE(driver->finished());
    }
}

// An event further ahead than a timer can wait (2^32 ms and 5 ms) comes at its moment, not 5 ms later.
TEST_F(ReplayDriverTest, AnEventFarAheadWaitsForItsMoment)
{
    const std::string description = readBytes(fixture("absolute-cap.evemu"));
    const TemporaryDirectory folder;
    // Keeps the fixture's description up to and including the newline before its first event, then
    // adds two frames. 4294967.301 seconds are 4294967301 ms, which is 2^32 + 5. Cut to 32 bits,
    // that wait would be just 5 ms.
    writeBytes(folder / "far.evemu", description.substr(0, description.find("\nE: ") + 1) +
                                         "E: 0.000000 0003 0001 175\nE: 0.000000 0000 0000 0000\n"
                                         "E: 4294967.301000 0003 0001 350\nE: 4294967.301000 0000 0000 0000\n");
    const auto driver = drivers::ReplayDriver::open((folder / "far.evemu").string(), {}, idlePeriod);
    ASSERT_TRUE(driver) << driver.error();
    focus((*driver)->window());
    // A minute is far more than the 5 ms of a truncated wait, so a frame played too early would be
    // in the list below. The single motion also shows that an absolute axis stays deflected well
    // beyond the idle period.
    platform::advanceTime(60'000);
    EXPECT_THAT(posted(), ElementsAreArray({motion({0, 512, 0, 0, 0, 0})}));
    EXPECT_FALSE((*driver)->finished());
}

TEST_F(ReplayDriverTest, ARecordingThatCannotBePlayedIsRefused)
{
    const auto driver = drivers::ReplayDriver::open("/nonexistent/cap.evemu", {}, idlePeriod);
    ASSERT_FALSE(driver);
    EXPECT_NE(driver.error().find("cannot read the recording"), std::string::npos) << driver.error();
    EXPECT_EQ(FindWindowA("PELVANE_3D_CONTROLLER", nullptr), nullptr) << "no driver window is left behind";
}

}  // namespace
