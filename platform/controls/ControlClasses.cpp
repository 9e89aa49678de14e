#include "platform/controls/ControlClasses.h"

#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"

namespace platform::controls {

void registerControlClass(const char* className, WNDPROC procedure)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    platform::registerSystemClass(windowClass);
}

}  // namespace platform::controls

extern "C" void InitCommonControls()
{
    // Once per desktop: a rebuilt desktop has none of the control classes until someone asks again.
    if (platform::detail::WindowTable::instance().findClass(WC_BUTTONA))
        return;
    using namespace platform::controls;
    registerButtonClass();
    registerComboBoxClass();
    registerEditClass();
    registerStaticClass();
    registerTrackbarClass();
}
