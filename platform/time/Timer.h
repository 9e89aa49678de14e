#pragma once
// Window timers and the tick count. A due timer does not call anything by itself: it makes the queue
// produce WM_TIMER when nothing posted is waiting, and one WM_TIMER covers however many periods were
// missed. The clock behind them is described in Clock.h.

#include "platform/Types.h"

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

extern "C" {

// Starts (or restarts, for the same window and id) a timer that is due every `milliseconds` (0 counts
// as 1) from now. With a window, returns `id` (1 when `id` is 0, which is then the timer's id); without
// one, `id` is ignored and a fresh id is returned. When `procedure` is given, DispatchMessageA calls it
// instead of the window procedure. 0 when the window is given but is not a window.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
// Ends a timer; WM_TIMER of it is never produced again. FALSE when there is no such timer.
BOOL KillTimer(HWND window, UINT_PTR id);
// Milliseconds on the desktop clock (virtual: 0 at start and after resetDesktop).
DWORD GetTickCount();
}
