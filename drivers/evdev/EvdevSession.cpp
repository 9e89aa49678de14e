/*
 * Runs one controller through its life: find it, read it, notice its loss and take its
 * replacement. serviceOnce waits on the device, the plug-in monitor and the caller's wake
 * descriptor, then passes control to readDevice, the idle step or reconnect. Events go through the
 * translator, and post hands its output to the attached contract. Having a device_ means having a
 * matching translator_, as take sets both. Calls are expected from one thread at a time, since
 * nothing here locks.
 */
#include "drivers/evdev/EvdevSession.h"

#include "drivers/evdev/ControllerSearch.h"

#include <poll.h>

#include <algorithm>

namespace drivers {

namespace {

using Clock = std::chrono::steady_clock;

std::string describe(const std::string& path, const InputDevice& device)
{
    return path + " \"" + device.description().name + "\"";
}

}  // namespace

EvdevSession::EvdevSession(InputNodes& nodes, std::optional<std::string> path, EvdevSettings settings, Reporter report)
    : nodes_(nodes), requestedPath_(std::move(path)), settings_(std::move(settings)), report_(std::move(report))
{}

std::unique_ptr<EvdevSession> EvdevSession::start(InputNodes& nodes, std::optional<std::string> path,
                                                  EvdevSettings settings, Reporter report)
{
    std::unique_ptr<EvdevSession> session(new EvdevSession(nodes, path, std::move(settings), report));
    // Watching starts before the search, so that a device plugged in between is not missed.
    session->monitor_ = nodes.watch();
    ControllerSearch search = searchController(nodes, path, path ? std::vector<std::string>{} : nodes.eventNodes());
    if (!search.device) {
        report(search.failure());
        for (const std::string& problem : search.problems)
            report(problem);
        return nullptr;
    }
    if (!session->monitor_)
        report("cannot watch for input devices being plugged in: if the controller is unplugged, start again");
    session->take(std::move(search.device), search.path);
    return session;
}

void EvdevSession::take(std::unique_ptr<InputDevice> device, std::string path)
{
    // The translator is built while the parameter still owns the device, as the move on the next
    // line empties it. Replacing it also discards state left from a previous device.
    translator_.emplace(device->description(), settings_.translation);
    device_ = std::move(device);
    devicePath_ = std::move(path);
    lastFrame_ = Clock::now();
    // No idle step is due until the new device has delivered events.
    idleAhead_ = false;
}

void EvdevSession::serviceOnce(std::chrono::milliseconds timeout, int wakeDescriptor)
{
    pollfd waited[3]{};
    nfds_t count = 0;
    // Entries are packed without gaps, so each index depends on what is present; -1 marks an
    // absent source.
    const int deviceIndex = device_ ? static_cast<int>(count++) : -1;
    if (device_)
        waited[deviceIndex] = {device_->descriptor(), POLLIN, 0};
    const int monitorIndex = monitor_ ? static_cast<int>(count++) : -1;
    if (monitor_)
        waited[monitorIndex] = {monitor_->descriptor(), POLLIN, 0};
    if (wakeDescriptor >= 0)
        waited[count++] = {wakeDescriptor, POLLIN, 0};
    // Shortens the wait so the idle step comes on time: with a 200 ms idle period and 50 ms since
    // the last events, a 1000 ms timeout becomes 150 ms.
    if (device_ && idleAhead_)
        timeout = std::min(timeout, untilIdle());

    if (poll(waited, count, static_cast<int>(timeout.count())) < 0)
        return;  // interrupted: the caller comes round again
    // Tests for any returned flag, since poll reports POLLHUP and POLLERR unasked, and an
    // unplugged device must reach readDevice too. Waiting input takes precedence over the idle
    // step.
    if (device_ && waited[deviceIndex].revents != 0)
        readDevice();
    else if (device_ && idleAhead_ && untilIdle().count() == 0) {
        // Cleared so the idle output is posted once per quiet spell; the next events set it again.
        idleAhead_ = false;
        post({{}, translator_->idle()});
    }
    // Comes after the device is read, so a loss and a new node seen in the same round work out:
    // deviceGone empties device_ first, and reconnect would otherwise discard the node.
    if (monitor_ && waited[monitorIndex].revents != 0)
        reconnect();
}

std::chrono::milliseconds EvdevSession::untilIdle() const
{
    // The cast rounds the elapsed time down, so the remainder is rounded up and the idle step
    // never comes early. At 199.6 ms of a 200 ms period, 1 ms is left.
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastFrame_);
    return std::max(settings_.idlePeriod - quiet, std::chrono::milliseconds(0));
}

void EvdevSession::readDevice()
{
    events_.clear();
    // The result is acted on last, so events read just before an unplugging are still translated
    // and posted.
    const bool present = device_->readPending(events_);
    for (const input_event& event : events_)
        translator_->take(event);
    post(translator_->takeOutput());
    // Once per burst: reads that each lost events, one after another, make one line.
    const bool lost = translator_->takeFramesDropped() > 0;
    if (lost && !losingEvents_)
        report_(describe(devicePath_, *device_) +
                ": events were lost (the kernel's queue overflowed); the frames they were part of are skipped");
    // A read that brought no events neither ends a run of losses nor restarts the idle period.
    if (!events_.empty()) {
        losingEvents_ = lost;
        lastFrame_ = Clock::now();
        idleAhead_ = true;
    }
    if (!present)
        deviceGone();
}

void EvdevSession::deviceGone()
{
    // The closing output is posted and the message written before the reset, because describe
    // still needs the device.
    post(translator_->letGo());
    report_(describe(devicePath_, *device_) + " was unplugged; " +
            (monitor_ ? "waiting for a six-axis device to be plugged in" : "start again once it is back"));
    device_.reset();
}

void EvdevSession::reconnect()
{
    // Taken out even while a device is in use, so nodes added during that time are dropped and not
    // tried later.
    std::vector<std::string> added = monitor_->takeAddedNodes();
    if (device_ || added.empty())
        return;
    // With a requested path, other new devices are ignored, and the search then opens the
    // requested path, not the added name.
    if (requestedPath_)
        added.erase(std::remove_if(added.begin(), added.end(),
                                   [this](const std::string& node) { return !sameNode(node, *requestedPath_); }),
                    added.end());
    if (added.empty())
        return;
    ControllerSearch search = searchController(nodes_, requestedPath_, added);
    for (const std::string& problem : search.problems)
        report_(problem);
    if (!search.device)
        return;
    report_("controller back: " + describe(search.path, *search.device));
    take(std::move(search.device), search.path);
}

void EvdevSession::post(const DriverOutput& output)
{
    // Output produced before a contract is attached is dropped, not queued.
    if (!contract_)
        return;
    // Button changes go out ahead of the motion from the same output.
    for (const ButtonChange& change : output.buttons)
        contract_->postButton(change.button, change.pressed);
    if (output.motion)
        contract_->postMotion(*output.motion);
}

}  // namespace drivers
