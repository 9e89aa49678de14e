#include "pluginhost/profile/CProfileApp.h"

#include "platform/window/Window.h"

#include <algorithm>
#include <string_view>

namespace {

// The window's class (at most 255 characters); empty for a null or destroyed window.
std::string_view windowClassName(HWND window, char (&buffer)[256])
{
    if (window == nullptr)
        return {};
    const int length = GetClassNameA(window, buffer, sizeof buffer);
    // The view points into the caller's buffer and must not outlive it.
    return length > 0 ? std::string_view(buffer, static_cast<std::size_t>(length)) : std::string_view();
}

AppFunction noActionFunction()
{
    AppFunction function;
    function.setName("No Action");
    function.rate.setCurrent(0);
    function.rate.setReload(0);
    return function;
}

}  // namespace

CProfileApp::CProfileApp(Profile profile, std::string file) : profile_(std::move(profile)), file_(std::move(file))
{
    setName(profile_.applicationName.c_str());
    addFunction(noActionFunction());
    for (const ProfileFunction& described : profile_.functions) {
        AppFunction function;
        function.setName(described.name.c_str());
        function.threshold = described.threshold;
        function.rate.setCurrent(described.rate);
        function.rate.setReload(described.rate);
        function.handler = profileFunctionHandler;
        addFunction(function);
    }
}

void CProfileApp::initialize()
{
    recognised = nullptr;
}

bool CProfileApp::match(HWND window)
{
    char className[256];
    if (window == nullptr || !profile_.serves(windowClassName(window, className)))
        return false;
    if (windowTakenElsewhere && windowTakenElsewhere(window))
        return false;
    recognised = window;
    return true;
}

void CProfileApp::dropClass(std::string_view className)
{
    std::erase_if(profile_.classes, [&](const std::string& each) { return sameClassName(each, className); });
}

void CProfileApp::applyFirstStartSettings()
{
    for (std::int32_t& entry : axisMap)
        entry = 0;
    for (std::int32_t& entry : buttonMap)
        entry = -1;
    for (std::size_t index = 0; index < profile_.functions.size(); ++index) {
        const ProfileFunction& described = profile_.functions[index];
        AppFunction& function = functions[index + 1];
        function.setText("");
        function.threshold = described.threshold;
        function.rate.setReload(described.rate);
        function.axis = described.firstStartAxis.value_or(0);
        function.swapSign = described.firstStartReversed;
        // With function 2 assigned to axis 1, axisMap[1] becomes 3. When two functions name the
        // same axis, the later one keeps it. A function without an axis gets 0 in its own axis
        // field but leaves axisMap alone.
        if (described.firstStartAxis)
            axisMap[*described.firstStartAxis] = static_cast<std::int32_t>(index + 1);
    }
}

std::int32_t CProfileApp::press(std::size_t functionIndex, std::int32_t value) const
{
    char className[256];
    // The class is read again at each press, because the window may have gone since match, and the
    // keys can differ between the profile's classes.
    const std::string_view windowClass = windowClassName(recognised, className);
    if (functionIndex >= profile_.functions.size() || !profile_.serves(windowClass))
        return 0;
    const FunctionKeys& keys = profile_.keysFor(windowClass, functionIndex);
    return pressKeySequence(recognised, value > 0 ? keys.positive : keys.zeroOrNegative);
}

void profileFunctionHandler(AppFunction* function)
{
    function->releaseReferences();
    function->rate.step();
    // While the rate is still pending the call presses nothing. Once it is not, the count is
    // reloaded whether or not any key could be posted.
    if (!function->rate.pending()) {
        if (const auto* profile = dynamic_cast<const CProfileApp*>(function->owner)) {
            // Index 0 of the handler's list is "No Action"; the profile's functions follow in order.
            const std::size_t index = static_cast<std::size_t>(function - profile->functions.data());
            // The subtraction needs function to be an element of the owner's list, not a copy. For
            // entry 0, index - 1 would wrap to the largest size_t, which press turns away by its
            // range check.
            profile->press(index - 1, static_cast<std::int32_t>(function->motion[function->axis]));
        }
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}
