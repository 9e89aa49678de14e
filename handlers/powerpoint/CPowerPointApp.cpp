/*
 * Zooms the active PowerPoint view through automation. Each call of the function attaches to the
 * application, walks from the active window to its zoom property, writes the stepped value and
 * detaches. Any step that yields nothing ends the walk without a change.
 */
#include "handlers/powerpoint/CPowerPointApp.h"

#include "handlers/automation/AutomationClient.h"
#include "handlers/automation/ScopedAutomationRef.h"
#include "handlers/office/OfficeFunction.h"
#include "handlers/office/OfficeZoom.h"

namespace {

// References are declared along the path, so they go innermost first however the walk ends.
void zoomView(AutomationClient& powerPoint, float value)
{
    const auto window = scoped(powerPoint.getProperty(u"ActiveWindow"));
    if (!window)
        return;
    const auto view = scoped(window->getProperty(u"View"));
    if (!view)
        return;
    const auto zoom = scoped(view->getProperty(u"Zoom"));
    if (!zoom)
        return;
    // A zoom of 100 with an axis value of 500 is written back as 102, since log10(500) is about
    // 2.7 and the sum is truncated.
    const long current = zoom->getValue().lVal;
    zoom->putValue({VT_I4, static_cast<int>(office::steppedWholePercent(current, value))});
}

// Acts on every call: the slide zoom has no rate of its own, whatever the settings say.
void zoomActiveSlide(AppFunction* function)
{
    if (function->dispatchRegistry == nullptr)
        return;
    AutomationClient client(*function->dispatchRegistry);
    if (!client.attach(u"PowerPoint.Application"))
        return;
    // The walk is a function of its own so that its scoped references are gone before the client
    // detaches.
    zoomView(client, office::triggeringValue(*function));
    client.detach();
}

}

CPowerPointApp::CPowerPointApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry)
    : CAppHandler(&dispatchRegistry), appRegistry(appRegistry), dispatchRegistry(dispatchRegistry)
{
    initialize();
}

// Registers last, once the name and both functions are in place.
void CPowerPointApp::initialize()
{
    setName("Microsoft PowerPoint");
    addFunction(office::noAction());
    addFunction(office::makeFunction(office::presentation::zoom, zoomActiveSlide, &dispatchRegistry));
    appRegistry.registerHandler(this);
}

bool CPowerPointApp::match(HWND window)
{
    if (window == nullptr || !office::contains(office::windowTitle(window), "PowerPoint"))
        return false;
    const std::string className = office::windowClassName(window);
    return office::contains(className, "PP") || office::contains(className, "screenClass");
}
