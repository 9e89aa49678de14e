/*
 * Splits a driver value into its kind and path by its prefix, and keeps "not a device driver" (an
 * empty optional) apart from "a device driver without its path" (a failure).
 */
#include "launch/DeviceDriverChoice.h"

platform::Expected<std::optional<DeviceDriverChoice>> parseDeviceDriverChoice(const std::string& text)
{
    if (text == "evdev")
        return DeviceDriverChoice{};
    for (const auto& [prefix, kind] : {std::pair{std::string("evdev:"), DeviceDriverChoice::Kind::Evdev},
                                       std::pair{std::string("replay:"), DeviceDriverChoice::Kind::Replay}}) {
        // Searching backwards from position 0 can match only at the start. "replay:a:b" therefore
        // gives the path "a:b", later colons included.
        if (text.rfind(prefix, 0) != 0)
            continue;
        const std::string path = text.substr(prefix.size());
        if (path.empty())
            return platform::failure("--driver " + text + " needs a " +
                                     (kind == DeviceDriverChoice::Kind::Evdev ? "device" : "file") +
                                     " after the colon");
        return DeviceDriverChoice{kind, path};
    }
    return std::nullopt;
}
