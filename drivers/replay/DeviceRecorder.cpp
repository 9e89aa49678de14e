/*
 * Copies an input device into a recording file: openRecordableDevice opens the node and has
 * libevemu take its description, then recordDevice writes that description and hands over to the
 * event loop. The loop waits on the device and the stop descriptor together. A stop and a lost
 * device both end the recording as a success; a file that cannot be written makes it a failure.
 */
#include "drivers/replay/DeviceRecorder.h"

#include "drivers/evdev/ControllerSearch.h"
#include "drivers/evdev/EventNode.h"
#include "drivers/replay/EvemuDevice.h"
#include "platform/files/UniqueFd.h"

#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace drivers {

namespace {

class EvemuRecordableDevice : public RecordableDevice {
public:
    EvemuRecordableDevice(platform::UniqueFd descriptor, EvemuDevice description)
        : descriptor_(std::move(descriptor)), description_(std::move(description))
    {}

    std::string name() const override
    {
        const char* name = evemu_get_name(description_.get());
        return name ? name : "";
    }
    bool writeDescription(FILE* file) const override { return evemu_write(description_.get(), file) >= 0; }
    int descriptor() const override { return descriptor_.get(); }

private:
    platform::UniqueFd descriptor_;
    EvemuDevice description_;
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
        // Looked at before the device, so that a stop wins even while events keep coming. Any flag
        // counts, a hang-up or an error too, since poll would otherwise return at once again and
        // again.
        if (waited[1].revents != 0)
            return true;
        const ssize_t size = ::read(device, events, sizeof events);
        if (size < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (size <= 0)
            return true;  // unplugged: the recording ends here
        // The kernel hands over whole events only, so the division leaves no remainder: where
        // input_event takes 24 bytes, a read of 72 gives 3 events.
        for (std::size_t index = 0; index < static_cast<std::size_t>(size) / sizeof(input_event); ++index)
            if (evemu_write_event(file, &events[index]) < 0)
                return false;
        // Flushed after each batch, so that a recorder killed midway leaves the events copied so
        // far in the file.
        if (std::fflush(file) != 0)
            return false;
    }
}

}  // namespace

platform::Expected<std::unique_ptr<RecordableDevice>> openRecordableDevice(const std::string& path)
{
    int openError = 0;
    platform::UniqueFd descriptor = openEventNode(path, openError);
    if (!descriptor) {
        if (openError == EACCES || openError == EPERM)
            return platform::failure(permissionAdvice(path));
        if (openError == ENOTTY)
            return platform::failure(notAnInputDevice(path));
        return platform::failure("cannot open " + path + ": " + std::strerror(openError));
    }
    EvemuDevice description(evemu_new(nullptr));
    if (!description || evemu_extract(description.get(), descriptor.get()) < 0)
        return platform::failure(notAnInputDevice(path));
    return std::make_unique<EvemuRecordableDevice>(std::move(descriptor), std::move(description));
}

platform::Expected<void> recordDevice(const RecordableDevice& device, const std::string& devicePath,
                                      const std::string& recordingPath, int stopDescriptor, std::ostream& progress)
{
    // Reads errno when it is called, so it belongs straight after the call that failed.
    const auto cannotWrite = [&recordingPath] {
        return platform::failure("cannot write " + recordingPath + ": " + std::strerror(errno));
    };
    // The "w" mode empties a recording already at that path.
    platform::UniqueFile file(std::fopen(recordingPath.c_str(), "w"));
    if (!file)
        return cannotWrite();
    if (!device.writeDescription(file.get()) || std::fflush(file.get()) != 0)
        return platform::failure("cannot write " + recordingPath);
    progress << "Recording " << devicePath << " \"" << device.name() << "\" into " << recordingPath
             << " (Ctrl-C ends it)." << std::endl;
    if (!copyEvents(device.descriptor(), stopDescriptor, file.get()))
        return cannotWrite();
    // Closed by hand because fclose can still report a failed write; release keeps the UniqueFile
    // from closing the file a second time.
    if (std::fclose(file.release()) != 0)
        return cannotWrite();
    return {};
}

}  // namespace drivers
