#include "platform/window/ForeignWindows.h"

#include <atomic>

namespace platform {

namespace {

ForeignWindows* installedSource = nullptr;
// Set from the front end's thread, read on the user-interface thread.
std::atomic<bool> programHasFront{false};

}  // namespace

bool isForeignHandle(HWND window)
{
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    return value >= foreignHandleBase && value <= (foreignHandleBase | foreignIdMask);
}

HWND foreignHandle(std::uint32_t id)
{
    if (id == 0 || id > foreignIdMask)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(foreignHandleBase | id));
}

std::uint32_t foreignId(HWND window)
{
    if (!isForeignHandle(window))
        return 0;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)) & foreignIdMask;
}

void installForeignWindows(ForeignWindows* source) { installedSource = source; }

ForeignWindows* foreignWindows() { return installedSource; }

void setProgramInFront(bool inFront) { programHasFront.store(inFront); }

bool programInFront() { return programHasFront.load(); }

}  // namespace platform
