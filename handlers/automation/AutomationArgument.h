#pragma once
// One typed value for a call or a property write: a VARTYPE and the value in the form that type takes.
//
// Accepted: VT_I2 (low 16 bits of an integer), VT_I4, VT_CY (64-bit currency), VT_ERROR and VT_BOOL
// (integers; any non-zero gives VARIANT_TRUE); VT_R4, VT_R8 and VT_DATE (reals); VT_BSTR (a
// zero-terminated wide string, copied into a new BSTR); VT_DISPATCH and VT_UNKNOWN (interface
// pointers); VT_VARIANT (a whole VARIANT passed as it is); VT_BYREF with any of VT_I2 to VT_UNKNOWN (a
// pointer; for VT_BYREF | VT_BOOL the pointed-to 32-bit value is set to 0 first). Any other type, or a
// value of the wrong kind for its type, is refused.

#include "platform/com/Dispatch.h"

#include <cstdint>

class AutomationArgument {
public:
    AutomationArgument(VARTYPE type, int integer);
    AutomationArgument(VARTYPE type, std::int64_t integer);
    AutomationArgument(VARTYPE type, double real);
    AutomationArgument(VARTYPE type, const OLECHAR* text);
    AutomationArgument(VARTYPE type, void* pointer);
    explicit AutomationArgument(const VARIANT& whole);

    VARTYPE type() const { return valueType; }

    // Fills `out` with the value as the call passes it. False, with `out` left VT_EMPTY, for a refused
    // type or when the string cannot be made; a string that was made belongs to `out`.
    bool placeInto(VARIANT& out) const;
    // True when placeInto makes a string that the caller must free.
    bool makesString() const { return valueType == VT_BSTR; }

private:
    enum class Kind { Integer, Real, Text, Pointer, Whole };

    Kind expectedKind() const;

    VARTYPE valueType;
    Kind kind;
    std::int64_t integer = 0;
    double real = 0.0;
    const OLECHAR* text = nullptr;
    void* pointer = nullptr;
    VARIANT whole{};
};
