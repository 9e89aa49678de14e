#include "launch/DeviceDriverChoice.h"

std::optional<DeviceDriverChoice> parseDeviceDriverChoice(const std::string& text, std::string& error)
{
    if (text == "evdev")
        return DeviceDriverChoice{};
    for (const auto& [prefix, kind] : {std::pair{std::string("evdev:"), DeviceDriverChoice::Kind::Evdev},
                                       std::pair{std::string("replay:"), DeviceDriverChoice::Kind::Replay}}) {
        if (text.rfind(prefix, 0) != 0)
            continue;
        const std::string path = text.substr(prefix.size());
        if (path.empty()) {
            error = "--driver " + text + " needs a " + (kind == DeviceDriverChoice::Kind::Evdev ? "device" : "file") +
                    " after the colon";
            return std::nullopt;
        }
        return DeviceDriverChoice{kind, path};
    }
    return std::nullopt;
}
