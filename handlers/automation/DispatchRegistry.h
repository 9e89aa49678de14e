#pragma once
// Owner of every dispatch pointer the automation client obtains: one reference per distinct pointer,
// released exactly once, by whichever holder of the pointer lets go first or by releaseAll. The
// program object owns one registry and hands it to the Office handlers.

#include "core/AutomationRecovery.h"
#include "platform/com/Dispatch.h"

#include <cstddef>
#include <vector>

class DispatchRegistry final : public AutomationRecovery {
public:
    DispatchRegistry() = default;
    DispatchRegistry(const DispatchRegistry&) = delete;
    DispatchRegistry& operator=(const DispatchRegistry&) = delete;
    // Frees the list without releasing anything: shutdown releases everything first, and at exit the
    // applications may be gone.
    ~DispatchRegistry() = default;

    // Enters a pointer whose reference the registry already owns through another holder (a parent's
    // pointer shared by a member reference). Null, or a pointer already entered, changes nothing.
    void enter(IDispatch* dispatch);
    // Enters a pointer that comes with a reference of its own. When the pointer is already entered,
    // that surplus reference is released, so the registry still owns exactly one.
    void adopt(IDispatch* dispatch);
    // Removes the pointer and releases it once; false, and nothing released, when it is not entered.
    bool release(IDispatch* dispatch);
    // Releases every entry once, in the order entered, and empties the list.
    void releaseAll() override;

    bool holds(IDispatch* dispatch) const;
    std::size_t size() const { return entries.size(); }

private:
    std::vector<IDispatch*> entries;
};
