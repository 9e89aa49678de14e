#include "device/DriverEvent.h"

namespace {

// Only the low 32 bits of a message parameter travel on the wire.
std::uint32_t wireWord(std::uintptr_t parameter)
{
    return static_cast<std::uint32_t>(parameter);
}

// A two's-complement field of `width` bits starting at bit `offset`, sign-extended from its top bit.
std::int32_t signedField(std::uint32_t word, int offset, int width)
{
    const std::uint32_t raw = (word >> offset) & ((1u << width) - 1);
    const std::uint32_t signBit = 1u << (width - 1);
    return static_cast<std::int32_t>(raw ^ signBit) - static_cast<std::int32_t>(signBit);
}

void decodeAxes(std::uint32_t word, std::int32_t& first, std::int32_t& second, std::int32_t& third)
{
    first = signedField(word, 0, 11);
    second = signedField(word, 11, 11);
    third = signedField(word, 22, 10);
}

}

std::int32_t decodeDriverMessage(const DeviceLink& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 DriverEvent& event)
{
    // An unconnected record holds zeros, and 0 is never a registered message.
    if (message == 0)
        return NoDriverEvent;
    if (message == link.motionMessage) {
        event.window = window;
        decodeAxes(wireWord(wParam), event.x, event.y, event.z);
        decodeAxes(wireWord(static_cast<std::uintptr_t>(lParam)), event.a, event.b, event.c);
        event.kind = MotionEvent;
    } else if (message == link.buttonPressMessage || message == link.buttonReleaseMessage) {
        event.window = window;
        event.button = wireWord(wParam);
        event.kind = message == link.buttonPressMessage ? ButtonPressedEvent : ButtonReleasedEvent;
    } else {
        return NoDriverEvent;
    }
    return event.kind;
}
