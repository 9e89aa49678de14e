#include "pluginhost/PluginLibrary.h"

#include <dlfcn.h>

#include <utility>

PluginLibrary PluginLibrary::open(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const std::string path = fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
    return PluginLibrary(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : handle(std::exchange(other.handle, nullptr))
{
}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept
{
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
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

void PluginLibrary::close()
{
    if (handle != nullptr)
        dlclose(std::exchange(handle, nullptr));
}
