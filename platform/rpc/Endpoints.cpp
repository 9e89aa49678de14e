/*
 * Lets clients call operations registered in the same process. rpcCall resolves the handle to its
 * string binding, finds the operation table by the endpoint named there and runs the chosen
 * operation on the calling thread. The binding table and the endpoint table are each locked only
 * for their own lookup, and neither lock is held during the operation. A failed lookup or a
 * failing operation reaches the caller as an RpcException.
 */
#include "platform/rpc/Endpoints.h"

#include "platform/desktop/Desktop.h"
#include "platform/rpc/RpcException.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

detail::EndpointTable& endpoints()
{
    return detail::Desktop::current().endpoints;
}

// Held outside the table's lock while the operation runs, so an operation may itself register,
// unregister or call.
std::shared_ptr<const RpcOperationTable> operationsFor(std::string_view endpoint, const RpcInterfaceId& interfaceId)
{
    auto& table = endpoints();
    std::lock_guard lock(table.lock);
    // The first match in registration order wins. The returned shared_ptr keeps the operations
    // alive if another thread unregisters the interface during the call.
    for (const auto& entry : table.interfaces)
        if (entry.endpoint == endpoint && entry.interfaceId.servesRequestFor(interfaceId))
            return entry.operations;
    return nullptr;
}

}

RPC_STATUS rpcRegisterInterface(std::string_view endpoint, const RpcInterfaceId& interfaceId,
                                RpcOperationTable operations)
{
    if (endpoint.empty())
        return RPC_S_INVALID_ENDPOINT_FORMAT;
    if (!isUuidText(interfaceId.uuid))
        return RPC_S_INVALID_STRING_UUID;
    auto& table = endpoints();
    std::lock_guard lock(table.lock);
    // The search and the insertion share one lock, so two threads cannot both register the same
    // interface.
    for (const auto& entry : table.interfaces)
        if (entry.endpoint == endpoint && entry.interfaceId.isSameInterface(interfaceId))
            return RPC_S_ALREADY_REGISTERED;
    // The operations become const here because running calls read them without the lock.
    table.interfaces.push_back(
        {std::string(endpoint), interfaceId, std::make_shared<const RpcOperationTable>(std::move(operations))});
    return RPC_S_OK;
}

RPC_STATUS rpcUnregisterInterface(std::string_view endpoint, const RpcInterfaceId& interfaceId)
{
    auto& table = endpoints();
    std::lock_guard lock(table.lock);
    // The minor version must match as well, which registration does not ask. With 1.2 registered,
    // registering 1.3 is refused, and unregistering 1.3 removes nothing and gives
    // RPC_S_UNKNOWN_IF.
    auto removed = std::erase_if(table.interfaces, [&](const detail::EndpointTable::RegisteredInterface& entry) {
        return entry.endpoint == endpoint && entry.interfaceId.isSameInterface(interfaceId) &&
               entry.interfaceId.minorVersion == interfaceId.minorVersion;
    });
    return removed ? RPC_S_OK : RPC_S_UNKNOWN_IF;
}

RpcBuffer rpcCall(RPC_BINDING_HANDLE binding, const RpcInterfaceId& interfaceId, unsigned operation,
                  RpcBuffer arguments)
{
    auto target = rpcBindingTarget(binding);
    if (!target)
        throw RpcException(RPC_S_INVALID_BINDING);
    auto operations = operationsFor(target->endpoint, interfaceId);
    if (!operations)
        throw RpcException(RPC_S_SERVER_UNAVAILABLE);
    auto served = operations->find(operation);
    // An empty std::function counts as not served; calling it would throw and be reported as
    // RPC_S_CALL_FAILED instead.
    if (served == operations->end() || !served->second)
        throw RpcException(RPC_S_PROCNUM_OUT_OF_RANGE);
    try {
        return served->second(arguments);
    } catch (const RpcException&) {
        // Must stand before the catch-all, which would replace the operation's own status.
        throw;
    } catch (...) {
        throw RpcException(RPC_S_CALL_FAILED);
    }
}

}
