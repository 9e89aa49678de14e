#pragma once
// Finds the files of font families through fontconfig, so that any distribution's layout of its fonts
// works. Only the family asked for counts: fontconfig's nearest match for a family that is not
// installed would be some other face, and the choice of face is ours to make (see FontEngine.cpp).

#include "platform/gdi/FontEngine.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace platform::gdi {

class FontLookup {
public:
    // Reads the system's font configuration; a lookup without one finds nothing.
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // The regular and bold files of `family` (compared without regard to case); none when the family
    // has no scalable regular face here. A family without a bold face gives an empty bold file.
    std::optional<FontFiles> filesOf(const std::string& family) const;

private:
    std::string fileOf(const std::string& family, int weight) const;

    // Our own configuration rather than fontconfig's process-wide one, which is never freed.
    FcConfig* configuration_;
};

}  // namespace platform::gdi
