#pragma once
// The user. Every human action on the desktop goes through here, alike for tests, the desktop script
// and any later front end, so that all of them drive the program the same way.
//
// An action is a plain function that acts on the desktop now and says whether it could. When the
// action would open a modal window (a message box, a dialog) the caller must not be the one to answer
// it: queue the answer first with schedule(), and the modal loop runs it when it is idle. Time is
// handed out the same way: allowTime() adds to a budget that idle modal loops spend on the virtual
// clock. Further actions (clicks, combo picks, menus...) live in their own files in this folder and
// follow the same pattern.

#include "platform/Types.h"

#include <cstdint>
#include <functional>

namespace platform::user {

// Queues an action; the idle modal loop (or playScheduled) runs queued actions in order. May be called
// from any thread.
void schedule(std::function<void()> action);
// Lets idle modal loops (or playScheduled) move the virtual clock by up to `milliseconds` more. On the
// real clock, where time passes by itself, the next queued action waits until that much has passed.
void allowTime(std::uint64_t milliseconds);
// Time still allowed to pass.
std::uint64_t timeAllowed();
// Actions queued and not yet run.
std::size_t scheduledActions();

// Outside any modal loop: dispatches what is pending, then spends the allowed time and runs the queued
// actions in the order a modal loop would, until both are used up and the queue is idle.
void playScheduled();

// Brings the window to the front, as a click on it would. False when it is not a window.
bool activate(HWND window);
// Clicks the empty desktop: no window is in front afterwards.
void activateNothing();
// Presses the button `answer` (IDOK, IDYES, IDNO...) of the topmost open message box. False when no
// box is open or the box has no such button.
bool answerMessageBox(int answer);

}  // namespace platform::user
