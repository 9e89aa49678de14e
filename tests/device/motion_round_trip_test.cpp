#include "device/DriverEvent.h"
#include "drivers/contract/MotionPacket.h"

#include <gtest/gtest.h>

TEST(MotionRoundTrip, TheLinkDecodesWhatTheDriverPacksClampedIntoEachFieldsRange)
{
    const DeviceLink link{nullptr, nullptr, 0xC010, 0xC011, 0xC012, 0xC013};
    struct Case {
        std::array<int, 6> sent;
        std::array<std::int32_t, 6> received;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {{1, -2, 3, -4, 5, -6}, {1, -2, 3, -4, 5, -6}},
        {{1023, 1023, 511, 1023, 1023, 511}, {1023, 1023, 511, 1023, 1023, 511}},
        {{-1024, -1024, -512, -1024, -1024, -512}, {-1024, -1024, -512, -1024, -1024, -512}},
        {{1024, -1025, 512, 5000, -5000, -513}, {1023, -1024, 511, 1023, -1024, -512}},
    };
    for (const auto& c : cases) {
        auto packet = drivers::packMotion(c.sent);
        DriverEvent event;
        ASSERT_EQ(decodeDriverMessage(link, nullptr, link.motionMessage, packet.wParam, packet.lParam, event),
                  MotionEvent);
        EXPECT_EQ((std::array{event.x, event.y, event.z, event.a, event.b, event.c}), c.received);
    }
}
