#pragma once
// How many automation strings (BSTR) are alive, and the allocation failure a test planned. Internal to
// the platform layer.

namespace platform::detail {

struct StringAccounting {
    // Allocations still to succeed before the planned failure; negative when none is planned.
    int allocationsBeforeFailure = -1;
    // Strings outlive the desktop that counted them, so a rebuilt desktop takes the count over.
    long liveStrings = 0;
};

}  // namespace platform::detail
