#pragma once
// Storage behind FindResourceA: every registered resource of every module. A resource handle is its
// position in the table plus one, so it stays valid for the life of the desktop and fits in 32 bits.
// Registration happens at start-up on the UI thread, like every lookup.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"

namespace platform::resources {

// A type or name as the table compares it: an id, or an upper-cased string.
struct ResourceKey {
    bool numeric = false;
    WORD id = 0;
    std::string text;

    // Null for a null pointer or id 0, which name nothing.
    static bool fromName(LPCSTR name, ResourceKey& key);
    bool operator==(const ResourceKey&) const = default;
};

struct StoredResource {
    HMODULE module;
    ResourceKey type;
    ResourceKey name;
    const void* data;
    DWORD size;
};

class ResourceTable {
public:
    static ResourceTable& instance();

    void add(HMODULE module, const ResourceEntry& entry);
    // 0 when there is no such resource.
    std::size_t find(HMODULE module, LPCSTR name, LPCSTR type) const;
    // Null for a handle the table never gave.
    const StoredResource* resource(std::size_t handle) const;

private:
    std::vector<StoredResource> resources_;
};

// The module a null module handle stands for: the program.
HMODULE programModule();

}  // namespace platform::resources
