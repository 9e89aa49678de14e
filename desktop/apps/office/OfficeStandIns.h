#pragma once
// The stand-ins of the applications driven through automation, by the names a desktop script uses:
// "excel", "word" and "powerpoint". Each knows the variant "no-document" (running with no document, so
// its model has no active window); "powerpoint" also knows "slideshow" (a slide show in its own window).

#include "desktop/apps/StandInCatalog.h"

namespace desktop {

void addOfficeStandIns(StandInCatalog& catalog);

}
