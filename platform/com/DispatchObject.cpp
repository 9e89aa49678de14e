/*
 * Answers late-bound calls from a member table filled by addProperty and addMethod. GetIDsOfNames
 * turns a name into its table position plus one, and Invoke turns that identifier back into the
 * entry. A planned failure may then take the call; otherwise invokeMember picks the method, writer
 * or reader by the flags. Members are only ever appended, so an identifier once given out keeps
 * its meaning.
 */
#include "platform/com/DispatchObject.h"

#include "platform/com/WideText.h"

namespace platform {

HRESULT DispatchObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IDispatch)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The reference is counted before the pointer is handed out, so the caller owes one Release
    // for each successful query.
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
}

ULONG DispatchObject::AddRef()
{
    return static_cast<ULONG>(++references);
}

ULONG DispatchObject::Release()
{
    --references;
    // The stored count may go to -1 after a release too many, but the unsigned return type would
    // show that as a huge number, so 0 is returned instead.
    return references < 0 ? 0 : static_cast<ULONG>(references);
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo)
{
    if (typeInfo != nullptr)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID, DISPID* ids)
{
    if (!IsEqualGUID(iid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (names == nullptr || ids == nullptr)
        return E_INVALIDARG;
    HRESULT status = S_OK;
    // Every slot is filled first, so names after the first stay unknown. Asking for two names
    // where the first is member 3 gives 3 and -1, with DISP_E_UNKNOWNNAME as the status.
    for (UINT i = 0; i < nameCount; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Only the member name is resolved; further names would be parameter names, which no member has.
    for (UINT i = 0; i < nameCount; ++i) {
        if (i == 0 && names[0] != nullptr) {
            // The search ends at the first match, so of two members with equal names the one added
            // earlier wins.
            for (std::size_t k = 0; k < members.size() && ids[0] == DISPID_UNKNOWN; ++k) {
                if (equalsIgnoringCase(members[k].name, names[0]))
                    ids[0] = static_cast<DISPID>(k + 1);
            }
        }
        if (ids[i] == DISPID_UNKNOWN)
            status = DISP_E_UNKNOWNNAME;
    }
    return status;
}

HRESULT DispatchObject::Invoke(DISPID memberId, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                               EXCEPINFO*, UINT*)
{
    if (!IsEqualGUID(iid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (parameters == nullptr)
        return E_INVALIDARG;
    const Member* member = findMember(memberId);
    if (member == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    HRESULT planned = S_OK;
    // Checked after the lookup, so a call with an unknown identifier neither uses up the planned
    // failure nor counts as a skipped call. The flags and arguments are not checked yet, so a call
    // that they would make fail does count.
    if (takePlannedFailure(*member, planned))
        return planned;
    return invokeMember(*member, flags, *parameters, result);
}

HRESULT DispatchObject::invokeMember(const Member& member, WORD flags, const DISPPARAMS& parameters, VARIANT* result)
{
    // Methods are tested first because a client may set the method and property-get flags
    // together. With both set, a member that has no method falls through to its reader below.
    if (member.call && (flags & DISPATCH_METHOD) != 0) {
        if (parameters.cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        // The result is initialised, not cleared: whatever the caller had in it is overwritten
        // without being freed, so it may be uninitialised memory.
        if (result != nullptr)
            VariantInit(result);
        return member.call(parameters, result);
    }
    if ((flags & DISPATCH_PROPERTYPUT) != 0) {
        if (!member.put)
            return DISP_E_MEMBERNOTFOUND;
        if (parameters.cArgs != 1 || parameters.cNamedArgs != 1 || parameters.rgvarg == nullptr)
            return DISP_E_BADPARAMCOUNT;
        // The single argument of a property write must be named DISPID_PROPERTYPUT, which marks it
        // as the new value and not an index.
        if (parameters.rgdispidNamedArgs == nullptr || parameters.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        return member.put(parameters.rgvarg[0]);
    }
    if ((flags & DISPATCH_PROPERTYGET) != 0 && member.get) {
        if (parameters.cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        // The reader writes into the caller's value, leaving bytes it does not use as the caller had them.
        if (result != nullptr) {
            VariantInit(result);
            return member.get(*result);
        }
        // The reader runs even when the caller wants no result. Its value goes into a local, and
        // clearing that gives back any string or reference the reader produced.
        VARIANT unwanted{};
        const HRESULT status = member.get(unwanted);
        VariantClear(&unwanted);
        return status;
    }
    return DISP_E_MEMBERNOTFOUND;
}

void DispatchObject::failNextCall(HRESULT status, std::u16string_view member, int callsToSkip)
{
    plannedFailure = PlannedFailure{status, false, std::u16string(member), callsToSkip};
}

void DispatchObject::raiseOnNextCall(std::u16string_view member, int callsToSkip)
{
    plannedFailure = PlannedFailure{DISP_E_EXCEPTION, true, std::u16string(member), callsToSkip};
}

bool DispatchObject::takePlannedFailure(const Member& member, HRESULT& status)
{
    if (!plannedFailure)
        return false;
    if (!plannedFailure->member.empty() && !equalsIgnoringCase(plannedFailure->member, member.name))
        return false;
    // With callsToSkip at 2, two matching calls run and the third fails. Calls of other members do
    // not lower the count when a member name was given.
    if (plannedFailure->callsToSkip > 0) {
        --plannedFailure->callsToSkip;
        return false;
    }
    // Copied because the reset destroys the original. Resetting before the throw makes the failure
    // happen once, whether it is raised or returned.
    const PlannedFailure failure = *plannedFailure;
    plannedFailure.reset();
    if (failure.raise)
        throw AutomationFault("automation call of " + toUtf8(member.name) + " failed inside the application");
    status = failure.status;
    return true;
}

std::u16string_view DispatchObject::memberName(DISPID member) const
{
    const Member* found = findMember(member);
    return found == nullptr ? std::u16string_view{} : std::u16string_view(found->name);
}

const DispatchObject::Member* DispatchObject::findMember(DISPID member) const
{
    // Valid identifiers run from 1 to the table size; 0 and negative ones such as DISPID_UNKNOWN
    // are refused before the cast to unsigned.
    if (member < 1 || static_cast<std::size_t>(member) > members.size())
        return nullptr;
    // The pointer holds only until the next member is added, since growing the vector may move its
    // entries.
    return &members[static_cast<std::size_t>(member) - 1];
}

void DispatchObject::returnObject(VARIANT& result, DispatchObject& object)
{
    // This reference belongs to the result; VariantClear on it gives the reference back.
    object.AddRef();
    result.vt = VT_DISPATCH;
    result.pdispVal = &object;
}

const VARIANT* DispatchObject::positionalArgument(const DISPPARAMS& arguments, UINT position)
{
    if (arguments.rgvarg == nullptr || position >= arguments.cArgs)
        return nullptr;
    // Arguments are stored last first: with three supplied, position 0 reads index 2 and position
    // 2 reads index 0.
    return &arguments.rgvarg[arguments.cArgs - 1 - position];
}

std::optional<double> DispatchObject::numberOf(const VARIANT& value)
{
    const bool byReference = (value.vt & VT_BYREF) != 0;
    if (byReference && value.byref == nullptr)
        return std::nullopt;
    switch (value.vt & ~VT_BYREF) {
    case VT_I2:
        return byReference ? *value.piVal : value.iVal;
    case VT_I4:
        return byReference ? *value.plVal : value.lVal;
    case VT_R4:
        return byReference ? *value.pfltVal : value.fltVal;
    case VT_R8:
        return byReference ? *value.pdblVal : value.dblVal;
    case VT_BOOL:
        // VARIANT_TRUE comes out as -1, not 1, so callers should compare with zero.
        return byReference ? *value.pboolVal : value.boolVal;
    case VT_VARIANT:
        // A nested value is reached only through a reference, and it may itself be by reference,
        // hence the recursion.
        if (byReference)
            return numberOf(*value.pvarVal);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

DISPID DispatchObject::addProperty(std::u16string name, Getter get, Putter put)
{
    members.push_back({std::move(name), std::move(get), std::move(put), {}});
    // The size after the append is the new index plus one, so the first member gets 1.
    return static_cast<DISPID>(members.size());
}

DISPID DispatchObject::addMethod(std::u16string name, Method method)
{
    members.push_back({std::move(name), {}, {}, std::move(method)});
    return static_cast<DISPID>(members.size());
}

}
