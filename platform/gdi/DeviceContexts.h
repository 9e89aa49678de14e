#pragma once
// Creating DCs for the other parts of the platform (window DCs come from platform/gdi/WindowPainting.h).

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

// Registers a DC with the default brush (white), font (the system font) and colours.
HDC createDeviceContext(DeviceContext dc);

}  // namespace platform::gdi
