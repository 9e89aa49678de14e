// A Wayland client of the tests' own: one xdg-shell toplevel with the app_id and title it is given,
// that writes every keyboard event it gets to a log file, one line each, flushed at once:
//     ready                                   mapped (its first frame is on screen)
//     focus in | focus out                    keyboard focus came or went
//     key <keysym name> down|up mods=<S><C><A> held=<n>
// where the mods are those in effect for the key (S: Shift, C: Control, A: Alt, "-" for none) and
// `held` is the number of keys down after the event. It runs until the compositor closes it or goes.
//
// Usage: wayland_recording_client APP_ID TITLE LOG_FILE

#include "xdg-shell.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// The client keeps to this size whatever the compositor proposes, as onToplevelConfigure ignores
// the proposal.
constexpr int width = 320;
constexpr int height = 200;

// The state shared by all callbacks. The one instance lives in main and is passed to the listeners
// as their data pointer, so it has to outlive the dispatch loop.
struct Client {
    FILE* log = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_surface* surface = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    // Key codes now down. Being a set, it counts a second press of the same key once and lets a
    // release without a press pass unharmed.
    std::set<std::uint32_t> held;
    bool configured = false;
    bool running = true;

    void write(const std::string& line)
    {
        std::fprintf(log, "%s\n", line.c_str());
        // The tests read the log while this process still runs, so a line left in the buffer would
        // keep them waiting.
        std::fflush(log);
    }
};

// Makes a shared-memory buffer of opaque white: a row is 320 * 4 = 1280 bytes, the whole 1280 *
// 200 = 256000. Returns null when the memory cannot be had.
wl_buffer* whiteBuffer(wl_shm* shm)
{
    const int stride = width * 4;
    const int size = stride * height;
    const int file = memfd_create("recording-client", MFD_CLOEXEC);
    // A new memfd has length 0; writing to a mapping beyond the file's end would kill the process
    // with SIGBUS.
    if (file < 0 || ftruncate(file, size) != 0)
        return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (pixels == MAP_FAILED)
        return nullptr;
    std::memset(pixels, 0xFF, size);
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the request carries its own duplicate of the
    // descriptor, so both can go at once.
    wl_shm_pool_destroy(pool);
    close(file);
    return buffer;
}

// The letters come in the fixed order S, C, A, so expected lines can be compared as text. The
// query returns -1 for a modifier the keymap does not know, hence the test for more than 0.
std::string modifiersOf(xkb_state* state)
{
    std::string mods;
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
        mods += 'S';
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
        mods += 'C';
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0)
        mods += 'A';
    return mods.empty() ? "-" : mods;
}

// Replaces the keymap and the state made from it; the new state has no modifiers until onModifiers
// sets them. If the text does not compile, the state is null and key events are dropped until a
// usable keymap comes.
void onKeymap(void* data, wl_keyboard*, std::uint32_t format, int file, std::uint32_t size)
{
    auto* client = static_cast<Client*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
        if (text != MAP_FAILED) {
            xkb_state_unref(client->state);
            xkb_keymap_unref(client->keymap);
            client->keymap = xkb_keymap_new_from_string(client->context, static_cast<const char*>(text),
                                                        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            client->state = client->keymap ? xkb_state_new(client->keymap) : nullptr;
            munmap(text, size);
        }
    }
    // The descriptor is ours with each keymap event, whatever the format, and would leak if closed
    // only on success.
    close(file);
}

// The array of keys already down at this moment is ignored, so `held` counts presses seen since
// the focus came.
void onEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*)
{
    static_cast<Client*>(data)->write("focus in");
}

void onLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*)
{
    auto* client = static_cast<Client*>(data);
    // Releases after the focus has left go elsewhere; without this the old keys would be counted
    // at the next focus.
    client->held.clear();
    client->write("focus out");
}

void onKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t pressed)
{
    auto* client = static_cast<Client*>(data);
    if (!client->state)
        return;
    char name[64] = "?";
    // XKB key codes are the kernel's plus 8, so the Z position, 44, is looked up as 52. The symbol
    // depends on the modifiers in effect: the same key logs as "g", or as "G" with Shift.
    xkb_keysym_get_name(xkb_state_key_get_one_sym(client->state, key + 8), name, sizeof name);
    if (pressed == WL_KEYBOARD_KEY_STATE_PRESSED)
        client->held.insert(key);
    else
        client->held.erase(key);
    // `held` is already updated but the modifiers are not: Shift logs "down mods=- held=1", and
    // the next key shows "mods=S held=2" once onModifiers has run.
    client->write(std::string("key ") + name + (pressed == WL_KEYBOARD_KEY_STATE_PRESSED ? " down" : " up") +
                  " mods=" + modifiersOf(client->state) + " held=" + std::to_string(client->held.size()));
}

// The sole source of modifier state: onKey does not feed keys into the XKB state, as the
// compositor sends the resulting masks itself.
void onModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                 std::uint32_t locked, std::uint32_t group)
{
    auto* client = static_cast<Client*>(data);
    if (client->state)
        xkb_state_update_mask(client->state, depressed, latched, locked, 0, 0, group);
}

