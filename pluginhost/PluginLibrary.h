#pragma once
// The one owner of a loaded plug-in library: opened with RTLD_NOW | RTLD_LOCAL and closed exactly once,
// when its owner goes, whatever path that owner leaves by.

#include <string>

class PluginLibrary {
public:
    PluginLibrary() = default;
    // Loads the file; an empty (false) library when it cannot be loaded, with the loader's reason in
    // `error` when one is given. A name without a slash is taken relative to the working directory,
    // never looked up in the library search path.
    static PluginLibrary open(const std::string& fileName, std::string* error = nullptr);

    PluginLibrary(PluginLibrary&& other) noexcept;
    PluginLibrary& operator=(PluginLibrary&& other) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    explicit operator bool() const { return handle != nullptr; }
    // The address of an export defined by the library's own file; null when the library is empty, has no
    // such export, or the name is only exported by a library it depends on.
    void* symbol(const char* name) const;

private:
    explicit PluginLibrary(void* handle) : handle(handle) {}
    void close();

    void* handle = nullptr;
};
