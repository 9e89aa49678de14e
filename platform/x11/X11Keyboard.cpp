/*
 * Turns virtual keys into X key events. A key is mapped to a keysym and then to a key code, which
 * deliver either presses through XTEST or sends straight to the target window. Modifiers and
 * ordinary keys share state: a modifier's key-down sets its mask in sentModifiers_ for both
 * routes, and a press made through XTEST is also noted in heldKeys_. The ordinary keys that follow
 * read the mask, and releaseAll clears both.
 */
#include "platform/x11/X11Keyboard.h"

#include "platform/x11/KeyMapping.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

namespace platform::x11 {

X11Keyboard::X11Keyboard(X11Connection& connection) : connection_(connection)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    haveTestExtension_ =
        !connection_.gone() && XTestQueryExtension(connection_.display(), &eventBase, &errorBase, &major, &minor);
}

X11Keyboard::~X11Keyboard()
{
    releaseAll();
}

KeyCode X11Keyboard::codeFor(KeySym keysym, bool& needsShift) const
{
    needsShift = false;
    Display* display = connection_.display();
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        return 0;
    // Shift is needed only when the keysym is missing from the plain level and found on the
    // shifted one: on a key that gives a and A, XK_a needs none and XK_A does.
    needsShift = XkbKeycodeToKeysym(display, code, 0, 0) != keysym && XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    return code;
}

unsigned X11Keyboard::modifierMaskOf(KeySym keysym) const
{
    switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R:
        return ShiftMask;
    case XK_Control_L:
    case XK_Control_R:
        return ControlMask;
    default:
        return Mod1Mask;
    }
}

void X11Keyboard::fake(KeyCode code, bool down)
{
    XTestFakeKeyEvent(connection_.display(), code, down ? True : False, CurrentTime);
}

bool X11Keyboard::send(::Window target, KeyCode code, unsigned state, bool down)
{
    XKeyEvent event{};
    event.type = down ? KeyPress : KeyRelease;
    event.display = connection_.display();
    event.window = target;
    event.root = connection_.root();
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    event.state = state;
    event.keycode = code;
    event.same_screen = True;
    XEvent wrapped{};
    wrapped.xkey = event;
    return XSendEvent(connection_.display(), target, True, down ? KeyPressMask : KeyReleaseMask, &wrapped) != 0;
}

X11Keyboard::Result X11Keyboard::deliver(::Window target, bool inFront, WPARAM virtualKey, bool down)
{
    if (connection_.gone())
        return Result::Failed;
    const KeySym keysym = keysymOfVirtualKey(virtualKey);
    if (keysym == NoSymbol)
        return Result::NoSuchKey;
    bool needsShift = false;
    const KeyCode code = codeFor(keysym, needsShift);
    if (code == 0)
        return Result::NoSuchKey;
    const bool useTest = inFront && haveTestExtension_;

    if (isModifierKey(virtualKey)) {
        const unsigned mask = modifierMaskOf(keysym);
        const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), code);
        if (down) {
            sentModifiers_ |= mask;
            // A repeated key-down is not pressed again, so a code is in heldKeys_ at most once and
            // one key-up clears it.
            if (useTest && held == heldKeys_.end()) {
                fake(code, true);
                heldKeys_.push_back(code);
            }
        } else {
            sentModifiers_ &= ~mask;
            // The release depends on heldKeys_ and not on inFront, so a modifier pressed in front
            // still comes up when its key-up is meant for a window behind.
            if (held != heldKeys_.end()) {
                fake(code, false);
                heldKeys_.erase(held);
            }
        }
        XFlush(connection_.display());
        return connection_.gone() ? Result::Failed : Result::Delivered;
    }

    // The press was complete at the key-down.
    if (!down)
        return Result::Delivered;
    if (useTest) {
        bool unused = false;
        const bool shiftHeld = (sentModifiers_ & ShiftMask) != 0;
        // A Shift that is already down is left alone, since faking its release after this key
        // would end it before its own key-up.
        const KeyCode shift = needsShift && !shiftHeld ? codeFor(XK_Shift_L, unused) : 0;
        if (shift)
            fake(shift, true);
        fake(code, true);
        fake(code, false);
        if (shift)
            fake(shift, false);
        XFlush(connection_.display());
        return connection_.gone() ? Result::Failed : Result::Delivered;
    }
    // With Control down, a key that needs Shift carries ControlMask | ShiftMask, 4 | 1 = 5.
    const unsigned state = sentModifiers_ | (needsShift ? ShiftMask : 0);
    // A vanished target shows up as an X error after XSendEvent has returned, so the trap gives
    // the verdict and the result of send is not used.
    connection_.startTrap();
    send(target, code, state, true);
    send(target, code, state, false);
    return connection_.trapFailed() ? Result::Failed : Result::Delivered;
}

void X11Keyboard::releaseAll()
{
    sentModifiers_ = 0;
    if (heldKeys_.empty() || connection_.gone()) {
        heldKeys_.clear();
        return;
    }
    // The last key pressed is released first: after Control then Shift, Shift comes up before
    // Control.
    for (auto key = heldKeys_.rbegin(); key != heldKeys_.rend(); ++key)
        fake(*key, false);
    heldKeys_.clear();
    // Waits until the server has released them: whatever happens next, nothing is left held.
    XSync(connection_.display(), False);
}

}  // namespace platform::x11
