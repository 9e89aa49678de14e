#include "platform/input/ScriptedActions.h"
#include "platform/shell/ShellLog.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/TimerTable.h"
#include "platform/window/DesktopState.h"
#include "platform/dialog/MessageBoxBoard.h"
#include "platform/window/MessageQueue.h"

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
