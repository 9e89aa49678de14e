#include "desktop/apps/office/OfficeStandIn.h"

#include "platform/com/running_objects.h"

namespace desktop {

OfficeStandIn::OfficeStandIn(Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid)
    : trace(trace), applicationName(name), classId(clsid), applicationObject(trace, std::move(name), "")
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
    RegisterActiveObject(&applicationObject, classId, ACTIVEOBJECT_STRONG, &registration);
}

void OfficeStandIn::quit()
{
    if (!running())
        return;
    RevokeActiveObject(registration, nullptr);
    registration = 0;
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
