/*
 * Drives a Calc, Writer or Impress document by tying each function in the handler's list to one
 * automation call. A window must be matched first, because the match stores the title by which the
 * calls find their document. A function's code then gets its owning handler and the triggering
 * value, makes the call and passes the outcome on for a possible notice. Except for the slide
 * zoom, the calls are spaced out by the function's rate.
 */
#include "handlers/libreoffice/CLibreOfficeApp.h"

#include "handlers/office/OfficeFunction.h"
#include "handlers/office/OfficeZoom.h"

#include <cmath>
#include <strings.h>

namespace {

using Action = AutomationOutcome (*)(CLibreOfficeApp& app, float value);

// Impress's own step from slide to slide, paced as the text's browse is: the slide zoom is all the
// presentation program of the other suite offers.
constexpr office::FunctionSpec browseSlides{"Browse through Slides", office::text::browse.threshold,
                                            office::text::browse.rate};

// Does nothing when the function's owner is not a CLibreOfficeApp, since the cast then gives null.
void act(AppFunction& function, Action action)
{
    if (auto* app = dynamic_cast<CLibreOfficeApp*>(function.owner))
        app->report(action(*app, office::triggeringValue(function)));
}

// The Office functions' frame: on the rate's turn act, then reload the rate whether or not that worked.
void onRateTurn(AppFunction* function, Action action)
{
    function->rate.step();
    // A call that comes while the rate is pending does nothing, and its value is not kept for the
    // next turn.
    if (function->rate.pending())
        return;
    act(*function, action);
    function->rate.reloadCurrent();
}

// Calc holds whole percents: the spreadsheet's zoom, reached, is cut to one.
AutomationOutcome zoomSpreadsheet(CLibreOfficeApp& app, float value)
{
    // The lambda gets the view's current percentage and returns the one to write. The cut goes
    // toward zero: a stepped zoom of 109.9 is written as 109.
    return app.automation().zoomView(app.documentTitle(), [value](long zoom) {
        return static_cast<long>(std::trunc(office::steppedSpreadsheetZoom(static_cast<double>(zoom), value)));
    });
}

// Serves both the text zoom, on the rate's turn, and the slide zoom, on every call.
AutomationOutcome zoomWholePercent(CLibreOfficeApp& app, float value)
{
    return app.automation().zoomView(app.documentTitle(),
                                     [value](long zoom) { return office::steppedWholePercent(zoom, value); });
}

// The other suite's SmallScroll and LargeScroll: down for a value of 0 or more, up below; the
// horizontal ones move right for 0 or more, left below.
int scrollStep(float value)
{
    return value >= 0 ? 1 : -1;
}

void zoomActiveWindow(AppFunction* function)
{
    onRateTurn(function, zoomSpreadsheet);
}

// Rows come before columns in scrollSheet, so the vertical functions pass 0 second and the
// horizontal ones pass 0 first.
void weakUpDown(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().scrollSheet(app.documentTitle(), scrollStep(value), 0, ScrollUnit::Cells);
    });
}

void weakLeftRight(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().scrollSheet(app.documentTitle(), 0, scrollStep(value), ScrollUnit::Cells);
    });
}

// Differs from weakUpDown only in the unit: one screen a turn instead of one cell.
void strongUpDown(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().scrollSheet(app.documentTitle(), scrollStep(value), 0, ScrollUnit::Screens);
    });
}

void strongLeftRight(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().scrollSheet(app.documentTitle(), 0, scrollStep(value), ScrollUnit::Screens);
    });
}

void zoomActiveDocument(AppFunction* function)
{
    onRateTurn(function, zoomWholePercent);
}

// "Next" above 0, "Previous" for 0 and below, as the text's browser object goes.
void browseThroughDocument(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().stepPage(app.documentTitle(), value > 0 ? 1 : -1);
    });
}

// A value of 0 moves nothing.
void moveThroughDocument(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return value == 0 ? AutomationOutcome::Done
                          : app.automation().moveLine(app.documentTitle(), value > 0 ? 1 : -1);
    });
}

// Acts on every call, as the slide zoom always did: it has no rate of its own.
void zoomActiveSlide(AppFunction* function)
{
    act(*function, zoomWholePercent);
}

// A value of 0 goes back one slide here, whereas moveThroughDocument ignores it.
void browseThroughSlides(AppFunction* function)
{
    onRateTurn(function, [](CLibreOfficeApp& app, float value) {
        return app.automation().stepSlide(app.documentTitle(), value > 0 ? 1 : -1);
    });
}

struct ProgramFacts {
    const char* name;
    const char* windowClass;
    const char* twin;
};

