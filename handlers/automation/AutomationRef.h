#pragma once
// A reference to one member (a property or a method) of one automation object, made by getProperty or
// getMethod. It lives for at most one call of a function's code: a collecting function hands it to its
// AppFunction, a scoped one releases and deletes it itself (ScopedAutomationRef).

#include "core/HeldReference.h"
#include "handlers/automation/AutomationArgument.h"
#include "handlers/automation/AutomationHolder.h"

#include <initializer_list>
#include <span>

class AutomationRef final : public AutomationHolder, public HeldReference {
public:
    AutomationRef(DispatchRegistry& registry, IDispatch* dispatch, DISPID dispid, const OLECHAR* name);
    // Does not release the held pointer (release() does); frees what the last call returned.
    ~AutomationRef() override;

    // Reads the property afresh by name. On any failure the value is VT_EMPTY with every byte 0, so a
    // failed read gives the number 0 through any member.
    VARIANT getValue() const;
    // Writes the property; false, with no call made, when the value is refused or its string cannot be
    // made, and false when the write fails.
    bool putValue(const AutomationArgument& value);
    // Calls the method with the arguments in list order: the first listed argument is rgvarg[0], which
    // binds to the method's last parameter. An argument of type VT_EMPTY closes the list. False, with no
    // call made, when an argument is refused, a string cannot be made or more than 255 are given; false
    // when the call fails.
    bool invoke(std::initializer_list<AutomationArgument> arguments);
    bool invoke(std::span<const AutomationArgument> arguments);
    // Calls the method with no arguments and asks for no result.
    bool invokeNoArgs();
    // The value the last invoke returned.
    const VARIANT& result() const { return methodResult; }

    // Gives the pointer back through the registry (at most one Release per registered pointer).
    void release() override;

private:
    // Frees what the previous call returned and starts the result from zero bytes.
    void resetResult();

    VARIANT methodResult{};
};
