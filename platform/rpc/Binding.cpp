/*
 * Composes and parses string bindings and keeps track of what it hands out.
 * RpcStringBindingComposeA and RpcBindingFromStringBindingA record each string or handle in the
 * desktop's BindingTable, and the matching free functions accept only what is recorded there. A
 * binding handle is a counter value rather than a pointer, so a stale one is looked up, not
 * dereferenced. These functions hold the table's lock while they use its contents.
 */
#include "platform/rpc/Binding.h"

#include "platform/desktop/Desktop.h"
#include "platform/rpc/RpcInterfaceId.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace {

platform::detail::BindingTable& bindings()
{
    return platform::detail::Desktop::current().bindings;
}

std::string partText(RPC_CSTR part)
{
    return part ? std::string(reinterpret_cast<const char*>(part)) : std::string();
}

RPC_STATUS checkProtocolSequence(const std::string& protocolSequence)
{
    if (protocolSequence == "ncalrpc")
        return RPC_S_OK;
    // "ncacn_ip_tcp" is reported as not supported, "tcp" as invalid.
    return protocolSequence.starts_with("nca") ? RPC_S_PROTSEQ_NOT_SUPPORTED : RPC_S_INVALID_RPC_PROTSEQ;
}

}

extern "C" RPC_STATUS RpcStringBindingComposeA(RPC_CSTR objUuid, RPC_CSTR protSeq, RPC_CSTR networkAddr,
                                               RPC_CSTR endpoint, RPC_CSTR options, RPC_CSTR* stringBinding)
{
    if (!stringBinding)
        return RPC_S_OK;
    std::string text = platform::composeStringBinding(
        {partText(objUuid), partText(protSeq), partText(networkAddr), partText(endpoint), partText(options)});
    // The extra byte is for the terminating zero, which the copy from c_str() includes.
    auto copy = new unsigned char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    auto& table = bindings();
    std::lock_guard lock(table.lock);
    table.liveStrings.insert(copy);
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
    // The object UUID is optional, so only one that is present is checked. It is judged before the
    // protocol sequence, which decides the status when both are bad.
    if (!parsed->objectUuid.empty() && !platform::isUuidText(parsed->objectUuid))
        return RPC_S_INVALID_STRING_UUID;
    if (RPC_STATUS status = checkProtocolSequence(parsed->protocolSequence); status != RPC_S_OK)
        return status;
    auto& table = bindings();
    std::lock_guard lock(table.lock);
    // Incrementing first makes the first id 1, so a live handle is not null. Ids are not reused
    // after a free, so an old handle does not come to mean a newer binding.
    std::uintptr_t id = ++table.lastBindingId;
    table.liveBindings.emplace(id, std::move(*parsed));
    *binding = reinterpret_cast<RPC_BINDING_HANDLE>(id);
    return RPC_S_OK;
}

extern "C" RPC_STATUS RpcStringFreeA(RPC_CSTR* string)
{
    if (!string || !*string)
        return RPC_S_OK;
    {
        auto& table = bindings();
        std::lock_guard lock(table.lock);
        // Erasing under the lock before deleting means that of two threads freeing the same string
        // only one reaches delete[]; the other gets the error.
        if (table.liveStrings.erase(*string) == 0)
            return RPC_S_INVALID_ARG;
    }
    delete[] * string;
    *string = nullptr;
    return RPC_S_OK;
}

extern "C" RPC_STATUS RpcBindingFree(RPC_BINDING_HANDLE* binding)
{
    if (!binding)
        return RPC_S_INVALID_BINDING;
    auto& table = bindings();
    std::lock_guard lock(table.lock);
    // A null handle is id 0, which is not issued, so it fails here like any unknown handle.
    if (table.liveBindings.erase(reinterpret_cast<std::uintptr_t>(*binding)) == 0)
        return RPC_S_INVALID_BINDING;
    *binding = nullptr;
    return RPC_S_OK;
}

namespace platform {

namespace detail {
// Only the strings need releasing by hand; the map owns its bindings by value.
BindingTable::~BindingTable()
{
    for (RPC_CSTR string : liveStrings)
        delete[] string;
}
}

std::optional<StringBinding> rpcBindingTarget(RPC_BINDING_HANDLE binding)
{
    auto& table = bindings();
    std::lock_guard lock(table.lock);
    auto found = table.liveBindings.find(reinterpret_cast<std::uintptr_t>(binding));
    if (found == table.liveBindings.end())
        return std::nullopt;
    // Returns a copy, so the caller can go on using it after the lock is gone and even after the
    // handle is freed.
    return found->second;
}

}
