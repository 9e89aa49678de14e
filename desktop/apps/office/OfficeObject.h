#pragma once
// One automation object of a stand-in Office application. Members are added by the application that
// composes its object model. Every write and every call the object carries out is written to the
// trace as
//     put <application> <member path> = <value>
//     call <application> <member path>(<arguments, first parameter first>)
// with the member path written from the application object, e.g. "put excel ActiveWindow.Zoom = 103".
// Reads are not traced: they change nothing.

#include "desktop/Trace.h"
#include "platform/com/DispatchObject.h"

#include <string>

namespace desktop {

class OfficeObject : public platform::DispatchObject {
public:
    // `path` is the object's place in the model ("ActiveWindow.ActivePane"); empty for the application.
    OfficeObject(Trace& trace, std::string application, std::string path);

    using DispatchObject::addMethod;
    using DispatchObject::addProperty;

    const std::string& path() const { return objectPath; }

    HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    // How a value appears in the trace: numbers as numbers, strings quoted, booleans True/False.
    static std::string describe(const VARIANT& value);
    // A number as the trace writes it: 103, 87.5.
    static std::string describeNumber(double number);
    // The number given for an optional positional parameter, `missing` when it was left out; none when
    // what was given is not a number.
    static std::optional<double> optionalNumber(const DISPPARAMS& arguments, UINT position, double missing);
    // Reads a value that a property takes only within [lowest, highest], as the real program's property
    // does: S_OK with `number` set, DISP_E_TYPEMISMATCH for what is no number, and DISP_E_EXCEPTION, the
    // automation error the program raises, for a number out of range.
    static HRESULT numberInRange(const VARIANT& value, double lowest, double highest, double& number);

private:
    std::string memberPath(DISPID member) const;

    Trace& trace;
    std::string application;
    std::string objectPath;
};

}
