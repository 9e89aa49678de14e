#pragma once
// Client stub for the driver's local RPC interface 59147ae0-7eae-11d3-b7f8-0800690f904a v1.0. Only
// operation 1 is ever called; the interface has five.

#include "platform/rpc/Binding.h"
#include "platform/rpc/RpcInterfaceId.h"

#include <cstdint>

extern const platform::RpcInterfaceId driverRpcInterface;

// Operation 1: one [out] 32-bit integer. Raises platform::RpcException when the call fails, and
// with RPC_X_NULL_REF_POINTER for a null `answer`, like a generated stub.
void queryDriverPresence(RPC_BINDING_HANDLE binding, std::int32_t* answer);
