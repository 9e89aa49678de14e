/*
 * Carries one typed value from its constructor into a VARIANT. The chosen constructor overload
 * fixes the kind, while the VARTYPE is stored unchecked; placeInto later compares the two and
 * refuses a mismatch. Text and pointers are kept as given, so what they point to must outlive the
 * last placeInto call.
 */
#include "handlers/automation/AutomationArgument.h"

#include <cstring>

// The literal's C++ type picks the overload: {VT_R8, 1} lands here as Integer and is refused
// later, whereas {VT_R8, 1.0} is accepted.
AutomationArgument::AutomationArgument(VARTYPE type, int value) : valueType(type), kind(Kind::Integer), integer(value)
{}

AutomationArgument::AutomationArgument(VARTYPE type, std::int64_t value)
    : valueType(type), kind(Kind::Integer), integer(value)
{}

AutomationArgument::AutomationArgument(VARTYPE type, double value) : valueType(type), kind(Kind::Real), real(value) {}

AutomationArgument::AutomationArgument(VARTYPE type, const OLECHAR* value)
    : valueType(type), kind(Kind::Text), text(value)
{}

AutomationArgument::AutomationArgument(VARTYPE type, void* value) : valueType(type), kind(Kind::Pointer), pointer(value)
{}

AutomationArgument::AutomationArgument(const VARIANT& value) : valueType(VT_VARIANT), kind(Kind::Whole), whole(value) {}

AutomationArgument::Kind AutomationArgument::expectedKind() const
{
    // Tested first because a by-reference type takes an address whatever its base, so VT_BYREF |
    // VT_R8 needs a pointer, not a real.
    if ((valueType & VT_BYREF) != 0)
        return Kind::Pointer;
    switch (valueType) {
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        return Kind::Real;
    case VT_BSTR:
        return Kind::Text;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return Kind::Pointer;
    case VT_VARIANT:
        return Kind::Whole;
    default:
        return Kind::Integer;
    }
}

static bool isAccepted(VARTYPE type)
{
    // Other flag bits stay in the base: VT_BYREF | VT_ARRAY | VT_I4 leaves 0x2003, above
    // VT_UNKNOWN (13), and is refused.
    const VARTYPE base = type & ~VT_BYREF;
    if ((type & VT_BYREF) != 0)
        return type == (VT_BYREF | base) && base >= VT_I2 && base <= VT_UNKNOWN;
    return type >= VT_I2 && type <= VT_UNKNOWN;
}

bool AutomationArgument::placeInto(VARIANT& out) const
{
    std::memset(&out, 0, sizeof out);
    if (!isAccepted(valueType) || kind != expectedKind())
        return false;
    if (valueType == VT_VARIANT) {
        // A plain struct copy: a string or interface inside is shared with the source, without a
        // new reference.
        out = whole;
        return true;
    }
    if ((valueType & VT_BYREF) != 0) {
        // The callee writes a 16-bit VARIANT_BOOL into a 32-bit slot; clear it so no stale bits remain.
        if (valueType == (VT_BYREF | VT_BOOL) && pointer != nullptr)
            *static_cast<std::int32_t*>(pointer) = 0;
        out.byref = pointer;
    } else {
        switch (valueType) {
        case VT_I2:
            // Keeps the low 16 bits, so 40000 becomes -25536.
            out.iVal = static_cast<std::int16_t>(integer);
            break;
        case VT_I4:
            out.lVal = static_cast<LONG>(integer);
            break;
        case VT_R4:
            out.fltVal = static_cast<float>(real);
            break;
        case VT_R8:
            out.dblVal = real;
            break;
        case VT_CY:
            // Currency counts ten-thousandths, and no scaling happens here: 12.5 must arrive as
            // 125000.
            out.cyVal.int64 = integer;
            break;
        case VT_DATE:
            out.date = real;
            break;
        case VT_BSTR:
            out.bstrVal = SysAllocString(text);
            // Null text also ends here, since SysAllocString returns null for it.
            if (out.bstrVal == nullptr)
                return false;
            break;
        case VT_DISPATCH:
            // No AddRef is made, so the VARIANT only borrows the pointer.
            out.pdispVal = static_cast<IDispatch*>(pointer);
            break;
        case VT_ERROR:
            out.scode = static_cast<SCODE>(integer);
            break;
        case VT_BOOL:
            out.boolVal = integer != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_UNKNOWN:
            out.punkVal = static_cast<IUnknown*>(pointer);
            break;
        }
    }
    // Set last, so the failure above still leaves VT_EMPTY.
    out.vt = valueType;
    return true;
}
