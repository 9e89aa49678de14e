#pragma once
// The pictures that exist without any program resource: the generic application icon and the arrow.

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

IconObject makeApplicationIcon();
IconObject makeArrowCursor();

}  // namespace platform::gdi
