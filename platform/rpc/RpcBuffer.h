#pragma once
// The marshalled arguments or results of one remote call: values are appended by the sending stub
// and taken in the same order by the receiving one. Taking more than was put raises the runtime's
// bad-stub-data failure instead of reading garbage.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class RpcBuffer {
public:
    void putInt32(std::int32_t value);
    std::int32_t takeInt32();

    std::size_t unreadSize() const { return bytes_.size() - readPosition_; }

private:
    std::vector<std::byte> bytes_;
    std::size_t readPosition_ = 0;
};

}
