#pragma once
// What an attachment and a member reference have in common: the dispatch pointer they act on (owned
// through the DispatchRegistry, never by the holder), a DISPID and the member name. Either can be the
// parent from which the next step of an object path is taken.

#include "platform/com/Dispatch.h"

#include <memory>
#include <optional>

class AutomationRef;
class DispatchRegistry;

class AutomationHolder {
public:
    AutomationHolder(const AutomationHolder&) = delete;
    AutomationHolder& operator=(const AutomationHolder&) = delete;

    IDispatch* dispatch() const { return dispatchPointer; }
    DISPID dispid() const { return dispatchId; }
    const OLECHAR* memberName() const { return name; }

    // Reads the property `memberName` of the held object. An object value gives a reference holding
    // that object (DISPID 0); any other value a reference holding this holder's object with the
    // property's DISPID. Null when the name is unknown, the read fails or the object value is empty.
    // `memberName` is kept, not copied: pass a string constant.
    std::unique_ptr<AutomationRef> getProperty(const OLECHAR* memberName) const;
    // A reference to the method `memberName` of the held object; null when the name is unknown.
    std::unique_ptr<AutomationRef> getMethod(const OLECHAR* memberName) const;

protected:
    AutomationHolder(DispatchRegistry& registry, IDispatch* dispatch, DISPID dispid, const OLECHAR* name);
    ~AutomationHolder() = default;

    // Gives the pointer back through the registry, which releases it unless another holder of the
    // same pointer already did. The holder then holds nothing.
    void releaseHeld();

    // The member's DISPID on `object`, resolved afresh; none when the name is unknown.
    static std::optional<DISPID> resolve(IDispatch* object, const OLECHAR* memberName);

    DispatchRegistry& registry;
    IDispatch* dispatchPointer;
    DISPID dispatchId;
    const OLECHAR* name;
};
