#pragma once
// Lets a function act only on every N-th call that reaches it: the function steps the countdown on
// each call and acts once it is no longer pending, then reloads it.

#include <cstdint>

struct RateDivider {
    // Calls still to go before the function acts.
    std::uint32_t current = 1;
    // The rate N that the user sets and the settings file stores; 0 and 1 both mean "every call".
    std::uint32_t reload = 1;

    void setCurrent(std::uint32_t value) { current = value; }
    void setReload(std::uint32_t value) { reload = value; }
    std::uint32_t getReload() const { return reload; }

    // Counts one call; stays at 0 once there.
    void step()
    {
        if (current != 0)
            --current;
    }

    bool pending() const { return current != 0; }

    // Starts the count again from the rate.
    void reloadCurrent() { current = reload; }
};
