#pragma once
// Owns one object that a C library hands out and takes back through its own function (a FILE with
// fclose, a device with its library's free function): UniqueHandle<FILE, std::fclose>.

#include <cstdio>
#include <memory>

namespace platform {

template <auto release> struct ReleaseBy {
    template <typename T> void operator()(T* handle) const
    {
        if (handle)
            release(handle);
    }
};

template <typename T, auto release> using UniqueHandle = std::unique_ptr<T, ReleaseBy<release>>;

// A stream that is closed without a word; close it by hand where a failed close must be heard of.
inline void closeQuietly(std::FILE* file)
{
    std::fclose(file);
}
using UniqueFile = UniqueHandle<std::FILE, closeQuietly>;

}  // namespace platform
