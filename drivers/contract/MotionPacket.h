#pragma once
// The driver's "MotionEvent" parameters: X, Y, Z packed into wParam and A, B, C into lParam, each as
// an 11-, 11- and 10-bit two's-complement field from bit 0 up. Values outside a field's range are
// clamped to it, never wrapped into another value.

#include "platform/Types.h"

#include <array>
#include <cstdint>

namespace drivers {

struct MotionPacket {
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Values in the order X, Y, Z, A, B, C.
MotionPacket packMotion(const std::array<int, 6>& values);

}
