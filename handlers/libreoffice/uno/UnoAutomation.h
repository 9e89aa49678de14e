#pragma once
// LibreOfficeAutomation over UNO: a connection to the user's running LibreOffice on the pipe its profile
// was set up with (ConnectionSetting.h), made when first needed and made again after LibreOffice went
// away and came back. Every call goes through BoundedCalls, so the user-interface thread never waits
// longer than the bound for LibreOffice.
//
// This is the only part of the program that speaks UNO; it is built only where LibreOffice's SDK is.

#include "handlers/libreoffice/LibreOfficeAutomation.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace libreoffice {

// How long the user-interface thread waits for one call. A healthy LibreOffice answers a call of ours
// in about a millisecond; a device sends an event every 10 to 20 ms, so 200 ms lost to a LibreOffice
// that hangs is a stutter of a dozen events, felt but never a freeze, and still far longer than a busy
// LibreOffice (saving, recalculating) keeps us waiting before it answers.
constexpr std::chrono::milliseconds callBound{200};

// Connects to the LibreOffice whose user installation is `userInstallation` (read again at each
// attempt, so that setting it up needs no restart of ours).
std::unique_ptr<LibreOfficeAutomation> makeUnoAutomation(std::filesystem::path userInstallation,
                                                         std::chrono::milliseconds bound = callBound);

}  // namespace libreoffice
