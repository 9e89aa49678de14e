/*
 * Reads a --driver value: the bare word "evdev" takes the struct's defaults, a known prefix
 * supplies kind and path, and other text returns true with the choice left empty.
 */
#include "launch/DeviceDriverChoice.h"

bool parseDeviceDriverChoice(const std::string& text, std::optional<DeviceDriverChoice>& choice, std::string& error)
{
    // Cleared first, so a choice from an earlier call does not survive a value that names no
    // device driver.
    choice.reset();
    if (text == "evdev") {
        choice = DeviceDriverChoice{};
        return true;
    }
    for (const auto& [prefix, kind] : {std::pair{std::string("evdev:"), DeviceDriverChoice::Kind::Evdev},
                                       std::pair{std::string("replay:"), DeviceDriverChoice::Kind::Replay}}) {
        // Matches only at the very start, so "replay:a:b" gives the path "a:b".
        if (text.rfind(prefix, 0) != 0)
            continue;
        const std::string path = text.substr(prefix.size());
        if (path.empty()) {
            error = "--driver " + text + " needs a " + (kind == DeviceDriverChoice::Kind::Evdev ? "device" : "file") +
                    " after the colon";
            return false;
        }
        choice = DeviceDriverChoice{kind, path};
        return true;
    }
    return true;
}
