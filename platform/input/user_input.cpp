/*
 * Turns user actions into calls on the script, the message queue, the windows and the topmost
 * message box. Scheduled actions and allowed time wait in ScriptedActions until an idle loop or
 * playScheduled uses them up, while activating a window and answering a box take effect directly.
 */
#include "platform/input/user_input.h"

#include "platform/input/idle_work.h"
#include "platform/input/scripted_actions.h"
#include "platform/window/message_box.h"
#include "platform/window/message_box_board.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_ops.h"

namespace platform::user {

void schedule(std::function<void()> action)
{
    detail::ScriptedActions::instance().add(std::move(action));
    detail::MessageQueue::instance().wake();
}

void allowTime(std::uint64_t milliseconds)
{
    detail::ScriptedActions::instance().allow(milliseconds);
    // Waking last means that a roused loop already sees the larger allowance.
    detail::MessageQueue::instance().wake();
}

std::uint64_t timeAllowed() { return detail::ScriptedActions::instance().allowed(); }

std::size_t scheduledActions() { return detail::ScriptedActions::instance().pending(); }

void playScheduled()
{
    // Messages already waiting are handled before any time passes or an action runs.
    pumpMessages();
    while (detail::doIdleWork())
        pumpMessages();
}

bool activate(HWND window) { return SetForegroundWindow(window) != FALSE; }

void activateNothing() { detail::clearFront(); }

bool answerMessageBox(int answer)
{
    const auto* box = detail::MessageBoxBoard::instance().topmost();
    // The null test has to come first, since the accepted answers depend on the type stored in the
    // box.
    if (!box || !messageBoxAccepts(box->type, answer))
        return false;
    box->loop->done(answer);
    return true;
}

} // namespace platform::user
