/*
 * Carries out the user's actions at once or stores them for an idle loop. schedule and allowTime
 * write to the state shared between threads and then wake the queue, so that a sleeping loop looks
 * at the script again. playScheduled plays that script when no modal loop is there to do it.
 */
#include "platform/input/UserInput.h"

#include "platform/desktop/Desktop.h"
#include "platform/dialog/MessageBox.h"
#include "platform/dialog/MessageBoxBoard.h"
#include "platform/input/IdleWork.h"
#include "platform/input/ScriptedActions.h"
#include "platform/time/DesktopClock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/window/WindowOps.h"

namespace platform::user {

void schedule(std::function<void()> action)
{
    const auto shared = detail::Desktop::sharedWithThreads();
    shared->script.add(std::move(action));
    // The wake comes after the action is stored, so the loop it rouses can find the action.
    shared->queue.wake();
}

void allowTime(std::uint64_t milliseconds)
{
    const auto shared = detail::Desktop::sharedWithThreads();
    // On the real clock at 1000, allowing 500 holds queued actions until 1500; on the virtual
    // clock the 500 is added to the allowance instead.
    if (shared->clock.mode() == ClockMode::Real)
        shared->script.holdUntil(shared->clock.now() + milliseconds);
    else
        shared->script.allow(milliseconds);
    shared->queue.wake();
}

std::uint64_t timeAllowed()
{
    return detail::ScriptedActions::instance().allowed();
}

std::size_t scheduledActions()
{
    return detail::ScriptedActions::instance().pending();
}

void playScheduled()
{
    pumpMessages();
    // An idle step may post messages or make a timer due, so the queue is pumped again before the
    // next step.
    while (detail::doIdleWork())
        pumpMessages();
}

bool activate(HWND window)
{
    return SetForegroundWindow(window) != FALSE;
}

void activateNothing()
{
    detail::clearFront();
}

bool answerMessageBox(int answer)
{
    const auto* box = detail::MessageBoxBoard::instance().topmost();
    if (!box || !messageBoxAccepts(box->type, answer))
        return false;
    box->loop->done(answer);
    return true;
}

}  // namespace platform::user
