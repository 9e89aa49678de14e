#include "platform/wayland/VirtualKeyboard.h"

#include "platform/files/UniqueFd.h"

#include "platform/x11/KeyMapping.h"
#include "virtual-keyboard-v1.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace platform::wayland {

namespace {

// The protocol's keymap format for an XKB text keymap, and its key states.
constexpr std::uint32_t keymapFormatXkbText = 1;
constexpr std::uint32_t keyReleased = 0;
constexpr std::uint32_t keyPressed = 1;
// xkb key codes are evdev's plus 8; the first 8 do not exist.
constexpr std::uint32_t evdevOffset = 8;

// Every keysym a virtual key can give, each once.
std::vector<xkb_keysym_t> keysymsSent()
{
    std::set<xkb_keysym_t> keysyms;
    for (WPARAM virtualKey = 0; virtualKey < 256; ++virtualKey)
        if (const auto keysym = static_cast<xkb_keysym_t>(x11::keysymOfVirtualKey(virtualKey)); keysym != 0)
            keysyms.insert(keysym);
    return {keysyms.begin(), keysyms.end()};
}

// The real modifier a modifier keysym sets, or none.
const char* modifierOf(xkb_keysym_t keysym)
{
    switch (keysym) {
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R:
        return "Shift";
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R:
        return "Control";
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
        return "Mod1";
    case XKB_KEY_Caps_Lock:
        return "Lock";
    default:
        return nullptr;
    }
}

// Programs that take shortcuts by the key's place rather than its symbol (Chromium does, for Control
// with punctuation) read the key code as a US keyboard's, so each keysym gets the code of the key that
// gives it on a US keyboard (libxkbcommon's "us" layout tells which), and any other the next free code.
// The keysym itself always comes from our keymap, whatever layout the user has.
std::vector<std::uint32_t> keycodesFor(xkb_context* context, const std::vector<xkb_keysym_t>& keysyms)
{
    const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
    xkb_keymap* reference = xkb_keymap_new_from_names(context, &us, XKB_KEYMAP_COMPILE_NO_FLAGS);
    std::map<xkb_keysym_t, std::uint32_t> usKey;
    for (xkb_keycode_t code = reference ? xkb_keymap_min_keycode(reference) : 1;
         reference && code <= xkb_keymap_max_keycode(reference); ++code)
        for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(reference, code, 0); ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(reference, code, 0, level, &symbols);
            for (int index = 0; index < count; ++index)
                usKey.try_emplace(symbols[index], code);
        }
    xkb_keymap_unref(reference);

    std::set<std::uint32_t> taken;
    std::vector<std::uint32_t> codes(keysyms.size(), 0);
    for (std::size_t index = 0; index < keysyms.size(); ++index)
        if (const auto found = usKey.find(keysyms[index]); found != usKey.end() && taken.insert(found->second).second)
            codes[index] = found->second;
    std::uint32_t next = evdevOffset + 1;
    for (std::uint32_t& code : codes)
        if (code == 0) {
            while (taken.contains(next))
                ++next;
            code = next;
            taken.insert(next);
        }
    return codes;
}

// The keymap source: key <Kn> (code n) gives its keysym on the first level. Types and compatibility
// come from the system's "complete" sets, so the modifier keys act as modifiers.
std::string keymapSource(const std::vector<xkb_keysym_t>& keysyms, const std::vector<std::uint32_t>& codes)
{
    std::string keycodes, symbols;
    for (std::size_t index = 0; index < keysyms.size(); ++index) {
        const std::string key = "<K" + std::to_string(codes[index]) + ">";
        keycodes += "  " + key + " = " + std::to_string(codes[index]) + ";\n";
        char name[64];
        xkb_keysym_get_name(keysyms[index], name, sizeof name);
        // A letter has its capital on the second level, as on any keyboard, so that Shift with it
        // gives the capital that programs bind (Shift+J is "J").
        const xkb_keysym_t upper = xkb_keysym_to_upper(keysyms[index]);
        char upperName[64];
        xkb_keysym_get_name(upper, upperName, sizeof upperName);
        symbols += "  key " + key + " { [ " + name + (upper != keysyms[index] ? std::string(", ") + upperName : "") +
                   " ] };\n";
        if (const char* modifier = modifierOf(keysyms[index]))
            symbols += "  modifier_map " + std::string(modifier) + " { " + key + " };\n";
    }
    return "xkb_keymap {\n"
           "xkb_keycodes \"orbidesk\" {\n  minimum = 8;\n  maximum = 255;\n" +
           keycodes +
           "};\n"
           "xkb_types \"orbidesk\" { include \"complete\" };\n"
           "xkb_compatibility \"orbidesk\" { include \"complete\" };\n"
           "xkb_symbols \"orbidesk\" {\n" +
           symbols + "};\n};\n";
}

}  // namespace

