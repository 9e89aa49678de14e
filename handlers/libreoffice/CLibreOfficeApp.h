#pragma once
// A handler for one of LibreOffice's programs (Calc, Writer, Impress) that drives the document of the
// window in front through automation, with the functions of the matching Office handler: the same
// names, thresholds, rates and zoom arithmetic, so that one user's settings mean the same in both.
//
// It claims a window of its program's class (compared without case: X11's WM_CLASS class part, a
// Wayland app_id) only while automation is reachable. Otherwise it leaves the window to the LibreOffice
// profile, whose keys then act, and the user is told once how to enable automation.

#include "core/CAppHandler.h"
#include "handlers/libreoffice/LibreOfficeAutomation.h"
#include "handlers/libreoffice/LibreOfficeNotices.h"

#include <string>

class CLibreOfficeApp final : public CAppHandler {
public:
    enum class Program { Calc, Writer, Impress };

    CLibreOfficeApp(Program program, LibreOfficeAutomation& automation, LibreOfficeNotices& notices);

    // Sets the name and the function list; registering is the owner's (LibreOfficeSuite).
    void initialize() override;
    // A window of the program's class while automation is reachable; it is then the window acted on.
    bool match(HWND window) override;

    // The handler of the other suite whose functions these are ("Microsoft Excel" for Calc...): a first
    // start takes its first-start settings.
    const char* officeTwinName() const;
    // Takes the twin's assignments, and the threshold, rate, sign and axis of each function of the same
    // name; the functions the twin lacks stay unassigned.
    void takeSettingsOf(const CAppHandler& twin);

    // What a function's code acts on and how it tells the user.
    LibreOfficeAutomation& automation() { return automation_; }
    const std::string& documentTitle() const { return title; }
    // Tells the user once when a call was given up.
    void report(AutomationOutcome outcome);

private:
    bool servesClass(HWND window) const;

    Program program;
    LibreOfficeAutomation& automation_;
    LibreOfficeNotices& notices;
    std::string title;
};
