/*
 * Sends operation 1 without arguments through rpcCall and stores the 32-bit integer from the reply
 * in the caller's variable.
 */
#include "device/DriverRpcStub.h"

#include "platform/rpc/Endpoints.h"
#include "platform/rpc/RpcException.h"

const platform::RpcInterfaceId driverRpcInterface{"59147ae0-7eae-11d3-b7f8-0800690f904a", 1, 0};

void queryDriverPresence(RPC_BINDING_HANDLE binding, std::int32_t* answer)
{
    // Checked first, so a null pointer raises before anything is sent.
    if (!answer)
        throw platform::RpcException(RPC_X_NULL_REF_POINTER);
    platform::RpcBuffer results = platform::rpcCall(binding, driverRpcInterface, 1, {});
    *answer = results.takeInt32();
}
