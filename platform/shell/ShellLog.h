#pragma once
// The log of shell and help requests. Internal to the platform layer; the public face is Shell.h.
// Like the trace of the stand-in desktop it keeps the most recent requests only, so a program that runs
// for days holds a bounded amount.

#include "platform/shell/Shell.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform::detail {

class ShellLog {
public:
    static ShellLog& instance();

    // Of each kind.
    static constexpr std::size_t requestsKept = 1000;

    void add(ShellRequest request);
    void add(HelpRequest request);
    std::vector<ShellRequest> shellRequests();
    std::vector<HelpRequest> helpRequests();

private:
    std::mutex lock_;
    std::deque<ShellRequest> shell_;
    std::deque<HelpRequest> help_;
};

}  // namespace platform::detail
