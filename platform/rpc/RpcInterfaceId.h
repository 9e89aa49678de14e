#pragma once
// Identity of an RPC interface: its UUID in text form and its version. A server offering version
// M.n serves every client asking for M.m with m <= n, as the runtime does on Windows.

#include <string>
#include <string_view>

namespace platform {

struct RpcInterfaceId {
    std::string uuid;
    unsigned short majorVersion = 0;
    unsigned short minorVersion = 0;

    // Same UUID (either case) and major version.
    bool isSameInterface(const RpcInterfaceId& other) const;
    bool servesRequestFor(const RpcInterfaceId& requested) const;
};

// True for the 8-4-4-4-12 hexadecimal form, either case.
bool isUuidText(std::string_view text);

}
