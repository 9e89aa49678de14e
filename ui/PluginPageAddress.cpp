/*
 * Checks the host character by character and only then joins scheme, host and fixed path, so a
 * rejected host never reaches the string.
 */
#include "ui/PluginPageAddress.h"

#include <algorithm>

namespace {

bool isHostNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPlainHost(std::string_view host)
{
    // Splits at the first colon: "host:8080" gives "host" and "8080", while "host:" fails on its
    // empty port and "host:1:2" on the second colon.
    const std::size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' ||
        !std::all_of(name.begin(), name.end(), isHostNameCharacter))
        return false;
    if (colon == std::string_view::npos)
        return true;
    const std::string_view port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), isDigit);
}

}  // namespace

std::optional<std::string> pluginPageAddress(std::string_view host)
{
    if (!isPlainHost(host))
        return std::nullopt;
    std::string address = "http://";
    address += host;
    address += pluginPagePath;
    return address;
}
