#include "platform/desktop/Desktop.h"

#include <mutex>
#include <utility>

namespace platform::detail {

namespace {

// The one piece of process-wide state of the platform layer: which desktop is current.
struct CurrentDesktop {
    // Guards `desktop` against other threads; only the user-interface thread replaces it.
    std::mutex lock;
    std::unique_ptr<Desktop> desktop;
};

CurrentDesktop& currentDesktop()
{
    // Never destroyed: code that runs while the process exits (a plug-in's static destructor, a signal
    // watcher) still finds a desktop.
    static auto* const holder = new CurrentDesktop{{}, std::make_unique<Desktop>()};
    return *holder;
}

}  // namespace

Desktop::Desktop() : Desktop(std::make_shared<RegisteredMessages>()) {}

Desktop::Desktop(std::shared_ptr<RegisteredMessages> registeredMessages)
    : threadShared(std::make_shared<ThreadSharedParts>(std::move(registeredMessages))), windows(threadShared->queue)
{}

Desktop& Desktop::current()
{
    return *currentDesktop().desktop;
}

std::shared_ptr<ThreadSharedParts> Desktop::sharedWithThreads()
{
    auto& holder = currentDesktop();
    std::lock_guard guard(holder.lock);
    return holder.desktop->threadShared;
}

void Desktop::rebuild()
{
    auto& holder = currentDesktop();
    std::unique_ptr<Desktop> fresh(new Desktop(holder.desktop->threadShared->registeredMessages));
    fresh->takeOverLastingState(*holder.desktop);
    std::unique_ptr<Desktop> old;
    {
        std::lock_guard guard(holder.lock);
        old = std::exchange(holder.desktop, std::move(fresh));
    }
}

void Desktop::takeOverLastingState(Desktop& predecessor)
{
    windows.continueNumberingAfter(predecessor.windows);
    gdiObjects.continueNumberingAfter(predecessor.gdiObjects);
    menus.nextHandle = predecessor.menus.nextHandle;
    strings.liveStrings = predecessor.strings.liveStrings;
    {
        std::lock_guard guard(predecessor.runningObjects.lock);
        runningObjects.nextRegistration = predecessor.runningObjects.nextRegistration;
    }
    std::lock_guard guard(predecessor.bindings.lock);
    bindings.lastBindingId = predecessor.bindings.lastBindingId;
}

}  // namespace platform::detail