// Repeating is left to clients in this protocol; as none is done here, a key kept down logs one
// line. The empty handler must exist, since libwayland aborts on an event whose listener entry is
// null.
void onRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

// The entries are matched by position, so they have to stay in the protocol's order of events.
const wl_keyboard_listener keyboardListener = {onKeymap, onEnter, onLeave, onKey, onModifiers, onRepeat};

void onCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    // A seat that loses its last keyboard makes our keyboard object inert; one that gains a keyboard
    // again (a virtual keyboard made) needs a new one.
    auto* client = static_cast<Client*>(data);
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    // Both branches compare with the keyboard object we have, so an announcement that changes
    // nothing neither drops it nor makes a second one.
    if (!hasKeyboard && client->keyboard) {
        wl_keyboard_release(client->keyboard);
        client->keyboard = nullptr;
        client->held.clear();
    } else if (hasKeyboard && !client->keyboard) {
        client->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(client->keyboard, &keyboardListener, client);
    }
}

void onSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener seatListener = {onCapabilities, onSeatName};

// A client that leaves pings unanswered may be treated as hung.
void onPing(void*, xdg_wm_base* shell, std::uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}

const xdg_wm_base_listener shellListener = {onPing};

// A frame callback fires once and is requested once, so "ready" appears a single time in the log.
void onFrame(void* data, wl_callback* callback, std::uint32_t)
{
    wl_callback_destroy(callback);
    static_cast<Client*>(data)->write("ready");
}

const wl_callback_listener frameListener = {onFrame};

// A buffer may be attached only after the first configure is acknowledged, so the first frame is
// drawn here and not in main. Later configures are acknowledged and otherwise ignored.
void onSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial)
{
    auto* client = static_cast<Client*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (client->configured)
        return;
    client->configured = true;
    // The frame request is part of the state the commit below applies; made after it, it would
    // wait for another commit.
    wl_callback_add_listener(wl_surface_frame(client->surface), &frameListener, client);
    wl_surface_attach(client->surface, whiteBuffer(client->shm), 0, 0);
    wl_surface_commit(client->surface);
}

const xdg_surface_listener surfaceListener = {onSurfaceConfigure};

void onToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}

void onToplevelClose(void* data, xdg_toplevel*)
{
    static_cast<Client*>(data)->running = false;
}

// This event and the next belong to later versions of the shell than the version 1 bound in
// onGlobal; the handlers fill their places in the listener.
void onToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}

void onToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

const xdg_toplevel_listener toplevelListener = {onToplevelConfigure, onToplevelClose, onToplevelBounds,
                                                onToplevelCapabilities};

// Binds the globals as they are announced, in whatever order. The last number of each bind is the
// version spoken, which decides the events that can arrive: the seat's 5 includes key repeat
// information and the keyboard release request. Only the first seat is taken.
void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* client = static_cast<Client*>(data);
    const std::string which = interface;
    if (which == wl_compositor_interface.name)
        client->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (which == wl_shm_interface.name)
        client->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (which == xdg_wm_base_interface.name)
        client->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (which == wl_seat_interface.name && !client->seat) {
        client->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 5));
        // Added within the same callback, so the seat's capabilities, sent in answer to the bind,
        // find their listener.
        wl_seat_add_listener(client->seat, &seatListener, client);
    }
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

}  // namespace

// Exits with 2 for wrong usage, 1 when the log, the compositor or a needed global is missing, and
// 0 once the window is closed or the connection ends.
int main(int argumentCount, char** arguments)
{
    if (argumentCount != 4) {
        std::fprintf(stderr, "usage: %s APP_ID TITLE LOG_FILE\n", arguments[0]);
        return 2;
    }
    Client client;
    client.log = std::fopen(arguments[3], "w");
    wl_display* display = wl_display_connect(nullptr);
    if (!client.log || !display)
        return 1;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &client);
    // After this round trip the globals have been announced, so one still null is not offered. The
    // keyboard may come later, in the loop below.
    wl_display_roundtrip(display);
    if (!client.compositor || !client.shm || !client.shell || !client.seat)
        return 1;
    xdg_wm_base_add_listener(client.shell, &shellListener, &client);
    client.surface = wl_compositor_create_surface(client.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
    xdg_surface_add_listener(shellSurface, &surfaceListener, &client);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, &client);
    xdg_toplevel_set_app_id(toplevel, arguments[1]);
    xdg_toplevel_set_title(toplevel, arguments[2]);
    // A commit without a buffer asks for the first configure; from there onSurfaceConfigure takes
    // over.
    wl_surface_commit(client.surface);
    // Dispatch blocks until events come and returns -1 when the connection breaks, so a compositor
    // that goes away ends the loop just as a close request does.
    while (client.running && wl_display_dispatch(display) >= 0) {
    }
    wl_display_disconnect(display);
    return 0;
}
