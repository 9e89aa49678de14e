/*
 * Lists the event nodes under /dev/input, opens one as a libevdev device and reports newly added
 * ones through a udev monitor. The same prefix test filters the directory listing and the udev
 * events, so both give paths of one form that open can take. An opened device and a monitor each
 * own their handles and do not refer back to the object that made them.
 */
#include "drivers/evdev/LinuxInputNodes.h"

#include "drivers/evdev/EventNode.h"
#include "drivers/evdev/LibevdevDevice.h"

#include <libudev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace drivers {

namespace {

constexpr const char* eventNodePrefix = "/dev/input/event";

bool isEventNode(const std::string& path)
{
    return path.rfind(eventNodePrefix, 0) == 0;
}

// The number after "event", for the kernel's order (event10 after event9).
unsigned long nodeNumber(const std::string& path)
{
    // Only for a path that isEventNode accepts: with a shorter one the pointer would start past
    // the end of the string.
    return std::strtoul(path.c_str() + std::strlen(eventNodePrefix), nullptr, 10);
}

class UdevMonitor : public HotplugMonitor {
public:
    UdevMonitor(udev* context, udev_monitor* monitor) : context(context), monitor(monitor) {}
    ~UdevMonitor() override
    {
        udev_monitor_unref(monitor);
        udev_unref(context);
    }

    int descriptor() const override { return udev_monitor_get_fd(monitor); }

    std::vector<std::string> takeAddedNodes() override
    {
        std::vector<std::string> added;
        // The monitor's socket does not block: this ends when nothing more is waiting.
        while (udev_device* device = udev_monitor_receive_device(monitor)) {
            const char* action = udev_device_get_action(device);
            const char* node = udev_device_get_devnode(device);
            // Udev also reports input devices that have no node, for which node is null. The
            // string belongs to the device, so it is copied before the unref.
            if (action && node && std::strcmp(action, "add") == 0 && isEventNode(node))
                added.emplace_back(node);
            udev_device_unref(device);
        }
        return added;
    }

private:
    udev* context;
    udev_monitor* monitor;
};

}  // namespace

std::vector<std::string> LinuxInputNodes::eventNodes()
{
    std::vector<std::string> nodes;
    std::error_code failure;
    // Given the error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", failure))
        if (isEventNode(entry.path().string()))
            nodes.push_back(entry.path().string());
    std::sort(nodes.begin(), nodes.end(),
              [](const std::string& a, const std::string& b) { return nodeNumber(a) < nodeNumber(b); });
    return nodes;
}

OpenedNode LinuxInputNodes::open(const std::string& path)
{
    OpenedNode opened;
    if (platform::UniqueFd descriptor = openEventNode(path, opened.error))
        opened.device = LibevdevDevice::adopt(std::move(descriptor), opened.error);
    return opened;
}

std::unique_ptr<HotplugMonitor> LinuxInputNodes::watch()
{
    udev* context = udev_new();
    if (!context)
        return nullptr;
    // The "udev" source delivers an event after udev has applied its rules, so the node's
    // permissions are already set when the path is reported.
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "input", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor)
            udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevMonitor>(context, monitor);
}

}  // namespace drivers
