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
    const int wakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeDescriptor < 0) {
        report("cannot start reading the controller: no event descriptor");
        return nullptr;
    }
    try {
        return std::unique_ptr<EvdevDriver>(new EvdevDriver(std::move(nodes), std::move(session), wakeDescriptor));
    } catch (const std::system_error&) {
        report("cannot start reading the controller: no thread");
        return nullptr;
    }
}

EvdevDriver::EvdevDriver(std::unique_ptr<InputNodes> nodes, std::unique_ptr<EvdevSession> session, int wakeDescriptor)
    : nodes_(std::move(nodes)), session_(std::move(session)), wakeDescriptor_(wakeDescriptor)
{
    session_->attach(contract_);
    try {
        reader_ = std::thread([this] { read(); });
    } catch (...) {
        ::close(wakeDescriptor_);
        throw;
    }
}

EvdevDriver::~EvdevDriver()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    if (::write(wakeDescriptor_, &one, sizeof one) < 0) {
        // Cannot fail on an eventfd short of overflow; the reader still sees stopping_ within longestWait.
    }
    reader_.join();
    ::close(wakeDescriptor_);
}

void EvdevDriver::read()
{
    while (!stopping_)
        session_->serviceOnce(longestWait, wakeDescriptor_);
}

}  // namespace drivers
