/*
 * Opens device nodes in turn and keeps the first that passes the tests in tryNode: it opens, has
 * six axes, has usable ranges and is not held elsewhere. Each refusal leaves a note in the search
 * result, and failure joins those notes into one line. Refusals a user can act on also add an
 * entry to problems. A named path replaces the candidate list.
 */
#include "drivers/evdev/ControllerSearch.h"

#include "drivers/evdev/EventNode.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace drivers {

namespace {

std::string grabProblem(const std::string& path, const std::string& name)
{
    return path + " \"" + name +
           "\" is held exclusively by another program (it grabbed the device); "
           "close that program and start again";
}

// Opens `path` and tells whether it is a usable controller, noting why not.
std::unique_ptr<InputDevice> tryNode(InputNodes& nodes, const std::string& path, ControllerSearch& search)
{
    OpenedNode opened = nodes.open(path);
    if (!opened.device) {
        const bool denied = opened.error == EACCES || opened.error == EPERM;
        // ENOTTY means the node opened but does not understand the input requests, so it gets its
        // own wording in place of the system's error text.
        if (opened.error == ENOTTY)
            search.lookedAt.push_back(notAnInputDevice(path));
        else
            search.lookedAt.push_back(path + ": " + (denied ? "permission denied" : std::strerror(opened.error)));
        if (denied)
            search.problems.push_back(permissionAdvice(path));
        return nullptr;
    }
    const std::string name = opened.device->description().name;
    if (!opened.device->description().hasSixAxes()) {
        search.lookedAt.push_back(path + " \"" + name + "\": no six axes");
        return nullptr;
    }
    const std::string unusable = opened.device->description().unusableAxes();
    if (!unusable.empty()) {
        search.lookedAt.push_back(path + " \"" + name + "\": " + unusable);
        return nullptr;
    }
    // Tested last, so the advice to close another program appears only for a device that would
    // otherwise have been used.
    if (opened.device->heldByAnotherProgram()) {
        search.lookedAt.push_back(path + " \"" + name + "\": held by another program");
        search.problems.push_back(grabProblem(path, name));
        return nullptr;
    }
    // The explicit move is needed: a member of a local object is not moved implicitly on return,
    // and a unique_ptr cannot be copied.
    return std::move(opened.device);
}

}  // namespace

std::string permissionAdvice(const std::string& path)
{
    return "cannot read " + path +
           ": permission denied. Add your user to the \"input\" group "
           "(sudo usermod -aG input $USER, then log in again) or give it the device with a udev rule";
}

std::string ControllerSearch::failure() const
{
    std::string text = "no six-axis controller found; looked at: ";
    if (lookedAt.empty())
        return text + "no input devices";
    for (std::size_t index = 0; index < lookedAt.size(); ++index)
        text += (index ? ", " : "") + lookedAt[index];
    return text;
}

ControllerSearch searchController(InputNodes& nodes, const std::optional<std::string>& path,
                                  const std::vector<std::string>& candidates)
{
    ControllerSearch search;
    if (path) {
        // A named node that fails ends the search; no other device is tried in its place.
        if ((search.device = tryNode(nodes, *path, search)))
            search.path = *path;
        return search;
    }
    for (const std::string& candidate : candidates) {
        if ((search.device = tryNode(nodes, candidate, search))) {
            search.path = candidate;
            return search;
        }
    }
    return search;
}

bool sameNode(const std::string& added, const std::string& path)
{
    // Equal names match without touching the file system, so this works even when the path cannot
    // be resolved.
    if (added == path)
        return true;
    std::error_code failure;
    // Only the requested path is resolved, so a link to /dev/input/event7 matches an added
    // "/dev/input/event7". The error_code form makes a dangling link return false where the other
    // form would throw.
    const auto resolved = std::filesystem::canonical(path, failure);
    return !failure && resolved == std::filesystem::path(added);
}

}  // namespace drivers
