/*
 * Keeps two lists in the current desktop, both guarded by one lock: classes by ProgID and running
 * objects by class. A client goes from ProgID to class with CLSIDFromProgID, then from class to
 * object with GetActiveObject. Servers add entries with RegisterActiveObject and remove them by
 * the registration number it returned.
 */
#include "platform/com/RunningObjects.h"

#include "platform/com/WideText.h"
#include "platform/desktop/Desktop.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

using platform::detail::RunningObjectTable;
using RunningObject = RunningObjectTable::RunningObject;

namespace {
RunningObjectTable& tables()
{
    return platform::detail::Desktop::current().runningObjects;
}
}

namespace platform::detail {
RunningObjectTable::~RunningObjectTable()
{
    // Weak entries took no reference when they were made, so releasing them here would drop one
    // that belongs to someone else.
    for (const RunningObject& entry : running)
        if (entry.strong)
            entry.object->Release();
}
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid)
{
    if (progId == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    auto& t = tables();
    std::lock_guard guard(t.lock);
    for (const auto& entry : t.classes) {
        if (platform::equalsIgnoringCase(entry.progId, progId)) {
            *clsid = entry.clsid;
            return S_OK;
        }
    }
    *clsid = GUID_NULL;
    return CO_E_CLASSSTRING;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    IUnknown* found = nullptr;
    {
        auto& t = tables();
        std::lock_guard guard(t.lock);
        // Several objects may run under one class; the one registered earliest is returned until
        // it is revoked.
        for (const auto& entry : t.running) {
            if (IsEqualGUID(entry.clsid, clsid)) {
                found = entry.object;
                break;
            }
        }
    }
    if (found == nullptr)
        return MK_E_UNAVAILABLE;
    // This reference belongs to the caller and is separate from the one a strong entry holds.
    found->AddRef();
    *object = found;
    return S_OK;
}

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration)
{
    if (object == nullptr || registration == nullptr)
        return E_INVALIDARG;
    const bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
    // The reference is taken before the entry goes into the table, so a strong entry is never
    // visible without it.
    if (strong)
        object->AddRef();
    auto& t = tables();
    std::lock_guard guard(t.lock);
    *registration = t.nextRegistration++;
    // The same class or object may be entered repeatedly; each entry has its own number and, if
    // strong, its own reference.
    t.running.push_back({*registration, clsid, object, strong});
    return S_OK;
}

HRESULT RevokeActiveObject(DWORD registration, void*)
{
    RunningObject revoked{};
    {
        auto& t = tables();
        std::lock_guard guard(t.lock);
        auto it = std::find_if(t.running.begin(), t.running.end(),
                               [&](const RunningObject& entry) { return entry.registration == registration; });
        if (it == t.running.end())
            return E_INVALIDARG;
        // Copied out because the erase destroys the entry, while its object and strong flag are
        // still needed after the lock is let go.
        revoked = *it;
        t.running.erase(it);
    }
    // Released outside the lock: the object may revoke or register others while it goes.
    if (revoked.strong)
        revoked.object->Release();
    return S_OK;
}

namespace platform {
void registerProgId(std::u16string_view progId, const CLSID& clsid)
{
    auto& t = tables();
    std::lock_guard guard(t.lock);
    // Overwriting a match keeps one entry per ProgID whatever its case, so the first match in
    // CLSIDFromProgID is the only one.
    for (auto& entry : t.classes) {
        if (equalsIgnoringCase(entry.progId, progId)) {
            entry.clsid = clsid;
            return;
        }
    }
    t.classes.push_back({std::u16string(progId), clsid});
}
}
