#pragma once
// The interfaces registered at in-process endpoints. Internal to the platform layer; any thread may
// register or call, so the table holds a lock.

#include "platform/rpc/Endpoints.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::detail {

struct EndpointTable {
    struct RegisteredInterface {
        std::string endpoint;
        RpcInterfaceId interfaceId;
        std::shared_ptr<const RpcOperationTable> operations;
    };

    std::mutex lock;
    std::vector<RegisteredInterface> interfaces;
};

}  // namespace platform::detail
