#pragma once
// Finds the controller among the input devices: the one named, or the first that reports six axes. The
// devices are told apart by what they can do, never by who made them.

#include "drivers/evdev/InputNodes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drivers {

struct ControllerSearch {
    std::unique_ptr<InputDevice> device;  // null when none fits
    std::string path;                     // of the device found
    // One note per node looked at ("/dev/input/event3 \"Name\": no six axes"), in the order looked at.
    std::vector<std::string> lookedAt;
    // What a user can do about the nodes that could not be used: permission, a grab by another program.
    std::vector<std::string> problems;

    // "no six-axis controller found; looked at: ..." for the error output.
    std::string failure() const;
};

// `path`: the node to use; none: the first of `candidates` (all event nodes when not given) that fits.
ControllerSearch searchController(InputNodes& nodes, const std::optional<std::string>& path,
                                  const std::vector<std::string>& candidates);

// What to tell a user who may not read the device node `path`.
std::string permissionAdvice(const std::string& path);

// Whether the node `added` is the one `path` names (through a symbolic link too).
bool sameNode(const std::string& added, const std::string& path);

}  // namespace drivers
