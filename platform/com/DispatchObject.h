#pragma once
// A base for automation objects built in-process: a member table (names resolved without regard to
// case, identifiers from 1 up in the order members are added), property readers and writers, methods,
// and a reference count that a test can read.
//
// The object's creator owns it and destroys it; AddRef and Release only count the references that
// clients hold, so referenceCount() is 0 when every reference handed out has come back. A client that
// releases once too often drives the count below 0 instead of freeing the object under its owner.
//
// An object can be told to fail its next call, either by returning an error status or by raising
// AutomationFault out of Invoke, as an application that breaks in the middle of a call would.

#include "platform/com/Dispatch.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AutomationFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DispatchObject : public IDispatch {
public:
    // Fills `result` (which starts VT_EMPTY); an object result must carry its own reference.
    using Getter = std::function<HRESULT(VARIANT& result)>;
    using Putter = std::function<HRESULT(const VARIANT& value)>;
    // `result` is null when the caller wants none.
    using Method = std::function<HRESULT(const DISPPARAMS& arguments, VARIANT* result)>;

    DispatchObject() = default;
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;
    virtual ~DispatchObject() = default;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    // References handed out and not yet released.
    long referenceCount() const { return references; }

    // After `callsToSkip` further calls of `member` (of any member when empty), the next one returns
    // `status` without running.
    void failNextCall(HRESULT status, std::u16string_view member = {}, int callsToSkip = 0);
    // After `callsToSkip` further calls of `member` (of any member when empty), the next one raises
    // AutomationFault without running.
    void raiseOnNextCall(std::u16string_view member = {}, int callsToSkip = 0);

    // Name of a member, empty for an unknown identifier.
    std::u16string_view memberName(DISPID member) const;

    // Places a new reference to `object` in `result`.
    static void returnObject(VARIANT& result, DispatchObject& object);
    // The argument bound to positional parameter `position` (0 = first), null when not supplied.
    static const VARIANT* positionalArgument(const DISPPARAMS& arguments, UINT position);
    // The numeric value of an argument, following a by-reference argument; none for other types.
    static std::optional<double> numberOf(const VARIANT& value);

protected:
    DISPID addProperty(std::u16string name, Getter get, Putter put = {});
    DISPID addMethod(std::u16string name, Method method);

private:
    struct Member {
        std::u16string name;
        Getter get;
        Putter put;
        Method call;
    };
    struct PlannedFailure {
        HRESULT status;
        bool raise;
        std::u16string member;
        int callsToSkip;
    };

    const Member* findMember(DISPID member) const;
    // Consumes a planned failure that applies to the member; true when the call must not run.
    bool takePlannedFailure(const Member& member, HRESULT& status);
    HRESULT invokeMember(const Member& member, WORD flags, const DISPPARAMS& parameters, VARIANT* result);

    std::vector<Member> members;
    long references = 0;
    std::optional<PlannedFailure> plannedFailure;
};

}
