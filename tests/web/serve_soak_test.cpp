// A long serve run on the virtual clock: on every tick of the front end the desktop is read and a
// snapshot published, while a stand-in receives a key on every tick and has its title read, so that the
// trace and the stand-in's log run far past what they keep. The heap after the last phase must be no
// bigger, within a small margin, than after the first, when every ring has filled.

#include "platform/input/Keyboard.h"
#include "platform/input/UserInput.h"
#include "tests/web/WebDesktopTest.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <iostream>

namespace {

using namespace web;

constexpr int phaseCount = 4;
// Keys the stand-in receives per tick, many more than a person's: each phase writes more trace lines
// than the trace keeps, so the first phase fills every ring.
constexpr unsigned keysPerTick = 10;
constexpr unsigned ticksPerPhase = desktop::Trace::defaultLinesKept / keysPerTick + 100;
constexpr long heapGrowthAllowed = 256 * 1024;

long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

class ServeSoakTest : public fixtures::WebDesktopTest {};

TEST_F(ServeSoakTest, MemoryStaysFlatOverALongServeRun)
{
    ASSERT_TRUE(standIns.start("gsview"));
    const HWND target = standIns.find("gsview")->mainWindow();
    standIns.find("gsview")->bringToFront();
    long heapAfterFirstPhase = 0;
    for (int phase = 0; phase < phaseCount; ++phase) {
        for (unsigned tick = 0; tick < ticksPerPhase; ++tick) {
            for (unsigned key = 0; key < keysPerTick; ++key)
                PostMessageA(target, WM_KEYDOWN, VK_NEXT, 0);
            platform::user::allowTime(LiveDesktop::tickMilliseconds);
            platform::user::playScheduled();
        }
        if (phase == 0)
            heapAfterFirstPhase = heapInUse();
    }
    const long heapAfterLastPhase = heapInUse();
    std::cout << "serve soak: " << phaseCount * ticksPerPhase << " ticks ("
              << phaseCount * ticksPerPhase * LiveDesktop::tickMilliseconds / 1000 << " s of serving); heap "
              << heapAfterFirstPhase / 1024 << " KiB after the first phase, " << heapAfterLastPhase / 1024
              << " KiB after the last\n";

    EXPECT_LE(heapAfterLastPhase - heapAfterFirstPhase, heapGrowthAllowed);
    EXPECT_EQ(trace.lines().size(), desktop::Trace::defaultLinesKept);
    const auto keysSent = static_cast<std::uint64_t>(phaseCount) * ticksPerPhase * keysPerTick;
    EXPECT_GE(trace.written(), keysSent);
    EXPECT_GE(standIns.find("gsview")->receivedCount(), keysSent);
    EXPECT_NE(board.latest().find("WM_KEYDOWN"), std::string::npos) << "the page saw the keys all along";
}

}  // namespace
