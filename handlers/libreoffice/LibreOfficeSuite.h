#pragma once
// The LibreOffice handlers of one run, with the automation they share and the notices they give. Which
// wins over the LibreOffice profile: these handlers, while automation is reachable (the profile is told
// to leave the window to them, see claims); the profile and its keys whenever it is not.

#include "core/AppRegistry.h"
#include "handlers/libreoffice/CLibreOfficeApp.h"
#include "handlers/libreoffice/LibreOfficeAutomation.h"
#include "handlers/libreoffice/LibreOfficeNotices.h"

#include <memory>

class LibreOfficeSuite {
public:
    explicit LibreOfficeSuite(std::unique_ptr<LibreOfficeAutomation> automation);
    LibreOfficeSuite(const LibreOfficeSuite&) = delete;
    LibreOfficeSuite& operator=(const LibreOfficeSuite&) = delete;

    // Appends Calc, Writer and Impress to the application list.
    void registerWith(AppRegistry& registry);
    // Whether one of the handlers claims the window (and so the profile must not).
    bool claims(HWND window);
    // When the handler is one of these: gives it the first-start settings of its Office twin as the
    // registry holds them, and true. False for any other handler.
    bool applyFirstStartSettings(CAppHandler& handler, const AppRegistry& registry);

private:
    std::unique_ptr<LibreOfficeAutomation> automation;
    LibreOfficeNotices notices;
    CLibreOfficeApp calc;
    CLibreOfficeApp writer;
    CLibreOfficeApp impress;
};
