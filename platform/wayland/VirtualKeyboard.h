#pragma once
// Posted key messages as key events of one virtual keyboard on the compositor's seat.
//
// The keymap is ours: libxkbcommon builds it with one key for each keysym a virtual key can give (page
// keys, arrows, letters, digits, keypad, punctuation, function keys, the modifiers), each keysym on
// the first level of its key (a letter's capital on the second, as on any keyboard). The symbols come
// from our keymap, so they are the same whatever layout the user types with, and "+" needs no Shift.
// The key codes are those of a US keyboard's keys for the same symbols, for programs that read a
// shortcut by the key's place (Chromium does, for Control with punctuation).
//
// The keymap is uploaded once and the compositor is waited for (a roundtrip) before the first key: a
// fresh virtual keyboard's first key can be lost otherwise.
//
// No key is ever left held. A key-down of an ordinary key is sent at once as a complete press, so a
// key-down without its key-up cannot leave it down. Modifiers (Shift, Control, Alt) are held from their
// key-down to their key-up so that they surround the keys in between, and the modifier state goes out
// with the protocol's `modifiers` request whenever it changes, as clients read it from there. Whatever
// is still held is released by releaseAll(), which the platform calls when the dispatch of a message
// ends, and which also runs when the keyboard goes.

#include "platform/Types.h"
#include "platform/errors/Expected.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct wl_display;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::wayland {

class VirtualKeyboard {
public:
    enum class Result { Delivered, NoSuchKey };

    // Creates the keyboard on `seat`, uploads its keymap and waits for the compositor to take it. A
    // failure saying why: libxkbcommon could not build the keymap, no memory file for it, the compositor
    // refused or went away.
    static Expected<std::unique_ptr<VirtualKeyboard>> create(wl_display* display,
                                                             zwp_virtual_keyboard_manager_v1* manager, wl_seat* seat);
    ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    // Sends a key-down (`down`) or key-up of the virtual key to whatever has the keyboard focus.
    Result deliver(WPARAM virtualKey, bool down);
    // Releases every key this keyboard holds down and clears the modifier state.
    void releaseAll();
    // Whether any key is held down now.
    bool holdsKeys() const { return !heldKeys_.empty(); }

    // The keymap text uploaded to the compositor (libxkbcommon's own rendering of it).
    const std::string& keymapText() const { return keymapText_; }

private:
    VirtualKeyboard() = default;
    Expected<void> build();
    Expected<void> upload(wl_display* display);
    // Sends the key (an xkb key code) and, when that changes them, the modifiers that follow from it.
    void send(std::uint32_t keycode, bool down);
    std::uint32_t now() const;

    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::string keymapText_;
    std::unordered_map<std::uint32_t, std::uint32_t> keycodeOfKeysym_;
    std::vector<std::uint32_t> heldKeys_;  // xkb key codes, in the order pressed
    std::int64_t startedMilliseconds_ = 0;
};

}  // namespace platform::wayland
