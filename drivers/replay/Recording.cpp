#include "drivers/replay/Recording.h"

#include "drivers/evdev/EventNode.h"
#include "drivers/replay/EvemuDevice.h"
#include "drivers/replay/RecordingSyntax.h"
#include "platform/errors/Expected.h"
#include "platform/files/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace drivers {

namespace {

// A line of a recording is short (an event line is about 30 bytes). A controller reporting 125 frames a
// second fills some 100 MiB an hour while it moves; more than this is no recording of one.
constexpr std::size_t longestLine = 4096;
constexpr std::size_t largestRecording = std::size_t(256) << 20;

class EvemuCapabilities : public DeviceCapabilities {
public:
    explicit EvemuCapabilities(const evemu_device* device) : device(device) {}
    // libevemu takes event types and codes as int; every one of them fits.
    bool has(unsigned type, unsigned code) const override
    {
        return evemu_has_event(device, static_cast<int>(type), static_cast<int>(code)) > 0;
    }
    int absoluteMinimum(unsigned code) const override { return evemu_get_abs_minimum(device, static_cast<int>(code)); }
    int absoluteMaximum(unsigned code) const override { return evemu_get_abs_maximum(device, static_cast<int>(code)); }
    int absoluteFlat(unsigned code) const override { return evemu_get_abs_flat(device, static_cast<int>(code)); }

private:
    const evemu_device* device;
};

std::int64_t microsecondsOf(const input_event& event)
{
    return static_cast<std::int64_t>(event.input_event_sec) * 1000000 + event.input_event_usec;
}

// The whole file, when it is a regular file or a pipe (a recording piped in) of at most
// largestRecording bytes; a failure saying why otherwise. A device such as /dev/zero never
// ends, so it is refused before it is read.
platform::Expected<std::string> readWhole(const std::string& path)
{
    // Without blocking, so that opening a pipe nobody writes does not wait; reading it then does.
    const platform::UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int descriptor = file.get();
    if (!file) {
        return platform::failure("cannot read the recording " + path + ": " + std::strerror(errno));
    }
    struct stat information {};
    if (::fstat(descriptor, &information) != 0 || !(S_ISREG(information.st_mode) || S_ISFIFO(information.st_mode))) {
        return platform::failure(path + " is not a recording: it is " + kindOfFile(path) +
                                 ", not a regular file or a pipe");
    }
    const std::string tooLarge = path + " is larger than " + std::to_string(largestRecording >> 20) +
                                 " MiB, more than a recording of a controller holds";
    if (static_cast<std::uint64_t>(information.st_size) > largestRecording) {
        return platform::failure(tooLarge);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t size = ::read(descriptor, buffer, sizeof buffer);
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0) {
            return platform::failure("cannot read the recording " + path + ": " + std::strerror(errno));
        }
        if (size == 0)
            return text;
        if (text.size() + static_cast<std::size_t>(size) > largestRecording) {
            return platform::failure(tooLarge);
        }
        text.append(buffer, static_cast<std::size_t>(size));
    }
}

// libevemu reads from a stream: one over text already checked.
platform::UniqueFile streamOver(std::string& text)
{
    return platform::UniqueFile(text.empty() ? nullptr : fmemopen(text.data(), text.size(), "r"));
}

}  // namespace

platform::Expected<Recording> readRecording(const std::string& path)
{
    platform::Expected<std::string> whole = readWhole(path);
    if (!whole)
        return platform::failure(std::move(whole.error()));

    // Every line is checked first, so that what libevemu reads is sound and nothing it would complain
    // about reaches the terminal. Line ends may be CR LF.
    std::string description;
    std::string events;
    std::size_t eventLines = 0;
    bool inEvents = false;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < whole->size();) {
        const std::size_t end = std::min(whole->find('\n', start), whole->size());
        std::string_view line(whole->data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto problemAt = [&](const std::string& problem) {
            return platform::failure(path + ":" + std::to_string(lineNumber) + ": " + problem);
        };
        if (line.size() > longestLine)
            return problemAt("a line longer than " + std::to_string(longestLine) + " bytes");
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        inEvents = inEvents || line.starts_with("E:");
        if (inEvents && line.starts_with("#"))
            continue;
        const std::string problem = inEvents ? eventLineProblem(line) : descriptionLineProblem(line);
        if (!problem.empty())
            return problemAt(problem);
        (inEvents ? events : description).append(line).append("\n");
        eventLines += inEvents;
    }

    const auto descriptionStream = streamOver(description);
    const EvemuDevice device(evemu_new(nullptr));
    if (!descriptionStream || !device || evemu_read(device.get(), descriptionStream.get()) <= 0) {
        return platform::failure(path + " is not a recording of an input device (no evemu device description)");
    }
    Recording recording;
    const char* name = evemu_get_name(device.get());
    recording.description = describeDevice(name ? name : "", EvemuCapabilities(device.get()));
    if (!recording.description.hasSixAxes()) {
        return platform::failure(path + " records \"" + printable(recording.description.name) +
                                 "\", which has no six axes");
    }
    const std::string axisProblem = recording.description.unusableAxes();
    if (!axisProblem.empty()) {
        return platform::failure(path + " records \"" + printable(recording.description.name) + "\", " + axisProblem);
    }

    const auto eventStream = streamOver(events);
    input_event event{};
    std::int64_t first = 0;
    std::int64_t latest = 0;
    while (eventStream && evemu_read_event(eventStream.get(), &event) > 0) {
        const std::int64_t time = microsecondsOf(event);
        if (recording.events.empty())
            first = time;
        // A recording whose clock went back plays that event at once rather than waiting for the past.
        latest = std::max(latest, time - first);
        recording.events.push_back({latest, event});
    }
    if (recording.events.size() != eventLines) {
        return platform::failure(path + ": libevemu read " + std::to_string(recording.events.size()) + " of its " +
                                 std::to_string(eventLines) + " event lines");
    }
    return recording;
}

}  // namespace drivers
