#pragma once
// One driver message, decoded: a cap motion with its six axis values, or a button going down or up.

#include "device/DeviceLink.h"

#include <cstdint>

enum DriverEventKind : std::int32_t {
    NoDriverEvent = 0,
    MotionEvent = 24869,
    ButtonPressedEvent = 24870,
    ButtonReleasedEvent = 24871,
};

struct DriverEvent {
    HWND window = nullptr;  // the window the message was addressed to
    std::int32_t kind = NoDriverEvent;
    std::uint32_t button = 0;                               // button messages: the number as the driver sends it
    std::int32_t x = 0, y = 0, z = 0, a = 0, b = 0, c = 0;  // motion messages
};

// Decodes a message by the driver's wire format and returns its kind. A message that is not one of
// the link's driver messages gives NoDriverEvent and leaves the event untouched.
std::int32_t decodeDriverMessage(const DeviceLink& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 DriverEvent& event);
