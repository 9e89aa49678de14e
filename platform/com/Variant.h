#pragma once
// The self-describing value of the automation layer: a type tag and one value member. VARIANTARG is
// the same record used as an argument.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

class IDispatch;

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using SCODE = std::int32_t;
using DATE = double;

// Currency: a 64-bit integer scaled by 10000.
struct CY {
    std::int64_t int64;
};

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_BYREF = 0x4000,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        std::int16_t iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IDispatch* pdispVal;
        SCODE scode;
        VARIANT_BOOL boolVal;
        IUnknown* punkVal;
        std::int16_t* piVal;
        LONG* plVal;
        float* pfltVal;
        double* pdblVal;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IDispatch** ppdispVal;
        SCODE* pscode;
        VARIANT_BOOL* pboolVal;
        VARIANT* pvarVal;
        IUnknown** ppunkVal;
        void* byref;
    };
};
using VARIANTARG = VARIANT;

// Sets the type to VT_EMPTY.
void VariantInit(VARIANT* value);
// Frees what the value owns (a string, an interface reference) and sets the type to VT_EMPTY.
// DISP_E_BADVARTYPE for a tag that names no known type; the value is then left as it is.
HRESULT VariantClear(VARIANT* value);
