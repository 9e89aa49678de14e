#pragma once
// How the desktop's trace names a window message.

#include <string>

#include "platform/Types.h"

namespace desktop {

// The message's name ("WM_KEYDOWN"); registered messages and ids without a name as decimal numbers.
std::string messageName(UINT message);

}
