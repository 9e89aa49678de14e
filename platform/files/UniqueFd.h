#pragma once
// Owns one file descriptor: it is closed when its owner goes, and handed on only by moving. Every
// descriptor the program opens lives in one, so that no path out of a function forgets to close it.

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace platform {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int descriptor) noexcept : descriptor_(descriptor) {}
    UniqueFd(UniqueFd&& other) noexcept : descriptor_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { close(); }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    explicit operator bool() const { return valid(); }

    // Gives up ownership without closing.
    int release() { return std::exchange(descriptor_, -1); }
    // Closes what it owned (ignoring how that went) and owns `descriptor` instead.
    void reset(int descriptor = -1)
    {
        close();
        descriptor_ = descriptor;
    }
    // Closes now. False, with errno set, when the kernel reports an error on the last close, which for
    // a file written to can be the write that failed; the descriptor is gone either way. Nothing owned:
    // true.
    bool close()
    {
        if (descriptor_ < 0)
            return true;
        const int closing = std::exchange(descriptor_, -1);
        return ::close(closing) == 0;
    }

private:
    int descriptor_ = -1;
};

}  // namespace platform
