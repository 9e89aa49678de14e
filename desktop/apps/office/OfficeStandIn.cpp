#include "desktop/apps/office/OfficeStandIn.h"

#include "platform/com/RunningObjects.h"

namespace desktop {

OfficeStandIn::OfficeStandIn(
    Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid, const WindowTreeLayout& mainWindow)
    : StandInApp(name, mainWindow, trace)
    , applicationObject(trace, name, "")
{
    platform::registerProgId(progId, clsid);
    objects.push_back(&applicationObject);
    RegisterActiveObject(&applicationObject, clsid, ACTIVEOBJECT_STRONG, &registration);
}

OfficeStandIn::~OfficeStandIn()
{
    RevokeActiveObject(registration, nullptr);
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
        const long tableReference = isApplication ? 1 : 0;
        counts[isApplication ? "Application" : object->path()] = object->referenceCount() - tableReference;
    }
    return counts;
}

}
