#pragma once
// The log of shell and help requests. Internal to the platform layer; the public face is Shell.h.

#include "platform/shell/Shell.h"

#include <mutex>
#include <vector>

namespace platform::detail {

class ShellLog {
public:
    static ShellLog& instance();

    void add(ShellRequest request);
    void add(HelpRequest request);
    std::vector<ShellRequest> shellRequests();
    std::vector<HelpRequest> helpRequests();

private:
    std::mutex lock_;
    std::vector<ShellRequest> shell_;
    std::vector<HelpRequest> help_;
};

}  // namespace platform::detail
