#include "drivers/replay/Recording.h"

#include <evemu.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace drivers {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct EvemuDeleter {
    void operator()(evemu_device* device) const { evemu_delete(device); }
};

class EvemuCapabilities : public DeviceCapabilities {
public:
    explicit EvemuCapabilities(const evemu_device* device) : device(device) {}
    bool has(unsigned type, unsigned code) const override { return evemu_has_event(device, type, code) > 0; }
    int absoluteMinimum(unsigned code) const override { return evemu_get_abs_minimum(device, code); }
    int absoluteMaximum(unsigned code) const override { return evemu_get_abs_maximum(device, code); }
    int absoluteFlat(unsigned code) const override { return evemu_get_abs_flat(device, code); }

private:
    const evemu_device* device;
};

std::int64_t microsecondsOf(const input_event& event)
{
    return static_cast<std::int64_t>(event.input_event_sec) * 1000000 + event.input_event_usec;
}

}  // namespace

std::optional<Recording> readRecording(const std::string& path, std::string& error)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        error = "cannot read the recording " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::unique_ptr<evemu_device, EvemuDeleter> device(evemu_new(nullptr));
    if (!device || evemu_read(device.get(), file.get()) <= 0) {
        error = path + " is not a recording of an input device (no evemu device description)";
        return std::nullopt;
    }
    Recording recording;
    const char* name = evemu_get_name(device.get());
    recording.description = describeDevice(name ? name : "", EvemuCapabilities(device.get()));
    if (!recording.description.hasSixAxes()) {
        error = path + " records \"" + recording.description.name + "\", which has no six axes";
        return std::nullopt;
    }

    // evemu_read stops at the first line that is not part of the description; the events follow.
    input_event event{};
    std::int64_t first = 0;
    std::int64_t latest = 0;
    while (evemu_read_event(file.get(), &event) > 0) {
        const std::int64_t time = microsecondsOf(event);
        if (recording.events.empty())
            first = time;
        // A recording whose clock went back plays that event at once rather than waiting for the past.
        latest = std::max(latest, time - first);
        recording.events.push_back({latest, event});
    }
    if (!std::feof(file.get())) {
        error = path + ": an event line after event " + std::to_string(recording.events.size()) + " is malformed";
        return std::nullopt;
    }
    return recording;
}

}  // namespace drivers
