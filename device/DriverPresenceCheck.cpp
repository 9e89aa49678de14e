/*
 * Composes a local RPC binding from fixed text, then makes one call through it and turns the
 * outcome into a status code. Each run drops the earlier handle and string and builds both again,
 * and the destructor releases the last pair.
 */
#include "device/DriverPresenceCheck.h"

#include "device/DriverRpcStub.h"

#include <cstdint>

namespace {

constexpr RPC_STATUS callFailed = 5;

RPC_CSTR rpcText(const char* text)
{
    return reinterpret_cast<RPC_CSTR>(const_cast<char*>(text));
}

}

DriverPresenceCheck::~DriverPresenceCheck()
{
    RpcBindingFree(&binding_);
    RpcStringFreeA(&stringBinding_);
}

RPC_STATUS DriverPresenceCheck::run()
{
    RpcBindingFree(&binding_);
    RpcStringFreeA(&stringBinding_);
    RPC_STATUS status = RpcStringBindingComposeA(nullptr, rpcText("ncalrpc"), rpcText(""),
                                                 rpcText("Pelvane3DController"), nullptr, &stringBinding_);
    if (status != RPC_S_OK)
        return status;
    status = RpcBindingFromStringBindingA(stringBinding_, &binding_);
    if (status != RPC_S_OK)
        return status;
    // Receives the reply only because the call needs somewhere to put it; the value is dropped,
    // and returning without an exception is what counts as presence.
    std::int32_t answer = 0;
    try {
        queryDriverPresence(binding_, &answer);
    } catch (...) {
        return callFailed;
    }
    return RPC_S_OK;
}
