#pragma once
// What the program knows of its connection to the controller's driver: all zero until connected
// and again after closing.

#include "platform/Types.h"

#include <cstdint>

struct DeviceLink {
    HWND targetWindow = nullptr;  // the window the driver was last asked to send its events to
    HWND driverWindow = nullptr;  // the driver's window, found when connecting
    std::uint32_t motionMessage = 0;
    std::uint32_t buttonPressMessage = 0;
    std::uint32_t buttonReleaseMessage = 0;
    std::uint32_t commandMessage = 0;
};
