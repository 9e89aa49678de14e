#pragma once
// Asks the driver's RPC service whether it answers. The binding is made on the first check and kept
// for the life of this object.

#include "platform/rpc/Binding.h"

class DriverPresenceCheck {
public:
    DriverPresenceCheck() = default;
    DriverPresenceCheck(const DriverPresenceCheck&) = delete;
    DriverPresenceCheck& operator=(const DriverPresenceCheck&) = delete;
    ~DriverPresenceCheck();

    // 0 when the service answered; the RPC status when the binding cannot be made; 5 when the call
    // failed, whatever it raised.
    RPC_STATUS run();

private:
    RPC_CSTR stringBinding_ = nullptr;
    RPC_BINDING_HANDLE binding_ = nullptr;
};
