#pragma once
// The root interface of every automation object: interface lookup and reference counting. An object
// stays usable while any reference handed out by QueryInterface or AddRef is not yet released.

#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
