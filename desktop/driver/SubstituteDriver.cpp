/*
 * Maps the chosen mode to an optional driver contract and forwards motion and button posts to it;
 * an absent driver holds no contract, so posting returns false.
 */
#include "desktop/driver/SubstituteDriver.h"

namespace desktop {

namespace {

drivers::DriverContract::Service serviceOf(SubstituteDriver::Mode mode)
{
    switch (mode) {
    case SubstituteDriver::Mode::ServiceFailing:
        return drivers::DriverContract::Service::Failing;
    case SubstituteDriver::Mode::ServiceMissing:
        return drivers::DriverContract::Service::Missing;
    // Present lands here; Absent does not, since the constructor builds no contract for it.
    default:
        return drivers::DriverContract::Service::Working;
    }
}

}

SubstituteDriver::SubstituteDriver(Mode mode)
{
    if (mode != Mode::Absent)
        contract_.emplace(serviceOf(mode));
}

bool SubstituteDriver::postMotion(const std::array<int, 6>& values, unsigned count)
{
    return contract_ && contract_->postMotion(values, count);
}

bool SubstituteDriver::postButton(std::uint32_t button, bool pressed)
{
    return contract_ && contract_->postButton(button, pressed);
}

}
