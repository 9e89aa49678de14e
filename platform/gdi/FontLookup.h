#pragma once
// Finds the files of a font family through fontconfig, so that any distribution's layout of its fonts
// works. Only the family asked for counts: fontconfig's nearest match for a family that is not
// installed would be some other face, and the choice of face is ours to make (see FontEngine.cpp).

#include "platform/gdi/FontEngine.h"

#include <optional>
#include <string>

namespace platform::gdi {

// The regular and bold files of `family` (compared without regard to case); none when the family has
// no scalable regular face here. A family without a bold face gives an empty bold file.
std::optional<FontFiles> fontFilesOf(const std::string& family);

}  // namespace platform::gdi
