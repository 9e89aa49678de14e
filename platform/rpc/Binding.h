#pragma once
// String bindings and binding handles of the local RPC runtime. Only the local protocol sequence
// "ncalrpc" is served; any other gives the status Windows gives for it.

#include "platform/rpc/Status.h"
#include "platform/rpc/StringBinding.h"

#include <optional>

using RPC_CSTR = unsigned char*;
ORBI_DECLARE_HANDLE(RPC_BINDING_HANDLE);

extern "C" {
// Builds "uuid@protseq:address[endpoint,options]" from the parts given (null parts are empty) and
// hands it out in *stringBinding, to be released with RpcStringFreeA; a null stringBinding only
// composes. Never fails.
RPC_STATUS RpcStringBindingComposeA(RPC_CSTR objUuid, RPC_CSTR protSeq, RPC_CSTR networkAddr, RPC_CSTR endpoint,
                                    RPC_CSTR options, RPC_CSTR* stringBinding);

// Makes a binding handle, released with RpcBindingFree. Fails with RPC_S_INVALID_STRING_BINDING for
// text that is not a binding, RPC_S_INVALID_STRING_UUID for a bad object UUID,
// RPC_S_PROTSEQ_NOT_SUPPORTED for another "nca..." protocol sequence, RPC_S_INVALID_RPC_PROTSEQ for
// anything else, RPC_S_INVALID_ARG for a null output; *binding is then null.
RPC_STATUS RpcBindingFromStringBindingA(RPC_CSTR stringBinding, RPC_BINDING_HANDLE* binding);

// Releases a string from RpcStringBindingComposeA and nulls the pointer; a null string is ignored,
// a string the runtime did not hand out gives RPC_S_INVALID_ARG and is left alone.
RPC_STATUS RpcStringFreeA(RPC_CSTR* string);

// Releases a binding handle and nulls it; RPC_S_INVALID_BINDING for a handle that is not live.
RPC_STATUS RpcBindingFree(RPC_BINDING_HANDLE* binding);
}

namespace platform {
// What a live binding handle points at; null for a handle that is not live.
std::optional<StringBinding> rpcBindingTarget(RPC_BINDING_HANDLE binding);
}
