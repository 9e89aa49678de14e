/*
 * Resolves a library's exports by name into typed function pointers, and refuses the library when
 * a required one is absent or it reports another contract version. The pointers hold no claim on
 * the library, so the caller must keep the PluginLibrary open for as long as it calls through
 * them.
 */
#include "pluginhost/PluginExports.h"

namespace {

template <typename Entry> bool bindEntry(const PluginLibrary& library, const char* name, Entry& entry)
{
    void* address = library.symbol(name);
    entry = reinterpret_cast<Entry>(address);
    return address != nullptr;
}

}

std::optional<PluginExports> PluginExports::bind(const PluginLibrary& library, std::string* refusal)
{
    PluginExports exports;
    // The chain stops at the first failure, so a library lacking both getFunctions and match is
    // refused for getFunctions alone.
    const char* missing = !bindEntry(library, "getNrofFunctions", exports.getNrofFunctions)       ? "getNrofFunctions"
                          : !bindEntry(library, "getFunctions", exports.getFunctions)             ? "getFunctions"
                          : !bindEntry(library, "getApplicationName", exports.getApplicationName) ? "getApplicationName"
                          : !bindEntry(library, "initialize", exports.initialize)                 ? "initialize"
                          : !bindEntry(library, "match", exports.match)                           ? "match"
                                                                                                  : nullptr;
    if (missing != nullptr) {
        if (refusal != nullptr)
            *refusal = std::string("it does not export ") + missing;
        return std::nullopt;
    }
    PluginGetContractVersion getContractVersion = nullptr;
    // This export is optional: a library without it is accepted, and one that has it must report
    // exactly this host's number.
    if (bindEntry(library, "getContractVersion", getContractVersion)) {
        const int version = getContractVersion();
        if (version != ORBIDESK_PLUGIN_CONTRACT_VERSION) {
            if (refusal != nullptr)
                *refusal = "it was built for plug-in contract version " + std::to_string(version) +
                           "; this Orbidesk loads version " + std::to_string(ORBIDESK_PLUGIN_CONTRACT_VERSION);
            return std::nullopt;
        }
    }
    return exports;
}
