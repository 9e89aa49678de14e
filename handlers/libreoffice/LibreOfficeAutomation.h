#pragma once
// What the LibreOffice handlers ask of a running LibreOffice, in the handlers' own terms: each call acts
// on the document whose window has the given title, and says how it went. An implementation speaks to
// LibreOffice from outside its process and never keeps the caller waiting past its bound.

#include <chrono>
#include <functional>
#include <string>

enum class AutomationOutcome {
    Done,
    NoDocument,    // LibreOffice answered, but no document window has that title (or not of that kind)
    NotReachable,  // not set up for automation, not running, or gone during the call
    Abandoned,     // did not answer within the bound: the call was given up
    Busy,          // an earlier call that was given up has still not come back: nothing was asked
};

enum class ScrollUnit { Cells, Screens };

class LibreOfficeAutomation {
public:
    virtual ~LibreOfficeAutomation() = default;

    // Whether calls can go through now: connected, or connected within the bound by this call. An
    // attempt that failed is not repeated for a while, so asking often costs nothing.
    virtual bool reachable() = 0;
    // How long a call may take before it is given up.
    virtual std::chrono::milliseconds bound() const = 0;
    // Whether the last failure to connect was because the user's LibreOffice is not set up at all.
    virtual bool setUp() const = 0;

    // Reads the zoom percentage of the document's view and writes what `newZoom` makes of it.
    virtual AutomationOutcome zoomView(const std::string& title, const std::function<long(long)>& newZoom) = 0;
    // Moves the first visible row and column of a spreadsheet by that many cells or screens (negative:
    // up or left), never before the first.
    virtual AutomationOutcome scrollSheet(const std::string& title, int rows, int columns, ScrollUnit unit) = 0;
    // Moves a text's view cursor to the start of the next (direction > 0) or previous page.
    virtual AutomationOutcome stepPage(const std::string& title, int direction) = 0;
    // Moves a text's view cursor one line down (direction > 0) or up.
    virtual AutomationOutcome moveLine(const std::string& title, int direction) = 0;
    // Shows the next (direction > 0) or previous slide of a presentation; nothing past either end.
    virtual AutomationOutcome stepSlide(const std::string& title, int direction) = 0;
};
