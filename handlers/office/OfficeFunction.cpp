/*
 * Makes the function records that the Office handlers add to their lists, and gives them the axis
 * value and window texts they decide by.
 */
#include "handlers/office/OfficeFunction.h"

#include "platform/window/Window.h"

namespace office {

namespace {
// Buffer size including the terminating zero, which leaves 254 characters of text.
constexpr int textLimit = 255;
}

AppFunction makeFunction(const char* name, void (*handler)(AppFunction*), std::uint32_t threshold, std::uint32_t rate,
                         DispatchRegistry* registry)
{
    AppFunction function;
    function.setName(name);
    function.handler = handler;
    function.threshold = threshold;
    function.rate.setCurrent(rate);
    function.rate.setReload(rate);
    function.dispatchRegistry = registry;
    return function;
}

AppFunction makeFunction(const FunctionSpec& spec, void (*handler)(AppFunction*), DispatchRegistry* registry)
{
    return makeFunction(spec.name, handler, spec.threshold, spec.rate, registry);
}

// Only the name is set; the other fields keep AppFunction's defaults.
AppFunction noAction()
{
    AppFunction function;
    function.setName("No Action");
    return function;
}

float triggeringValue(const AppFunction& function)
{
    // The dispatch always sets a valid axis; a record edited elsewhere must still not read past motion.
    constexpr std::uint32_t axisCount = sizeof function.motion / sizeof function.motion[0];
    // An axis outside the array gives 0, which leaves a zoom unchanged in `steppedZoom`.
    return function.axis < axisCount ? function.motion[function.axis] : 0.0f;
}

std::string windowTitle(HWND window)
{
    // Zero-filled, so that a null window or a failed read gives an empty string, which contains
    // none of the names searched for.
    char buffer[textLimit] = {};
    if (window != nullptr)
        GetWindowTextA(window, buffer, textLimit);
    return buffer;
}

std::string windowClassName(HWND window)
{
    char buffer[textLimit] = {};
    if (window != nullptr)
        GetClassNameA(window, buffer, textLimit);
    return buffer;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}
