#pragma once
// The string bindings handed out and the live binding handles. Internal to the platform layer; any
// thread may bind, so the table holds a lock.

#include "platform/rpc/Binding.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

namespace platform::detail {

struct BindingTable {
    BindingTable() = default;
    BindingTable(const BindingTable&) = delete;
    BindingTable& operator=(const BindingTable&) = delete;
    // Strings nobody freed go with the desktop; freeing one later is refused, as for any string the
    // runtime does not know.
    ~BindingTable();

    std::mutex lock;
    std::set<RPC_CSTR> liveStrings;
    std::map<std::uintptr_t, StringBinding> liveBindings;
    std::uintptr_t lastBindingId = 0;
};

}  // namespace platform::detail
