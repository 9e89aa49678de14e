#pragma once
// Stands in for the controller's driver: a window of class "PELVANE_3D_CONTROLLER" that takes the
// focus command, the RPC service the program checks at start-up, and cap motion and button messages
// posted in the driver's wire format to whichever window the last focus command named. The script or
// the person at the front end says what the cap does.

#include "drivers/contract/DriverContract.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <optional>

namespace desktop {

class SubstituteDriver {
public:
    enum class Mode {
        Absent,          // no window, no RPC service
        Present,         // window and a working RPC service
        ServiceFailing,  // window; the RPC service answers every call with a failure
        ServiceMissing,  // window; no RPC service at all
    };

    explicit SubstituteDriver(Mode mode);
    SubstituteDriver(const SubstituteDriver&) = delete;
    SubstituteDriver& operator=(const SubstituteDriver&) = delete;

    // Null when absent.
    HWND window() const { return contract_ ? contract_->window() : nullptr; }
    // The window named by the last focus command; null before the first.
    HWND eventWindow() const { return contract_ ? contract_->eventWindow() : nullptr; }
    unsigned focusCommandsReceived() const { return contract_ ? contract_->focusCommandsReceived() : 0; }

    // Posts `count` "MotionEvent" messages with the values X, Y, Z, A, B, C, each clamped into its
    // field's range. False when absent, when there is no event window or a post fails.
    bool postMotion(const std::array<int, 6>& values, unsigned count = 1);
    // Posts "ButtonPressEvent" or "ButtonReleaseEvent". False as for postMotion.
    bool postButton(std::uint32_t button, bool pressed);

private:
    std::optional<drivers::DriverContract> contract_;
};

}
