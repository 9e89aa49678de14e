#pragma once
// The Office stand-ins by the names a desktop script uses: "excel", "word", "powerpoint". Variants:
// "" (the ordinary one: a document open), "no-document" (running with no document, so the model has no
// active window) and, for "powerpoint" only, "slideshow" (a slide show running in its own window).

#include "desktop/apps/office/OfficeStandIn.h"

#include <memory>
#include <string>

namespace desktop {

// A stand-in that is not started yet; null for a name or variant that no Office stand-in has.
std::unique_ptr<OfficeStandIn> makeOfficeStandIn(const std::string& name, const std::string& variant, Trace& trace);

// Starts the stand-in in the given variant (as named above; an unknown one changes nothing).
void startOfficeStandIn(OfficeStandIn& standIn, const std::string& variant);

}
