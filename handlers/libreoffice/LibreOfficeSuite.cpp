/*
 * Builds the three LibreOffice handlers around one automation object and passes the registry,
 * window and settings requests on to them.
 */
#include "handlers/libreoffice/LibreOfficeSuite.h"

#include <cstring>

// The parameter hides the member of the same name and is empty once moved from, hence
// `this->automation` in the later initialisers. The member must stay declared before the handlers,
// and the pointer must not be null.
LibreOfficeSuite::LibreOfficeSuite(std::unique_ptr<LibreOfficeAutomation> automation)
    : automation(std::move(automation)),
      calc(CLibreOfficeApp::Program::Calc, *this->automation, notices),
      writer(CLibreOfficeApp::Program::Writer, *this->automation, notices),
      impress(CLibreOfficeApp::Program::Impress, *this->automation, notices)
{}

void LibreOfficeSuite::registerWith(AppRegistry& registry)
{
    registry.registerHandler(&calc);
    registry.registerHandler(&writer);
    registry.registerHandler(&impress);
}

bool LibreOfficeSuite::claims(HWND window)
{
    return calc.match(window) || writer.match(window) || impress.match(window);
}

bool LibreOfficeSuite::applyFirstStartSettings(CAppHandler& handler, const AppRegistry& registry)
{
    for (CLibreOfficeApp* own : {&calc, &writer, &impress}) {
        if (&handler != own)
            continue;
        for (const CAppHandler* other : registry)
            if (std::strcmp(other->getName(), own->officeTwinName()) == 0)
                own->takeSettingsOf(*other);
        return true;
    }
    return false;
}
