#pragma once
// The program's resources: bitmaps 164 (the six axes) and 166 (the maker's logo), icon 128 and the
// factory settings text "ID_FACTORYSETTINGS" of type "PDK", all embedded from the files beside this one;
// and the dialog templates and the menu (DialogResources.h).

#include <span>

#include "platform/resources/Resources.h"

// The embedded files; defined by the build (orbidesk_embed_resources in ui/CMakeLists.txt).
std::span<const platform::ResourceEntry> embeddedProgramFiles();

// Makes the program's resources available under the program's module, GetModuleHandleA(nullptr).
void registerProgramResources();
