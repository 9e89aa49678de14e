#pragma once
// Which application an in-process window belongs to: the program (with its plug-ins and the platform's
// own dialogs), or another application. On the stand-in desktop the stand-in applications are other
// applications that happen to live in this process; the system reads the title of another
// application's window from its stored caption, without calling its window procedure, as it does for
// a window of another process (GetWindowTextA, GetWindowTextLengthA).
//
// A window belongs to another application when it is created while an OtherApplicationScope lives on
// the user-interface thread; every other window is the program's.

namespace platform {

class OtherApplicationScope {
public:
    // Windows created from now on belong to another application. Scopes nest. Never fails.
    OtherApplicationScope();
    // Windows created from now on belong to whoever created them before this scope began.
    ~OtherApplicationScope();
    OtherApplicationScope(const OtherApplicationScope&) = delete;
    OtherApplicationScope& operator=(const OtherApplicationScope&) = delete;
};

// Whether new windows belong to another application now.
bool creatingOtherApplicationsWindows();

}  // namespace platform
