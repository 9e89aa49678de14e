#pragma once
// The running-object table and the class registrations behind it. An application that runs enters its
// application object under its class; clients find the class by ProgID and ask for the running object.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

#include <string_view>

#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

// The class registered for a ProgID (compared without regard to case). CO_E_CLASSSTRING when none is.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
// A new reference to the object running under the class; MK_E_UNAVAILABLE when none runs.
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);
// Enters a running object. A strong entry holds a reference until it is revoked; a weak one does not.
HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration);
// Removes an entry made by RegisterActiveObject; E_INVALIDARG for an unknown registration.
HRESULT RevokeActiveObject(DWORD registration, void* reserved);

namespace platform {
// Installs a class under a ProgID, replacing an earlier class of the same ProgID.
void registerProgId(std::u16string_view progId, const CLSID& clsid);
}
