#pragma once
// The driver for a real controller: serves the driver contract and reads the device on a thread of its
// own, posting what it reads (the driver link's queue is the one part of the desktop other threads may
// use). The thread ends with the object.

#include "drivers/contract/DriverContract.h"
#include "drivers/evdev/EvdevSession.h"
#include "platform/files/UniqueFd.h"

#include <atomic>
#include <memory>
#include <thread>

namespace drivers {

class EvdevDriver {
public:
    // Finds the controller and starts reading it. None when there is no device to use (the reasons went
    // to `report`), or when the reader thread cannot be set up: the program then finds no driver.
    static std::unique_ptr<EvdevDriver> start(std::unique_ptr<InputNodes> nodes, std::optional<std::string> path,
                                              EvdevSettings settings, EvdevSession::Reporter report);
    EvdevDriver(const EvdevDriver&) = delete;
    EvdevDriver& operator=(const EvdevDriver&) = delete;
    ~EvdevDriver();

    HWND window() const { return contract_.window(); }

private:
    EvdevDriver(std::unique_ptr<InputNodes> nodes, std::unique_ptr<EvdevSession> session,
                platform::UniqueFd wakeDescriptor);
    void read();

    DriverContract contract_{DriverContract::Service::Working};
    std::unique_ptr<InputNodes> nodes_;
    std::unique_ptr<EvdevSession> session_;
    platform::UniqueFd wakeDescriptor_;
    std::atomic<bool> stopping_ = false;
    std::thread reader_;
};

}  // namespace drivers
