#include "pluginhost/PluginExports.h"

namespace {

template <typename Entry> bool bindEntry(const PluginLibrary& library, const char* name, Entry& entry)
{
    void* address = library.symbol(name);
    entry = reinterpret_cast<Entry>(address);
    return address != nullptr;
}

}

std::optional<PluginExports> PluginExports::bind(const PluginLibrary& library)
{
    PluginExports exports;
    const bool complete = bindEntry(library, "getNrofFunctions", exports.getNrofFunctions) &&
                          bindEntry(library, "getFunctions", exports.getFunctions) &&
                          bindEntry(library, "getApplicationName", exports.getApplicationName) &&
                          bindEntry(library, "initialize", exports.initialize) &&
                          bindEntry(library, "match", exports.match);
    if (!complete)
        return std::nullopt;
    return exports;
}
