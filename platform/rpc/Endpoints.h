#pragma once
// The in-process endpoint table: a server registers an interface at a named endpoint with its
// operations, and clients call them through a binding handle. A call runs the operation
// synchronously on the caller's thread, with the arguments and results marshalled in RpcBuffers.

#include "platform/rpc/Binding.h"
#include "platform/rpc/RpcBuffer.h"
#include "platform/rpc/RpcInterfaceId.h"

#include <functional>
#include <map>
#include <string_view>

namespace platform {

// Takes the call's arguments and returns its results. It may raise RpcException to fail the call
// with that status; any other exception fails the call with RPC_S_CALL_FAILED.
using RpcOperation = std::function<RpcBuffer(RpcBuffer& arguments)>;
// Operations by number; a number missing from the table is not served.
using RpcOperationTable = std::map<unsigned, RpcOperation>;

// RPC_S_OK; RPC_S_INVALID_ENDPOINT_FORMAT for an empty endpoint, RPC_S_INVALID_STRING_UUID for a
// bad interface UUID, RPC_S_ALREADY_REGISTERED when the endpoint already has that UUID and major
// version.
RPC_STATUS rpcRegisterInterface(std::string_view endpoint, const RpcInterfaceId& interfaceId,
                                RpcOperationTable operations);

// RPC_S_OK; RPC_S_UNKNOWN_IF when the endpoint does not have exactly that interface and version.
RPC_STATUS rpcUnregisterInterface(std::string_view endpoint, const RpcInterfaceId& interfaceId);

// Calls one operation. Raises RpcException with RPC_S_INVALID_BINDING for a handle that is not
// live, RPC_S_SERVER_UNAVAILABLE when no endpoint answers or it does not serve the interface,
// RPC_S_PROCNUM_OUT_OF_RANGE for an operation it does not serve, or the operation's own failure.
RpcBuffer rpcCall(RPC_BINDING_HANDLE binding, const RpcInterfaceId& interfaceId, unsigned operation,
                  RpcBuffer arguments);

}
