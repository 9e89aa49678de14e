#pragma once
// Resource files embedded into the test program by orbidesk_embed_resources (tests/platform/CMakeLists.txt):
// bitmaps 164 and 166 and icon 128 of the program, and "ID_SAMPLESETTINGS" of type "PDK" with CR LF lines.

#include <span>

#include "platform/resources/Resources.h"

std::span<const platform::ResourceEntry> embeddedTestResources();
