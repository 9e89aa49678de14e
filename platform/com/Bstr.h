#pragma once
// Length-prefixed UTF-16 strings of the automation layer. A BSTR points at the first character; the
// length in bytes sits in the four bytes before it, and a terminator follows the last character.

#include "platform/Types.h"

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

// Copies a zero-terminated string; null for a null source or when memory runs out.
BSTR SysAllocString(const OLECHAR* source);
// Frees a string made by SysAllocString; null is ignored.
void SysFreeString(BSTR text);
// Number of characters, without the terminator; 0 for null.
UINT SysStringLen(BSTR text);

namespace platform {
// Makes an allocation fail so that callers' out-of-memory paths can be exercised: after `successes`
// further allocations succeed, the next one returns null (once).
void failStringAllocation(int successes = 0);
// Strings made and not yet freed, so a test can see that nothing leaked.
long liveStringCount();
}
