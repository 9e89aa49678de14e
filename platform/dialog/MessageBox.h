#pragma once
// Message boxes: modal windows of class "#32770" whose title is the caption. A box is answered through
// the user-input API (platform::user::answerMessageBox); while it is open it is the window in front
// and its own modal loop keeps dispatching messages, timers and paints. Every box shown is logged.

#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

// Buttons.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
// Icons.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
// Default button and modality.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// Answers (also the ids of the standard dialog buttons).
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

extern "C" {

// Shows the box and returns the answer (IDOK, IDYES, IDNO...). A null caption shows "Error", a null
// text an empty one. 0 (and nothing shown or logged) when `owner` is given but is not a window; 0 as
// well when the box goes away unanswered (its owner is destroyed, or a quit request arrives).
// On the virtual clock, throws platform::ModalLoopStalled when nobody is left to answer.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
}

namespace platform {

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;  // the MB_* flags as given
    HWND owner = nullptr;
    HWND window = nullptr;  // the box's own window
    int answer = 0;         // 0 while the box is open
};

// The boxes shown since the desktop started (or was reset), oldest first: the latest 1000, and all still open.
std::vector<MessageBoxRecord> messageBoxLog();

// Calls `observer` when a box opens (answer 0) and again when it is answered. A null observer removes
// it; there is one observer at a time.
void onMessageBox(std::function<void(const MessageBoxRecord&)> observer);

// The answers a box of this type accepts (IDOK for MB_OK, IDYES/IDNO for MB_YESNO...).
bool messageBoxAccepts(UINT type, int answer);

// The innermost open message box, or null.
HWND topmostMessageBox();

}  // namespace platform
