#include "desktop/apps/office/OfficeStandIn.h"

#include "platform/com/running_objects.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace desktop {

OfficeStandIn::OfficeStandIn(
    Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid, WindowLook mainLook)
    : trace(trace)
    , applicationName(name)
    , classId(clsid)
    , applicationObject(trace, std::move(name), "")
    , mainLook(mainLook)
{
    platform::registerProgId(progId, clsid);
    objects.push_back(&applicationObject);
}

OfficeStandIn::~OfficeStandIn()
{
    quit();
}

void OfficeStandIn::start()
{
    if (running())
        return;
    mainWindowHandle = openWindow(mainLook);
    RegisterActiveObject(&applicationObject, classId, ACTIVEOBJECT_STRONG, &registration);
}

void OfficeStandIn::quit()
{
    if (!running())
        return;
    RevokeActiveObject(registration, nullptr);
    registration = 0;
    closeOtherWindows();
    DestroyWindow(mainWindowHandle);
    mainWindowHandle = nullptr;
}

HWND OfficeStandIn::openWindow(WindowLook look)
{
    // The class may be there already from an earlier run or another instance; either way it is usable.
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = look.className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, look.className, look.title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void OfficeStandIn::addObject(OfficeObject& object)
{
    objects.push_back(&object);
}

std::map<std::string, long> OfficeStandIn::referenceCounts() const
{
    std::map<std::string, long> counts;
    for (const OfficeObject* object : objects) {
        const bool isApplication = object == &applicationObject;
        const long tableReference = isApplication && running() ? 1 : 0;
        counts[isApplication ? "Application" : object->path()] = object->referenceCount() - tableReference;
    }
    return counts;
}

}
