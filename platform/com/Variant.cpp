/*
 * Resets tagged values: VariantInit only sets the tag, for memory with nothing to free, while
 * VariantClear first gives back what the tag says is owned.
 */
#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"

void VariantInit(VARIANT* value)
{
    if (value != nullptr)
        value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    const VARTYPE base = value->vt & ~VT_BYREF;
    // A plain VT_VARIANT is refused because a nested value can only be held by reference.
    if (base > VT_UNKNOWN || (base == VT_VARIANT && (value->vt & VT_BYREF) == 0))
        return DISP_E_BADVARTYPE;
    // By-reference values point at data owned elsewhere, so only their tag is reset.
    if ((value->vt & VT_BYREF) == 0) {
        if (value->vt == VT_BSTR)
            SysFreeString(value->bstrVal);
        else if (value->vt == VT_DISPATCH && value->pdispVal != nullptr)
            value->pdispVal->Release();
        else if (value->vt == VT_UNKNOWN && value->punkVal != nullptr)
            value->punkVal->Release();
    }
    value->vt = VT_EMPTY;
    return S_OK;
}
