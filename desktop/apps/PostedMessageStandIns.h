#pragma once
// The stand-ins of the applications that are driven by posted keystrokes and commands: "navigator",
// "gsview", "ie5", "acrobat", "netscape-mail", "outlook97" and "outlook2000", with their variants.

#include "desktop/apps/StandInCatalog.h"

namespace desktop {

void addPostedMessageStandIns(StandInCatalog& catalog);

}
