#pragma once
// Modal loops: a modal window runs a nested loop on the user-interface thread.
//
// exec() keeps dispatching posted messages, paints and due timers, so everything else on the desktop
// goes on while the modal window is open (motion keeps being routed behind a message box). done()
// makes the innermost exec() that owns this loop return its result once the message being dispatched
// has finished. Loops nest: a loop started while another runs must end before the outer one can.
//
// When the queue is idle the loop does what the user would do next:
//   1. if the script has allowed time to pass (platform::user::allowTime) and the clock is virtual, it
//      moves the clock to the next due timer, or by the rest of the allowance, and goes on;
//   2. otherwise it runs the next scripted user action (platform::user::schedule);
//   3. otherwise, on the virtual clock, nothing can ever happen: it throws ModalLoopStalled naming
//      the modal window, instead of hanging. On the real clock it waits for the next posted message,
//      scheduled action or due timer.
// Allowed time comes before the next action so that a script's "wait, then click" happens in that order.
// A WM_QUIT that arrives while the loop runs ends it with -1 and stays pending for the outer loop.
// When the modal window is destroyed without done() (its owner went away, say), the loop ends with -1.

#include "platform/Types.h"

#include <stdexcept>
#include <string>

namespace platform {

class ModalLoopStalled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModalLoop {
public:
    // `window` is the modal window the loop serves; it only names the loop in error messages.
    explicit ModalLoop(HWND window);
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Runs until done() is called and returns its result. Throws ModalLoopStalled as described above,
    // and passes on whatever a window procedure or scripted action throws. Calling exec() on a loop
    // that is already running throws std::logic_error.
    int exec();
    // Ends the loop with `result`; harmless when the loop is not running.
    void done(int result);
    bool isRunning() const { return running_; }
    HWND window() const { return window_; }

    // The innermost running loop, or null.
    static ModalLoop* innermost();

private:
    HWND window_;
    bool running_ = false;
    bool doneRequested_ = false;
    int result_ = 0;
    ModalLoop* outer_ = nullptr;
};

// Describes a window for error messages: class, title and handle.
std::string describeWindow(HWND window);

}  // namespace platform
