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
    std::string error;
    replay_ =
        drivers::ReplayDriver::open(*options.deviceDriver->path, settings.translation, settings.idlePeriod, error);
    if (!replay_)
        errors << "orbidesk: " << error << '\n';
    return replay_ != nullptr;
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
    std::string error;
    const std::unique_ptr<drivers::RecordableDevice> device = open(request.devicePath, error);
    if (!device) {
        errors << "orbidesk: " << error << '\n';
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
    const bool recorded =
        drivers::recordDevice(*device, request.devicePath, request.recordingPath, stop.get(), out, error);
    // The signals that ended the recording are taken now: left pending, they would end the process by
    // their default action as soon as the mask is restored.
    signalfd_siginfo taken{};
    while (::read(stop.get(), &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) {
    }
    sigprocmask(SIG_SETMASK, &former, nullptr);
    if (!recorded) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    out << "Recorded into " << request.recordingPath << "." << std::endl;
    return 0;
}
