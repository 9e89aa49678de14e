/*
 * Holds a dlopen handle, looks up symbols through it and closes it, with null standing for no
 * library. A move empties its source, so the handle has one owner at a time.
 */
#include "pluginhost/PluginLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

PluginLibrary PluginLibrary::open(const std::string& fileName, std::string* error)
{
    if (fileName.empty())
        return {};
    // dlopen searches the library path for a name without a slash, so "a.dll" is passed as
    // "./a.dll".
    const std::string path = fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr && error != nullptr) {
        // Read straight after the failure, since a further dl call could replace the message.
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "it cannot be loaded";
    }
    return PluginLibrary(handle);
}

PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept
{
    // Without this test a self-move would close the library it is meant to keep.
    if (this != &other) {
        close();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

PluginLibrary::~PluginLibrary()
{
    close();
}

void* PluginLibrary::symbol(const char* name) const
{
    if (handle == nullptr)
        return nullptr;
    void* address = dlsym(handle, name);
    if (address == nullptr)
        return nullptr;
    // dlsym also searches the libraries this one depends on: an export found there is not the plug-in's.
    link_map* own = nullptr;
    link_map* definer = nullptr;
    Dl_info information{};
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(address, &information, reinterpret_cast<void**>(&definer), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    // Comparing link maps tells whether the object containing the address is the one this handle
    // opened.
    return definer == own ? address : nullptr;
}

void PluginLibrary::close()
{
    if (handle != nullptr)
        dlclose(std::exchange(handle, nullptr));
}