// Impress breaks out of the switch to the last return, so the function also has a result for a
// value outside the enumeration.
ProgramFacts factsOf(CLibreOfficeApp::Program program)
{
    switch (program) {
    case CLibreOfficeApp::Program::Calc:
        return {"LibreOffice Calc", "libreoffice-calc", "Microsoft Excel"};
    case CLibreOfficeApp::Program::Writer:
        return {"LibreOffice Writer", "libreoffice-writer", "Microsoft Word"};
    case CLibreOfficeApp::Program::Impress:
        break;
    }
    return {"LibreOffice Impress", "libreoffice-impress", "Microsoft PowerPoint"};
}

}  // namespace

CLibreOfficeApp::CLibreOfficeApp(Program program, LibreOfficeAutomation& automation, LibreOfficeNotices& notices)
    : program(program), automation_(automation), notices(notices)
{
    initialize();
}

void CLibreOfficeApp::initialize()
{
    setName(factsOf(program).name);
    // Clearing first lets a repeated call rebuild the list without doubling its entries.
    functions.clear();
    // Must stay the first entry: takeSettingsOf() uses index 0 for a name it does not find.
    addFunction(office::noAction());
    const auto add = [this](const office::FunctionSpec& spec, void (*code)(AppFunction*)) {
        addFunction(office::makeFunction(spec, code, nullptr));
    };
    switch (program) {
    case Program::Calc:
        add(office::spreadsheet::zoom, zoomActiveWindow);
        add(office::spreadsheet::weakUpDown, weakUpDown);
        add(office::spreadsheet::weakLeftRight, weakLeftRight);
        add(office::spreadsheet::strongUpDown, strongUpDown);
        add(office::spreadsheet::strongLeftRight, strongLeftRight);
        break;
    case Program::Writer:
        add(office::text::zoom, zoomActiveDocument);
        add(office::text::browse, browseThroughDocument);
        add(office::text::move, moveThroughDocument);
        break;
    case Program::Impress:
        add(office::presentation::zoom, zoomActiveSlide);
        add(browseSlides, browseThroughSlides);
        break;
    }
}

bool CLibreOfficeApp::servesClass(HWND window) const
{
    return window != nullptr && strcasecmp(office::windowClassName(window).c_str(), factsOf(program).windowClass) == 0;
}

bool CLibreOfficeApp::match(HWND window)
{
    // The class is checked before reachable(), so windows of other programs cause neither a
    // connection attempt nor a notice.
    if (!servesClass(window))
        return false;
    if (!automation_.reachable()) {
        notices.keysInstead(automation_.setUp());
        return false;
    }
    // Stored only on a match and kept until the next one, so a refused window leaves the earlier
    // title in place.
    title = office::windowTitle(window);
    return true;
}

const char* CLibreOfficeApp::officeTwinName() const
{
    return factsOf(program).twin;
}

void CLibreOfficeApp::takeSettingsOf(const CAppHandler& twin)
{
    // The search starts at 1, past the no-action entry, and gives 0 when no function has the name.
    const auto ownIndexOf = [this](const char* name) {
        for (std::size_t index = 1; index < functions.size(); ++index)
            if (std::string_view(functions[index].name) == name)
                return static_cast<std::int32_t>(index);
        return std::int32_t{0};
    };
    for (unsigned axis = 0; axis < axisCount; ++axis) {
        const std::int32_t twinIndex = twin.axisMap[axis];
        // The two lists may order their functions differently, so an assignment is carried over by
        // name. A twin entry of 3 whose function stands at 2 here becomes 2, and one whose name is
        // missing here becomes 0. Entries of 0 or below, or past the end of the twin's list, are
        // copied unchanged.
        const bool names = twinIndex > 0 && static_cast<std::size_t>(twinIndex) < twin.functions.size();
        axisMap[axis] = names ? ownIndexOf(twin.functions[static_cast<std::size_t>(twinIndex)].name) : twinIndex;
    }
    // Button entries are not taken from the twin: each becomes -1, whatever it held.
    for (std::int32_t& entry : buttonMap)
        entry = -1;
    for (const AppFunction& same : twin.functions) {
        const std::int32_t index = ownIndexOf(same.name);
        // Skips functions that this handler lacks, and keeps the no-action entry from being
        // changed.
        if (index == 0)
            continue;
        AppFunction& function = functions[static_cast<std::size_t>(index)];
        function.threshold = same.threshold;
        // The new reload value is set before the current count is reloaded, so that the count
        // starts from the rate just taken.
        function.rate.setReload(same.rate.getReload());
        function.rate.reloadCurrent();
        function.swapSign = same.swapSign;
        function.axis = same.axis;
    }
}

void CLibreOfficeApp::report(AutomationOutcome outcome)
{
    // Only a call that overran the bound, this one or an earlier one still out, leads to a notice;
    // NoDocument and NotReachable pass silently here.
    if (outcome == AutomationOutcome::Abandoned || outcome == AutomationOutcome::Busy)
        notices.notAnswered(automation_.bound());
}
