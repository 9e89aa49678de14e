/*
 * Drives Word through automation with three functions: zoom, browse and move. Each record's
 * handler goes through `runOnWord`, which counts down the rate and, on its turn, has `actOnWord`
 * attach, run the action with the triggering axis value and detach. The actions walk Word's object
 * model and give up quietly at the first missing link.
 */
#include "handlers/word/CWordApp.h"

#include "handlers/automation/AutomationClient.h"
#include "handlers/automation/ScopedAutomationRef.h"
#include "handlers/office/OfficeFunction.h"
#include "handlers/office/OfficeZoom.h"

namespace {

using ApplicationAction = void (*)(AutomationClient& word, float value);

// The action returns before `detach`, so the references it scoped are released while the client is
// still attached.
void actOnWord(DispatchRegistry& registry, ApplicationAction action, float value)
{
    AutomationClient client(registry);
    if (!client.attach(u"Word.Application"))
        return;
    action(client, value);
    client.detach();
}

// Every Word function: on the rate's turn, attach and act; the rate is reloaded whether or not that
// worked.
void runOnWord(AppFunction* function, ApplicationAction action)
{
    // Steps on every call, and a call that is still pending returns without reloading, so the
    // count runs on across events until it is used up.
    function->rate.step();
    if (function->rate.pending())
        return;
    // Without a registry nothing is attached, but the rate is still reloaded below.
    if (function->dispatchRegistry != nullptr)
        actOnWord(*function->dispatchRegistry, action, office::triggeringValue(*function));
    function->rate.reloadCurrent();
}

// References are declared along the path, so they go innermost first however the walk ends.
void zoom(AutomationClient& word, float value)
{
    const auto window = scoped(word.getProperty(u"ActiveWindow"));
    if (!window)
        return;
    const auto pane = scoped(window->getProperty(u"ActivePane"));
    if (!pane)
        return;
    const auto view = scoped(pane->getProperty(u"View"));
    if (!view)
        return;
    const auto zoom = scoped(view->getProperty(u"Zoom"));
    if (!zoom)
        return;
    const auto percentage = scoped(zoom->getProperty(u"Percentage"));
    if (!percentage)
        return;
    // The percentage is stepped as a whole number: from 100, an axis value of -500 gives 97.3 and
    // is written as 97.
    const long current = percentage->getValue().lVal;
    percentage->putValue({VT_I4, static_cast<int>(office::steppedWholePercent(current, value))});
}

// Only the sign of the value counts: a harder push still makes one step for each turn of the rate.
void browse(AutomationClient& word, float value)
{
    const auto browser = scoped(word.getProperty(u"Browser"));
    if (!browser)
        return;
    const auto step = scoped(browser->getMethod(value > 0 ? u"Next" : u"Previous"));
    if (!step)
        return;
    step->invoke({});
}

void move(AutomationClient& word, float value)
{
    const auto selection = scoped(word.getProperty(u"Selection"));
    // A value of 0 has no direction; without this test it would move the selection up.
    if (!selection || value == 0)
        return;
    const auto step = scoped(selection->getMethod(value > 0 ? u"MoveDown" : u"MoveUp"));
    if (!step)
        return;
    step->invokeNoArgs();
}

void zoomActiveDocument(AppFunction* function)
{
    runOnWord(function, zoom);
}

void browseThroughDocument(AppFunction* function)
{
    runOnWord(function, browse);
}

void moveThroughDocument(AppFunction* function)
{
    runOnWord(function, move);
}

}

// The references are bound before the body runs, as `initialize` uses both registries.
CWordApp::CWordApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry)
    : CAppHandler(&dispatchRegistry), appRegistry(appRegistry), dispatchRegistry(dispatchRegistry)
{
    initialize();
}

// The three specs are shared constants, so names, thresholds and rates are changed there, not
// here. Registration comes last, when the list is complete.
void CWordApp::initialize()
{
    setName("Microsoft Word");
    addFunction(office::noAction());
    addFunction(office::makeFunction(office::text::zoom, zoomActiveDocument, &dispatchRegistry));
    addFunction(office::makeFunction(office::text::browse, browseThroughDocument, &dispatchRegistry));
    addFunction(office::makeFunction(office::text::move, moveThroughDocument, &dispatchRegistry));
    appRegistry.registerHandler(this);
}

bool CWordApp::match(HWND window)
{
    // The null test comes first, and the class name is read only when the title matches.
    return window != nullptr && office::contains(office::windowTitle(window), "Microsoft Word") &&
           office::contains(office::windowClassName(window), "OpusApp");
}
