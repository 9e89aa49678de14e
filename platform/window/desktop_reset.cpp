#include "platform/input/scripted_actions.h"
#include "platform/shell/shell_log.h"
#include "platform/time/desktop_clock.h"
#include "platform/time/timer_table.h"
#include "platform/window/desktop_state.h"
#include "platform/window/message_box_board.h"
#include "platform/window/message_queue.h"

namespace platform {

void resetDesktop()
{
    // The queue first: it forgets every live handle, and the window table then re-adds the desktop's.
    detail::MessageQueue::instance().reset();
    detail::WindowTable::instance().reset();
    detail::TimerTable::instance().reset();
    detail::DesktopClock::instance().reset();
    detail::ScriptedActions::instance().reset();
    detail::MessageBoxBoard::instance().reset();
    detail::ShellLog::instance().reset();
}

} // namespace platform
