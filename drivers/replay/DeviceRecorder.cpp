#include "drivers/replay/DeviceRecorder.h"

#include "drivers/evdev/ControllerSearch.h"

#include <evemu.h>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace drivers {

namespace {

struct DescriptorCloser {
    int descriptor;
    ~DescriptorCloser() { ::close(descriptor); }
};

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct EvemuDeleter {
    void operator()(evemu_device* device) const { evemu_delete(device); }
};

// Copies events until the stop descriptor is readable or the device is gone. False on a write failure.
bool copyEvents(int device, int stopDescriptor, FILE* file)
{
    input_event events[64];
    for (;;) {
        pollfd waited[2] = {{device, POLLIN, 0}, {stopDescriptor, POLLIN, 0}};
        if (poll(waited, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return true;
        }
        if (waited[1].revents != 0)
            return true;
        const ssize_t size = ::read(device, events, sizeof events);
        if (size < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (size <= 0)
            return true;  // unplugged: the recording ends here
        for (std::size_t index = 0; index < static_cast<std::size_t>(size) / sizeof(input_event); ++index)
            if (evemu_write_event(file, &events[index]) < 0)
                return false;
        if (std::fflush(file) != 0)
            return false;
    }
}

}  // namespace

bool recordDevice(const std::string& devicePath, const std::string& recordingPath, int stopDescriptor,
                  std::ostream& progress, std::string& error)
{
    const int device = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0) {
        error = errno == EACCES || errno == EPERM ? permissionAdvice(devicePath)
                                                  : "cannot open " + devicePath + ": " + std::strerror(errno);
        return false;
    }
    const DescriptorCloser closer{device};
    std::unique_ptr<evemu_device, EvemuDeleter> description(evemu_new(nullptr));
    if (!description || evemu_extract(description.get(), device) < 0) {
        error = devicePath + " is not an input device";
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(recordingPath.c_str(), "w"));
    if (!file) {
        error = "cannot write " + recordingPath + ": " + std::strerror(errno);
        return false;
    }
    if (evemu_write(description.get(), file.get()) < 0 || std::fflush(file.get()) != 0) {
        error = "cannot write " + recordingPath;
        return false;
    }
    progress << "Recording " << devicePath << " \"" << evemu_get_name(description.get()) << "\" into " << recordingPath
             << " (Ctrl-C ends it)." << std::endl;
    if (!copyEvents(device, stopDescriptor, file.get())) {
        error = "cannot write " + recordingPath + ": " + std::strerror(errno);
        return false;
    }
    if (std::fclose(file.release()) != 0) {
        error = "cannot write " + recordingPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace drivers