Expected<std::unique_ptr<VirtualKeyboard>>
VirtualKeyboard::create(wl_display* display, zwp_virtual_keyboard_manager_v1* manager, wl_seat* seat)
{
    std::unique_ptr<VirtualKeyboard> keyboard(new VirtualKeyboard());
    if (auto built = keyboard->build(); !built)
        return failure(std::move(built.error()));
    keyboard->keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    if (auto uploaded = keyboard->upload(display); !uploaded)
        return failure(std::move(uploaded.error()));
    return keyboard;
}

VirtualKeyboard::~VirtualKeyboard()
{
    releaseAll();
    if (keyboard_)
        zwp_virtual_keyboard_v1_destroy(keyboard_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

Expected<void> VirtualKeyboard::build()
{
    startedMilliseconds_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const std::vector<xkb_keysym_t> keysyms = keysymsSent();
    const std::vector<std::uint32_t> codes = context_ ? keycodesFor(context_, keysyms) : std::vector<std::uint32_t>();
    if (context_)
        keymap_ = xkb_keymap_new_from_string(context_, keymapSource(keysyms, codes).c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_)
        state_ = xkb_state_new(keymap_);
    char* text = keymap_ ? xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (!state_ || !text) {
        free(text);
        return failure("libxkbcommon could not build the virtual keyboard's keymap (is xkb-data installed?)");
    }
    keymapText_ = text;
    free(text);
    for (std::size_t index = 0; index < keysyms.size(); ++index)
        keycodeOfKeysym_[keysyms[index]] = codes[index];
    return {};
}

Expected<void> VirtualKeyboard::upload(wl_display* display)
{
    // The compositor maps the keymap from a file; the terminating zero is part of it.
    const UniqueFd file(memfd_create("orbidesk-keymap", MFD_CLOEXEC));
    const std::size_t size = keymapText_.size() + 1;
    if (!file || write(file.get(), keymapText_.c_str(), size) != static_cast<ssize_t>(size))
        return failure("no memory file for the virtual keyboard's keymap");
    zwp_virtual_keyboard_v1_keymap(keyboard_, keymapFormatXkbText, file.get(), static_cast<std::uint32_t>(size));
    if (wl_display_roundtrip(display) < 0)
        return failure("it refused the virtual keyboard");
    return {};
}

std::uint32_t VirtualKeyboard::now() const
{
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return static_cast<std::uint32_t>(milliseconds - startedMilliseconds_);
}

void VirtualKeyboard::send(std::uint32_t keycode, bool down)
{
    zwp_virtual_keyboard_v1_key(keyboard_, now(), keycode - evdevOffset, down ? keyPressed : keyReleased);
    const auto changed = xkb_state_update_key(state_, keycode, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    if (changed &
        (XKB_STATE_MODS_DEPRESSED | XKB_STATE_MODS_LATCHED | XKB_STATE_MODS_LOCKED | XKB_STATE_LAYOUT_EFFECTIVE))
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
}

VirtualKeyboard::Result VirtualKeyboard::deliver(WPARAM virtualKey, bool down)
{
    const auto found = keycodeOfKeysym_.find(static_cast<xkb_keysym_t>(x11::keysymOfVirtualKey(virtualKey)));
    if (found == keycodeOfKeysym_.end())
        return Result::NoSuchKey;
    const std::uint32_t keycode = found->second;
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), keycode);
    if (x11::isModifierKey(virtualKey)) {
        if (down && held == heldKeys_.end()) {
            send(keycode, true);
            heldKeys_.push_back(keycode);
        } else if (!down && held != heldKeys_.end()) {
            heldKeys_.erase(held);
            send(keycode, false);
        }
        return Result::Delivered;
    }
    // The press is complete at the key-down.
    if (down) {
        send(keycode, true);
        send(keycode, false);
    }
    return Result::Delivered;
}

void VirtualKeyboard::releaseAll()
{
    while (!heldKeys_.empty()) {
        const std::uint32_t keycode = heldKeys_.back();
        heldKeys_.pop_back();
        send(keycode, false);
    }
}

}  // namespace platform::wayland
