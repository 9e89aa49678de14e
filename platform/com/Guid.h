/*
 * Defines the 16-byte identifier and compares two of them byte for byte, with operator== going
 * through the same comparison.
 */
#pragma once
// Globally unique identifiers naming interfaces (IID) and classes (CLSID).

#include "platform/Types.h"

#include <cstring>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline bool IsEqualGUID(REFGUID first, REFGUID second)
{
    // The fields take 4 + 2 + 2 + 8 bytes and leave no padding, so the comparison sees only value
    // bytes. A new field that brought padding could make equal identifiers differ.
    return std::memcmp(&first, &second, sizeof(GUID)) == 0;
}

inline bool operator==(const GUID& first, const GUID& second)
{
    return IsEqualGUID(first, second);
}
