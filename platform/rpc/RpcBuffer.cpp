/*
 * Marshals 32-bit integers as four bytes, lowest first, so takeInt32 reads back what putInt32
 * wrote whatever the machine's byte order; 0x01020304 is stored as 04 03 02 01.
 */
#include "platform/rpc/RpcBuffer.h"

#include "platform/rpc/RpcException.h"

namespace platform {

void RpcBuffer::putInt32(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::byte>((bits >> shift) & 0xFF));
}

std::int32_t RpcBuffer::takeInt32()
{
    // Checked before any byte is taken, so a failed read leaves the position unchanged.
    if (unreadSize() < 4)
        throw RpcException(RPC_X_BAD_STUB_DATA);
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8)
        bits |= std::to_integer<std::uint32_t>(bytes_[readPosition_++]) << shift;
    return static_cast<std::int32_t>(bits);
}

}
