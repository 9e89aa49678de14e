#pragma once
// A failed remote call, raised to the caller as the runtime does on Windows; status() is the
// Windows status code of the failure.

#include "platform/rpc/Status.h"

#include <stdexcept>

namespace platform {

class RpcException : public std::runtime_error {
public:
    explicit RpcException(RPC_STATUS status);

    RPC_STATUS status() const noexcept { return status_; }

private:
    RPC_STATUS status_;
};

}
