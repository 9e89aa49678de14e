#include "launch/DeviceDriver.h"

#include "drivers/evdev/LinuxInputNodes.h"
#include "platform/files/UniqueFd.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

bool DeviceDriver::start(const LaunchOptions& options, std::ostream& errors)
{
    if (!options.deviceDriver)
        return true;
    drivers::EvdevSettings settings;
    settings.translation.mapping = options.axisMapping;
    if (options.deviceDriver->kind == DeviceDriverChoice::Kind::Evdev) {
        evdev_ = drivers::EvdevDriver::start(
            std::make_unique<drivers::LinuxInputNodes>(), options.deviceDriver->path, settings,
            [&errors](const std::string& line) { errors << "orbidesk: " << line << std::endl; });
        return true;
    }
    auto replay = drivers::ReplayDriver::open(*options.deviceDriver->path, settings.translation, settings.idlePeriod);
    if (!replay) {
        errors << "orbidesk: " << replay.error() << '\n';
        return false;
    }
    replay_ = std::move(*replay);
    return true;
}

HWND DeviceDriver::window() const
{
    if (evdev_)
        return evdev_->window();
    return replay_ ? replay_->window() : nullptr;
}

int recordInputDevice(const DeviceRecordingRequest& request, std::ostream& out, std::ostream& errors,
                      const RecordableDeviceOpener& open)
{
    const auto device = open(request.devicePath);
    if (!device) {
        errors << "orbidesk: " << device.error() << '\n';
        return 1;
    }
    // The termination signals are taken as a readable descriptor, so the recording ends between two
    // events and the file is complete.
    sigset_t endings;
    sigemptyset(&endings);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endings, signal);
    sigset_t former;
    const platform::UniqueFd stop(
        sigprocmask(SIG_BLOCK, &endings, &former) == 0 ? signalfd(-1, &endings, SFD_CLOEXEC | SFD_NONBLOCK) : -1);
    if (!stop) {
        errors << "orbidesk: cannot catch Ctrl-C to end the recording\n";
        return 1;
    }
    const auto recorded = drivers::recordDevice(**device, request.devicePath, request.recordingPath, stop.get(), out);
    // The signals that ended the recording are taken now: left pending, they would end the process by
    // their default action as soon as the mask is restored.
    signalfd_siginfo taken{};
    while (::read(stop.get(), &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) {
    }
    sigprocmask(SIG_SETMASK, &former, nullptr);
    if (!recorded) {
        errors << "orbidesk: " << recorded.error() << '\n';
        return 1;
    }
    out << "Recorded into " << request.recordingPath << "." << std::endl;
    return 0;
}
