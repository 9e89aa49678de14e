#pragma once
// Posted key messages as real key events on the X server.
//
// The window in front gets them through the XTEST extension, as if typed; any other window gets them
// with XSendEvent. Keys go through the server's own keyboard mapping, so they arrive as the keysyms the
// application expects on whatever layout the server has.
//
// No key is ever left held. A key-down of an ordinary key is delivered at once as a complete press, so
// a key-down without its key-up (a handler that posts only key-downs) cannot leave it down, and the
// key-up that may follow finds nothing to do. Modifiers (Shift, Control, Alt) are held from their
// key-down to their key-up so that they surround the keys in between; whatever is still held is
// released by releaseAll(), which the platform calls when the dispatch of a message ends, and which
// also runs at exit.

#include "platform/Types.h"
#include "platform/x11/X11Connection.h"

#include <vector>

namespace platform::x11 {

class X11Keyboard {
public:
    enum class Result { Delivered, NoSuchKey, Failed };

    explicit X11Keyboard(X11Connection& connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // Delivers a key-down (`down`) or key-up of the virtual key. `inFront` chooses XTEST, otherwise the
    // events are sent to `target`. Failed: the target window is gone (or the server is).
    Result deliver(::Window target, bool inFront, WPARAM virtualKey, bool down);
    // Releases every key this keyboard holds down.
    void releaseAll();

private:
    // The key code for the keysym and whether Shift must be held to get it; code 0 when none.
    KeyCode codeFor(KeySym keysym, bool& needsShift) const;
    unsigned modifierMaskOf(KeySym keysym) const;
    void fake(KeyCode code, bool down);
    bool send(::Window target, KeyCode code, unsigned state, bool down);

    X11Connection& connection_;
    bool haveTestExtension_ = false;
    std::vector<KeyCode> heldKeys_;  // pressed with XTEST, in order
    unsigned sentModifiers_ = 0;     // the modifier state that sent events carry
};

}  // namespace platform::x11
