/*
 * Finds a running application by ProgID and holds its dispatch pointer through the registry, from
 * which the inherited getProperty and getMethod start.
 */
#include "handlers/automation/AutomationClient.h"

#include "handlers/automation/DispatchRegistry.h"
#include "platform/com/RunningObjects.h"

AutomationClient::AutomationClient(DispatchRegistry& registry)
    : AutomationHolder(registry, nullptr, DISPID_VALUE, nullptr)
{}

AutomationClient::~AutomationClient()
{
    detach();
}

bool AutomationClient::attach(const OLECHAR* progId)
{
    detach();
    if (FAILED(CLSIDFromProgID(progId, &classId)))
        return false;
    IUnknown* running = nullptr;
    if (FAILED(GetActiveObject(classId, nullptr, &running)) || running == nullptr)
        return false;
    void* dispatch = nullptr;
    const HRESULT status = running->QueryInterface(IID_IDispatch, &dispatch);
    // QueryInterface gave a reference of its own, so this one is returned whether or not the query
    // succeeded.
    running->Release();
    if (FAILED(status) || dispatch == nullptr)
        return false;
    dispatchPointer = static_cast<IDispatch*>(dispatch);
    registry.adopt(dispatchPointer);
    return true;
}

void AutomationClient::detach()
{
    // releaseHeld nulls the pointer, so the destructor's detach after an explicit one releases
    // nothing.
    if (dispatchPointer != nullptr)
        releaseHeld();
    classId = GUID_NULL;
}
