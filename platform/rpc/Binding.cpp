#include "platform/rpc/Binding.h"

#include "platform/rpc/RpcInterfaceId.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace {

std::mutex tablesMutex;
std::set<RPC_CSTR> liveStrings;
std::map<std::uintptr_t, platform::StringBinding> liveBindings;
std::uintptr_t lastBindingId = 0;

std::string partText(RPC_CSTR part)
{
    return part ? std::string(reinterpret_cast<const char*>(part)) : std::string();
}

RPC_STATUS checkProtocolSequence(const std::string& protocolSequence)
{
    if (protocolSequence == "ncalrpc")
        return RPC_S_OK;
    return protocolSequence.starts_with("nca") ? RPC_S_PROTSEQ_NOT_SUPPORTED : RPC_S_INVALID_RPC_PROTSEQ;
}

}

extern "C" RPC_STATUS RpcStringBindingComposeA(RPC_CSTR objUuid, RPC_CSTR protSeq, RPC_CSTR networkAddr,
    RPC_CSTR endpoint, RPC_CSTR options, RPC_CSTR* stringBinding)
{
    if (!stringBinding)
        return RPC_S_OK;
    std::string text = platform::composeStringBinding(
        { partText(objUuid), partText(protSeq), partText(networkAddr), partText(endpoint), partText(options) });
    auto copy = new unsigned char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    std::lock_guard lock(tablesMutex);
    liveStrings.insert(copy);
    *stringBinding = copy;
    return RPC_S_OK;
}

extern "C" RPC_STATUS RpcBindingFromStringBindingA(RPC_CSTR stringBinding, RPC_BINDING_HANDLE* binding)
{
    if (!binding)
        return RPC_S_INVALID_ARG;
    *binding = nullptr;
    if (!stringBinding)
        return RPC_S_INVALID_STRING_BINDING;
    auto parsed = platform::parseStringBinding(reinterpret_cast<const char*>(stringBinding));
    if (!parsed)
        return RPC_S_INVALID_STRING_BINDING;
    if (!parsed->objectUuid.empty() && !platform::isUuidText(parsed->objectUuid))
        return RPC_S_INVALID_STRING_UUID;
    if (RPC_STATUS status = checkProtocolSequence(parsed->protocolSequence); status != RPC_S_OK)
        return status;
    std::lock_guard lock(tablesMutex);
    std::uintptr_t id = ++lastBindingId;
    liveBindings.emplace(id, std::move(*parsed));
    *binding = reinterpret_cast<RPC_BINDING_HANDLE>(id);
    return RPC_S_OK;
}

extern "C" RPC_STATUS RpcStringFreeA(RPC_CSTR* string)
{
    if (!string || !*string)
        return RPC_S_OK;
    {
        std::lock_guard lock(tablesMutex);
        if (liveStrings.erase(*string) == 0)
            return RPC_S_INVALID_ARG;
    }
    delete[] *string;
    *string = nullptr;
    return RPC_S_OK;
}

extern "C" RPC_STATUS RpcBindingFree(RPC_BINDING_HANDLE* binding)
{
    if (!binding)
        return RPC_S_INVALID_BINDING;
    std::lock_guard lock(tablesMutex);
    if (liveBindings.erase(reinterpret_cast<std::uintptr_t>(*binding)) == 0)
        return RPC_S_INVALID_BINDING;
    *binding = nullptr;
    return RPC_S_OK;
}

namespace platform {

std::optional<StringBinding> rpcBindingTarget(RPC_BINDING_HANDLE binding)
{
    std::lock_guard lock(tablesMutex);
    auto found = liveBindings.find(reinterpret_cast<std::uintptr_t>(binding));
    if (found == liveBindings.end())
        return std::nullopt;
    return found->second;
}

}
