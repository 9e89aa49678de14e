/*
 * Carries out automation calls through DispatchObject and records the successful writes and method
 * calls in the trace. Invoke runs the base call first and then builds the trace line from the same
 * parameters, with memberPath for the target and describe for the values. The static helpers turn
 * variants into checked numbers for the applications' callbacks, and describeNumber gives numbers
 * one form in trace and state texts.
 */
#include "desktop/apps/office/OfficeObject.h"

#include "platform/com/WideText.h"

#include <sstream>

namespace desktop {

OfficeObject::OfficeObject(Trace& trace, std::string application, std::string path)
    : trace(trace), application(std::move(application)), objectPath(std::move(path))
{}

HRESULT OfficeObject::Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                             VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    const HRESULT status =
        DispatchObject::Invoke(member, iid, locale, flags, parameters, result, exception, argumentError);
    // A call that failed leaves no line in the trace.
    if (FAILED(status) || parameters == nullptr)
        return status;
    if ((flags & DISPATCH_PROPERTYPUT) != 0) {
        // In a property put the new value is rgvarg[0], since automation stores arguments in
        // reverse order.
        trace.write("put " + application + " " + memberPath(member) + " = " + describe(parameters->rgvarg[0]));
    } else if ((flags & DISPATCH_METHOD) != 0) {
        std::string arguments;
        for (UINT position = 0; position < parameters->cArgs; ++position) {
            if (position > 0)
                arguments += ", ";
            arguments += describe(*positionalArgument(*parameters, position));
        }
        trace.write("call " + application + " " + memberPath(member) + "(" + arguments + ")");
    }
    return status;
}

std::optional<double> OfficeObject::optionalNumber(const DISPPARAMS& arguments, UINT position, double missing)
{
    const VARIANT* argument = positionalArgument(arguments, position);
    // An empty variant counts as left out, while a value of the wrong type goes on to numberOf and
    // yields no number.
    if (argument == nullptr || argument->vt == VT_EMPTY)
        return missing;
    return numberOf(*argument);
}

HRESULT OfficeObject::numberInRange(const VARIANT& value, double lowest, double highest, double& number)
{
    const std::optional<double> given = numberOf(value);
    if (!given)
        return DISP_E_TYPEMISMATCH;
    if (*given < lowest || *given > highest)
        return DISP_E_EXCEPTION;
    // Written only after both checks, so a caller that passes its own field keeps the old value on
    // a refusal.
    number = *given;
    return S_OK;
}

std::string OfficeObject::memberPath(DISPID member) const
{
    const std::string name = platform::toUtf8(memberName(member));
    return objectPath.empty() ? name : objectPath + "." + name;
}

std::string OfficeObject::describe(const VARIANT& value)
{
    if ((value.vt & VT_BYREF) != 0) {
        if (value.byref == nullptr)
            return "null";
        if (value.vt == (VT_BYREF | VT_VARIANT))
            return describe(*value.pvarVal);
    }
    if (value.vt == VT_BSTR)
        return "\"" + platform::toUtf8(value.bstrVal == nullptr ? u"" : value.bstrVal) + "\"";
    if (value.vt == VT_BOOL)
        return value.boolVal != VARIANT_FALSE ? "True" : "False";
    if (value.vt == VT_EMPTY)
        return "Empty";
    if (const auto number = numberOf(value))
        return describeNumber(*number);
    return "<type " + std::to_string(value.vt) + ">";
}

std::string OfficeObject::describeNumber(double number)
{
    std::ostringstream text;
    // The stream's default of six digits would turn 1234567 into 1.23457e+06; fifteen keep it
    // whole, and 87.5 still prints without trailing zeros.
    text.precision(15);
    text << number;
    return text.str();
}

}
