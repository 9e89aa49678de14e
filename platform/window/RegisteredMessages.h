#pragma once
// The ids of registered window messages. Internal to the platform layer; the public face is
// RegisterWindowMessageA. Any thread may register, so the table holds its own lock.
//
// Ids last for the whole run: a rebuilt desktop takes this table over from the one it replaces, so a
// sender that registered "MotionEvent" before a reset and a window procedure that registers it after
// still agree on the id.

#include "platform/Types.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::detail {

class RegisteredMessages {
public:
    // The id of the name, compared without regard to case, from 0xC000 up; 0 for a null or empty name
    // and when every id is taken.
    UINT idOf(const char* name);

private:
    std::mutex lock_;
    std::unordered_map<std::string, UINT> ids_;
    UINT nextId_ = 0xC000;
};

}  // namespace platform::detail
