#pragma once
// The program's dialog templates (102 main, 141 axis options, 146 About) and its menu 130, as entries
// for the resource table. registerProgramResources (ProgramResources.h) registers them.

#include "platform/resources/Resources.h"

#include <span>

std::span<const platform::ResourceEntry> dialogAndMenuResources();
