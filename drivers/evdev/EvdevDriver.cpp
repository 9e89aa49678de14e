#include "drivers/evdev/EvdevDriver.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace drivers {

namespace {

// How long the reader waits at most before it looks whether it should stop; waking it is immediate.
constexpr std::chrono::milliseconds longestWait{1000};

}  // namespace

std::unique_ptr<EvdevDriver> EvdevDriver::start(std::unique_ptr<InputNodes> nodes, std::optional<std::string> path,
                                                EvdevSettings settings, EvdevSession::Reporter report)
{
    std::unique_ptr<EvdevSession> session = EvdevSession::start(*nodes, std::move(path), std::move(settings), report);
    if (!session)
        return nullptr;
    platform::UniqueFd wakeDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wakeDescriptor) {
        report("cannot start reading the controller: no event descriptor");
        return nullptr;
    }
    try {
        return std::unique_ptr<EvdevDriver>(
            new EvdevDriver(std::move(nodes), std::move(session), std::move(wakeDescriptor)));
    } catch (const std::system_error&) {
        report("cannot start reading the controller: no thread");
        return nullptr;
    }
}

EvdevDriver::EvdevDriver(std::unique_ptr<InputNodes> nodes, std::unique_ptr<EvdevSession> session,
                         platform::UniqueFd wakeDescriptor)
    : nodes_(std::move(nodes)), session_(std::move(session)), wakeDescriptor_(std::move(wakeDescriptor))
{
    session_->attach(contract_);
    reader_ = std::thread([this] { read(); });
}

EvdevDriver::~EvdevDriver()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    if (::write(wakeDescriptor_.get(), &one, sizeof one) < 0) {
        // Cannot fail on an eventfd short of overflow; the reader still sees stopping_ within longestWait.
    }
    reader_.join();
}

void EvdevDriver::read()
{
    while (!stopping_)
        session_->serviceOnce(longestWait, wakeDescriptor_.get());
}

}  // namespace drivers
