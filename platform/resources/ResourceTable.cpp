/*
 * Keeps the registered resources in one vector and serves the Win32 resource calls from it. Types
 * and names become ResourceKeys both at registration and at lookup, so the two sides match
 * whichever form the caller used. FindResourceA turns an entry's position plus one into a handle;
 * LoadResource, SizeofResource and LockResource turn it back into the entry and ignore the module.
 * Entries are replaced in place or appended, because handles depend on their positions.
 */
#include "platform/resources/ResourceTable.h"

#include "platform/desktop/Desktop.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace platform::resources {

// The key may be overwritten even when the result is false, so use it only on success.
bool ResourceKey::fromName(LPCSTR name, ResourceKey& key)
{
    // Must be tested before strlen, since an id is not an address that can be read. A null pointer
    // counts as id 0 and fails here too.
    if (IS_INTRESOURCE(name)) {
        key = ResourceKey{true, LOWORD(reinterpret_cast<std::uintptr_t>(name)), {}};
        return key.id != 0;
    }
    const std::size_t length = std::strlen(name);
    if (length > 1 && name[0] == '#') {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(name + 1, name + length, value);
        // The whole rest of the text must be a number from 1 to 65535. "#123" becomes id 123,
        // while "#12a", "#0" and "#70000" remain string names.
        if (error == std::errc() && end == name + length && value > 0 && value <= 0xFFFF) {
            key = ResourceKey{true, static_cast<WORD>(value), {}};
            return true;
        }
    }
    key = ResourceKey{false, 0, std::string(name, length)};
    // Upper-casing here lets the plain == of ResourceKey ignore case. The parameter is unsigned
    // because toupper is undefined for negative character values.
    std::transform(key.text.begin(), key.text.end(), key.text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return !key.text.empty();
}

ResourceTable& ResourceTable::instance()
{
    return platform::detail::Desktop::current().resources;
}

void ResourceTable::add(HMODULE module, const ResourceEntry& entry)
{
    StoredResource stored{module, {}, {}, entry.data, entry.size};
    if (!ResourceKey::fromName(entry.type, stored.type) || !ResourceKey::fromName(entry.name, stored.name))
        return;
    const auto same = std::find_if(resources_.begin(), resources_.end(), [&](const StoredResource& existing) {
        return existing.module == module && existing.type == stored.type && existing.name == stored.name;
    });
    // Overwriting in place keeps the position, so a handle found earlier stays valid and now leads
    // to the new data.
    if (same != resources_.end())
        *same = std::move(stored);
    else
        resources_.push_back(std::move(stored));
}

std::size_t ResourceTable::find(HMODULE module, LPCSTR name, LPCSTR type) const
{
    ResourceKey nameKey;
    ResourceKey typeKey;
    if (!ResourceKey::fromName(name, nameKey) || !ResourceKey::fromName(type, typeKey))
        return 0;
    // Returning i + 1 keeps 0 free to mean "not found": the first entry has handle 1.
    for (std::size_t i = 0; i < resources_.size(); ++i) {
        const StoredResource& candidate = resources_[i];
        if (candidate.module == module && candidate.type == typeKey && candidate.name == nameKey)
            return i + 1;
    }
    return 0;
}

const StoredResource* ResourceTable::resource(std::size_t handle) const
{
    if (handle == 0 || handle > resources_.size())
        return nullptr;
    return &resources_[handle - 1];
}

HMODULE programModule()
{
    return GetModuleHandleA(nullptr);
}

}  // namespace platform::resources

namespace platform {

void registerResources(HINSTANCE module, std::span<const ResourceEntry> entries)
{
    auto& table = resources::ResourceTable::instance();
    // The null module is resolved before storing, and FindResourceA resolves it the same way, so
    // null and the program's own handle reach the same entries.
    for (const ResourceEntry& entry : entries)
        table.add(module == nullptr ? resources::programModule() : module, entry);
}

}  // namespace platform

using platform::resources::programModule;
using platform::resources::ResourceTable;

namespace {

std::size_t handleValue(const void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

// Serves HRSRC and HGLOBAL alike, because both carry the same table handle.
const platform::resources::StoredResource* storedResource(const void* handle)
{
    return ResourceTable::instance().resource(handleValue(handle));
}

}  // namespace

extern "C" {

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    const std::size_t handle = ResourceTable::instance().find(module == nullptr ? programModule() : module, name, type);
    return reinterpret_cast<HRSRC>(handle);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    // Nothing is loaded; the call only checks the handle and passes its value on under the other
    // type.
    return storedResource(resource) == nullptr ? nullptr : reinterpret_cast<HGLOBAL>(resource);
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    const auto* stored = storedResource(resource);
    return stored == nullptr ? 0 : stored->size;
}

LPVOID LockResource(HGLOBAL loaded)
{
    const auto* stored = storedResource(loaded);
    // Callers get the registered data itself, not a copy. The const is dropped only to fit the
    // return type.
    return stored == nullptr ? nullptr : const_cast<void*>(stored->data);
}

// Resources stay in memory for the life of the program.
BOOL FreeResource(HGLOBAL)
{
    return FALSE;
}

}  // extern "C"
