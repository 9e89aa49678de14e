#pragma once
// Icon and cursor files as the program's icon resources hold them: a directory of images of several
// sizes. The platform takes the image closest to the system's icon size.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/resources/DibDecoder.h"

namespace platform::resources {

// The image closest to `wantedSize` pixels wide among those that decode; nothing when none does.
std::optional<DecodedImage> decodeIconFile(std::span<const std::uint8_t> file, int wantedSize);

}  // namespace platform::resources
