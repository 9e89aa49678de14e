/*
 * Walks an object path one member at a time: a name is resolved to a DISPID on the held object,
 * and the result is a new AutomationRef that can be the next parent. Ownership stays in the
 * registry, which is told of each pointer before a reference to it is made.
 */
#include "handlers/automation/AutomationHolder.h"

#include "handlers/automation/AutomationRef.h"
#include "handlers/automation/DispatchRegistry.h"

AutomationHolder::AutomationHolder(DispatchRegistry& registry, IDispatch* dispatch, DISPID dispid, const OLECHAR* name)
    : registry(registry), dispatchPointer(dispatch), dispatchId(dispid), name(name)
{}

std::optional<DISPID> AutomationHolder::resolve(IDispatch* object, const OLECHAR* memberName)
{
    // Also covers a holder that has already let go, whose pointer is null.
    if (object == nullptr || memberName == nullptr)
        return std::nullopt;
    LPOLESTR names[] = {const_cast<LPOLESTR>(memberName)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return std::nullopt;
    return id;
}

std::unique_ptr<AutomationRef> AutomationHolder::getProperty(const OLECHAR* memberName) const
{
    const auto id = resolve(dispatchPointer, memberName);
    if (!id)
        return nullptr;
    DISPPARAMS noArguments{};
    VARIANT value{};
    if (FAILED(dispatchPointer->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &noArguments, &value,
                                       nullptr, nullptr)))
        return nullptr;
    // An object value becomes the new reference's target, so the next lookup runs on that object
    // and not on its parent.
    if (value.vt == VT_DISPATCH) {
        if (value.pdispVal == nullptr)
            return nullptr;
        // The read handed over a reference of its own, which the registry takes.
        registry.adopt(value.pdispVal);
        return std::make_unique<AutomationRef>(registry, value.pdispVal, DISPID_VALUE, memberName);
    }
    // The value was read only to learn its type; clearing it frees a string, for instance, and
    // getValue reads it again.
    VariantClear(&value);
    // No AddRef is made here: parent and child share the registry's single reference, so releasing
    // either one gives it up for both.
    registry.enter(dispatchPointer);
    return std::make_unique<AutomationRef>(registry, dispatchPointer, *id, memberName);
}

std::unique_ptr<AutomationRef> AutomationHolder::getMethod(const OLECHAR* memberName) const
{
    const auto id = resolve(dispatchPointer, memberName);
    if (!id)
        return nullptr;
    registry.enter(dispatchPointer);
    return std::make_unique<AutomationRef>(registry, dispatchPointer, *id, memberName);
}

void AutomationHolder::releaseHeld()
{
    registry.release(dispatchPointer);
    dispatchPointer = nullptr;
    dispatchId = 0;
}
