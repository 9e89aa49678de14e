#pragma once
// An evemu device description, owned.

#include "platform/files/UniqueHandle.h"

#include <evemu.h>

namespace drivers {

using EvemuDevice = platform::UniqueHandle<evemu_device, evemu_delete>;

}  // namespace drivers
