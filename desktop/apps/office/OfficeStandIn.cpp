/*
 * Enters the application object in the running-object table on construction and takes it out on
 * destruction, and keeps a list of the model's objects for provoked failures and reference counts.
 * The list holds bare pointers, application object first, so each object added must live as long
 * as the list is used.
 */
#include "desktop/apps/office/OfficeStandIn.h"

#include "platform/com/RunningObjects.h"

namespace desktop {

OfficeStandIn::OfficeStandIn(Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid,
                             const WindowTreeLayout& mainWindow)
    : StandInApp(name, mainWindow, trace), applicationObject(trace, name, "")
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

bool OfficeStandIn::failNextCall(std::u16string_view member, bool raise)
{
    // GetIDsOfNames wants a writable, null-terminated name, which a string_view does not give.
    std::u16string name(member);
    LPOLESTR names[] = {name.data()};
    for (OfficeObject* object : objects) {
        DISPID id = DISPID_UNKNOWN;
        if (object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) != S_OK)
            continue;
        if (raise)
            object->raiseOnNextCall(member);
        else
            object->failNextCall(DISP_E_EXCEPTION, member);
        return true;
    }
    return false;
}

std::map<std::string, long> OfficeStandIn::referenceCounts() const
{
    std::map<std::string, long> counts;
    for (const OfficeObject* object : objects) {
        const bool isApplication = object == &applicationObject;
        // The strong registration holds one reference on the application object, so a count of 3
        // there is reported as 2.
        const long tableReference = isApplication ? 1 : 0;
        counts[isApplication ? "Application" : object->path()] = object->referenceCount() - tableReference;
    }
    return counts;
}

}
