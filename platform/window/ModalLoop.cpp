/*
 * Runs a nested message loop for a modal window. exec() makes itself the desktop's innermost loop,
 * then on each turn takes one message, or does idle work, or waits. done() only records a result
 * and sets a flag, which exec() tests between turns.
 */
#include "platform/window/ModalLoop.h"

#include "platform/desktop/Desktop.h"
#include "platform/input/IdleWork.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <cstdio>

namespace platform {

namespace {
ModalLoop*& innermostLoop()
{
    return detail::Desktop::current().innermostLoop;
}
}

std::string describeWindow(HWND window)
{
    char className[256];
    char title[256];
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%lx", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window)));
    // Tested before the text buffers are read, because they stay unwritten for a handle that is
    // not a window.
    if (!IsWindow(window))
        return std::string("window ") + handle + " (gone)";
    return std::string("window \"") + title + "\" of class \"" + className + "\" (" + handle + ")";
}

ModalLoop::ModalLoop(HWND window) : window_(window) {}

ModalLoop* ModalLoop::innermost()
{
    return innermostLoop();
}

void ModalLoop::done(int result)
{
    if (!running_)
        return;
    // A second call before the loop tests the flag wins: done(1) then done(2) returns 2.
    result_ = result;
    doneRequested_ = true;
}

int ModalLoop::exec()
{
    if (running_)
        throw std::logic_error("A modal loop was started again while it runs: " + describeWindow(window_));
    running_ = true;
    doneRequested_ = false;
    result_ = 0;
    outer_ = innermostLoop();
    innermostLoop() = this;
    // Restores the outer loop on every way out, including an exception from a window procedure.
    struct Leave {
        ModalLoop& loop;
        ~Leave()
        {
            loop.running_ = false;
            innermostLoop() = loop.outer_;
        }
    } leave{*this};

    // A loop given no valid window at the start is not ended by the check below.
    const bool servesAWindow = IsWindow(window_) != FALSE;
    while (!doneRequested_) {
        // Nobody can answer a window that is gone; waiting for it would only stall or hang.
        if (servesAWindow && !IsWindow(window_))
            return -1;
        // Read before looking for messages, so a post arriving after an empty peek still changes
        // the number the wait compares.
        const std::uint64_t seen = detail::MessageQueue::instance().generation();
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit request belongs to the outermost loop; this one just gives way.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return -1;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (detail::doIdleWork())
            continue;
        detail::waitForWork(seen, "Modal " + describeWindow(window_));
    }
    return result_;
}

}  // namespace platform
