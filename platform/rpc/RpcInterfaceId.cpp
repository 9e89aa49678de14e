/*
 * Compares interface identities by UUID text and version, and checks the form of such text. The
 * comparisons take the UUIDs as they are; a malformed one is only noticed by isUuidText.
 */
#include "platform/rpc/RpcInterfaceId.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool sameUuid(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right,
                              [](unsigned char l, unsigned char r) { return std::tolower(l) == std::tolower(r); });
}

}

bool RpcInterfaceId::isSameInterface(const RpcInterfaceId& other) const
{
    return sameUuid(uuid, other.uuid) && majorVersion == other.majorVersion;
}

bool RpcInterfaceId::servesRequestFor(const RpcInterfaceId& requested) const
{
    // A server at 1.3 serves a request for 1.2, but not for 1.4 or 2.0.
    return isSameInterface(requested) && minorVersion >= requested.minorVersion;
}

bool isUuidText(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dashPosition = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPosition ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

}
