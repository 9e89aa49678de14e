/*
 * Reads, writes or calls one member of a dispatch object. Arguments are turned into VARIANTs by
 * AutomationArgument, passed to Invoke, and the strings made for them are freed afterwards. The
 * value returned by a call stays in methodResult until the next call or the destructor clears it,
 * so a string or object inside it must not be used beyond that.
 */
#include "handlers/automation/AutomationRef.h"

#include <cstring>
#include <vector>

namespace {
constexpr std::size_t maximumArguments = 255;

VARIANT zeroFilled()
{
    VARIANT value;
    std::memset(&value, 0, sizeof value);
    return value;
}
}

AutomationRef::AutomationRef(DispatchRegistry& registry, IDispatch* dispatch, DISPID dispid, const OLECHAR* name)
    : AutomationHolder(registry, dispatch, dispid, name)
{}

AutomationRef::~AutomationRef()
{
    VariantClear(&methodResult);
}

void AutomationRef::resetResult()
{
    VariantClear(&methodResult);
    methodResult = zeroFilled();
}

VARIANT AutomationRef::getValue() const
{
    VARIANT value = zeroFilled();
    // After release the pointer is null, so resolve gives nothing and the zeroed value is
    // returned.
    const auto id = resolve(dispatchPointer, name);
    if (!id)
        return value;
    DISPPARAMS noArguments{};
    if (FAILED(dispatchPointer->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &noArguments, &value,
                                       nullptr, nullptr)))
        return zeroFilled();
    return value;
}

bool AutomationRef::putValue(const AutomationArgument& value)
{
    if (dispatchPointer == nullptr)
        return false;
    VARIANT argument;
    if (!value.placeInto(argument))
        return false;
    // A property write must pass its new value as an argument named DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&argument, &named, 1, 1};
    const HRESULT status = dispatchPointer->Invoke(dispatchId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                                   &parameters, nullptr, nullptr, nullptr);
    if (value.makesString())
        VariantClear(&argument);
    return SUCCEEDED(status);
}

bool AutomationRef::invoke(std::initializer_list<AutomationArgument> arguments)
{
    return invoke(std::span<const AutomationArgument>(arguments.begin(), arguments.size()));
}

bool AutomationRef::invoke(std::span<const AutomationArgument> arguments)
{
    if (dispatchPointer == nullptr)
        return false;
    std::vector<VARIANT> placed;
    // Only strings made here are freed afterwards; a whole VARIANT passed through stays its owner's.
    auto freeMadeStrings = [&] {
        // Index i matches in both lists because arguments are placed from the front without gaps.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (arguments[i].makesString())
                VariantClear(&placed[i]);
        }
    };
    for (const AutomationArgument& argument : arguments) {
        // Comes before the count check, so 255 arguments followed by a closing VT_EMPTY are still
        // accepted.
        if (argument.type() == VT_EMPTY)
            break;
        VARIANT value;
        // A refused argument is not in placed, so only the strings of those before it are freed.
        if (placed.size() == maximumArguments || !argument.placeInto(value)) {
            freeMadeStrings();
            return false;
        }
        placed.push_back(value);
    }
    // Done only once every argument is placed, so a refused call keeps the earlier result.
    resetResult();
    DISPPARAMS parameters{placed.empty() ? nullptr : placed.data(), nullptr, static_cast<UINT>(placed.size()), 0};
    const HRESULT status = dispatchPointer->Invoke(dispatchId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                   &parameters, &methodResult, nullptr, nullptr);
    freeMadeStrings();
    return SUCCEEDED(status);
}

bool AutomationRef::invokeNoArgs()
{
    if (dispatchPointer == nullptr)
        return false;
    // No result is requested below, so result() is VT_EMPTY afterwards rather than the value of an
    // earlier invoke.
    resetResult();
    DISPPARAMS noArguments{};
    return SUCCEEDED(dispatchPointer->Invoke(dispatchId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments,
                                             nullptr, nullptr, nullptr));
}

void AutomationRef::release()
{
    releaseHeld();
}
