#pragma once
// Input device nodes that a test fills: each node has a description (or an error on opening), the test
// sends events to an open device through a pipe, unplugs it (the pipe's writing end closes, as a
// device's node reports a hang-up) and plugs devices in, which the hot-plug monitor then announces.

#include "drivers/evdev/InputNodes.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drivertest {

struct FakeNode {
    drivers::DeviceDescription description;
    int openError = 0;  // errno of opening; 0: opens
    bool grabbedElsewhere = false;
};

class Pipe {
public:
    Pipe()
    {
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            reading = ends[0];
            writing = ends[1];
        }
    }
    ~Pipe()
    {
        closeWriting();
        if (reading >= 0)
            ::close(reading);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void closeWriting()
    {
        if (writing >= 0)
            ::close(writing);
        writing = -1;
    }

    int reading = -1;
    int writing = -1;
};

class FakeDevice : public drivers::InputDevice {
public:
    FakeDevice(drivers::DeviceDescription description, bool grabbed, std::shared_ptr<Pipe> pipe)
        : description_(std::move(description)), grabbed(grabbed), pipe(std::move(pipe))
    {}

    const drivers::DeviceDescription& description() const override { return description_; }
    int descriptor() const override { return pipe->reading; }
    bool heldByAnotherProgram() override { return grabbed; }
    bool readPending(std::vector<input_event>& events) override
    {
        input_event read{};
        for (;;) {
            const ssize_t size = ::read(pipe->reading, &read, sizeof read);
            if (size == static_cast<ssize_t>(sizeof read)) {
                events.push_back(read);
                continue;
            }
            return size < 0;  // nothing more for now; 0: the writing end is closed, the device is gone
        }
    }

private:
    drivers::DeviceDescription description_;
    bool grabbed;
    std::shared_ptr<Pipe> pipe;
};

class FakeInputNodes : public drivers::InputNodes {
public:
    // A node that is there from the start.
    void add(const std::string& path, FakeNode node) { nodes[path] = std::move(node); }

    // Sends events to the device open on `path`. False when none is open.
    bool send(const std::string& path, const std::vector<input_event>& events)
    {
        const auto open = opened.find(path);
        if (open == opened.end() || open->second->writing < 0)
            return false;
        for (const input_event& each : events)
            if (::write(open->second->writing, &each, sizeof each) != static_cast<ssize_t>(sizeof each))
                return false;
        return true;
    }

    // The device on `path` goes away.
    void unplug(const std::string& path)
    {
        nodes.erase(path);
        if (const auto open = opened.find(path); open != opened.end())
            open->second->closeWriting();
        opened.erase(path);
    }

    // A device is plugged in on `path`; the monitor announces it.
    void plugIn(const std::string& path, FakeNode node)
    {
        nodes[path] = std::move(node);
        announced.push_back(path);
        const char wake = 1;
        if (::write(announcements.writing, &wake, 1) != 1)
            announced.clear();
    }

    std::vector<std::string> eventNodes() override
    {
        std::vector<std::string> paths;
        for (const auto& [path, node] : nodes)
            paths.push_back(path);
        return paths;
    }

    drivers::OpenedNode open(const std::string& path) override
    {
        ++openings;
        const auto found = nodes.find(path);
        if (found == nodes.end())
            return {nullptr, ENOENT};
        if (found->second.openError != 0)
            return {nullptr, found->second.openError};
        auto pipe = std::make_shared<Pipe>();
        opened[path] = pipe;
        return {std::make_unique<FakeDevice>(found->second.description, found->second.grabbedElsewhere, pipe), 0};
    }

    std::unique_ptr<drivers::HotplugMonitor> watch() override
    {
        if (!watchable)
            return nullptr;
        return std::make_unique<Monitor>(*this);
    }

    bool watchable = true;
    int openings = 0;

private:
    class Monitor : public drivers::HotplugMonitor {
    public:
        explicit Monitor(FakeInputNodes& nodes) : nodes(nodes) {}
        int descriptor() const override { return nodes.announcements.reading; }
        std::vector<std::string> takeAddedNodes() override
        {
            char drained[64];
            while (::read(nodes.announcements.reading, drained, sizeof drained) > 0) {
            }
            return std::exchange(nodes.announced, {});
        }

    private:
        FakeInputNodes& nodes;
    };

    std::map<std::string, FakeNode> nodes;  // kept in path order, as the kernel numbers them
    std::map<std::string, std::shared_ptr<Pipe>> opened;
    Pipe announcements;
    std::vector<std::string> announced;
};

}  // namespace drivertest
