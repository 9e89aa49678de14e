/*
 * Puts an icon with a two-entry menu on the user's session bus and turns clicks into the two
 * actions it was given. TrayItem::start opens the bus, exports the icon and menu objects, claims a
 * name and registers with the tray watcher, on the caller's thread. From then on Bus::run works
 * the connection on a thread of its own, and the handlers run there. They get the Bus as userdata,
 * so it must stay at one address. The destructor of TrayItem signals the stop event and joins the
 * thread before the Bus is destroyed.
 */
#include "launch/TrayItem.h"

#include "platform/files/UniqueFd.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>

namespace {

constexpr const char* itemPath = "/StatusNotifierItem";
// Tray hosts learn this path from the item's Menu property.
constexpr const char* menuPath = "/MenuBar";
constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";

// The menu: the root (0) and its two entries.
enum MenuEntry : std::int32_t { Root = 0, Settings = 1, Exit = 2 };

const char* labelOf(std::int32_t entry)
{
    // A null label doubles as the test for an unknown id, which getLayout and getProperty rely on.
    // Root has none either, so getLayout lets it through separately.
    return entry == Settings ? "Settings…" : entry == Exit ? "Exit" : nullptr;
}

}  // namespace

struct TrayItem::Bus {
    sd_bus* bus = nullptr;
    sd_bus_slot* itemSlot = nullptr;
    sd_bus_slot* menuSlot = nullptr;
    sd_bus_slot* watcherSlot = nullptr;
    // Called on the bus thread, so both must be fit to run there and return soon: while one runs,
    // no other bus call is answered.
    Actions actions;
    std::string iconThemePath;
    std::string serviceName;
    platform::UniqueFd stopEvent;
    std::thread thread;

    // Slots go before the connection they belong to. Each call accepts null, so a Bus that start
    // gave up halfway is cleaned up here too.
    ~Bus()
    {
        sd_bus_slot_unref(watcherSlot);
        sd_bus_slot_unref(menuSlot);
        sd_bus_slot_unref(itemSlot);
        sd_bus_flush_close_unref(bus);
    }

    // Tells the tray host about the item; without one the call fails and nothing else happens.
    void registerWithWatcher()
    {
        // There is no callback and no slot: the answer is ignored and not waited for, so a slow
        // host does not hold up the start.
        sd_bus_call_method_async(bus, nullptr, watcherName, "/StatusNotifierWatcher", watcherName,
                                 "RegisterStatusNotifierItem", nullptr, nullptr, "s", serviceName.c_str());
    }

    // Alternates between draining the bus and sleeping in poll. Returns when the connection fails
    // or the stop event is readable; the event is not read, as one signal ends the loop for good.
    void run()
    {
        for (;;) {
            int processed = 0;
            // sd_bus_process handles at most one message a call and returns 0 when nothing is
            // left. Polling sooner could sleep while messages already read wait in sd-bus's own
            // queue.
            while ((processed = sd_bus_process(bus, nullptr)) > 0) {
            }
            if (processed < 0)
                return;
            std::uint64_t until = 0;
            int timeout = -1;
            if (sd_bus_get_timeout(bus, &until) >= 0 && until != UINT64_MAX) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const std::uint64_t nowMicroseconds = std::uint64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
                // sd-bus gives an absolute monotonic time in microseconds, while poll takes a wait
                // in milliseconds. Rounding up keeps poll from waking too early: 1500 left becomes
                // (1500 + 999) / 1000 = 2. A time already past gives 0, and UINT64_MAX leaves -1,
                // a wait without limit.
                timeout = until <= nowMicroseconds ? 0 : int((until - nowMicroseconds + 999) / 1000);
            }
            // The events are asked for anew each round, because sd-bus wants to hear of
            // writability just while it has output waiting.
            pollfd watched[2] = {{sd_bus_get_fd(bus), short(sd_bus_get_events(bus)), 0}, {stopEvent.get(), POLLIN, 0}};
            if (poll(watched, 2, timeout) < 0 && errno != EINTR)
                return;
            if (watched[1].revents != 0)
                return;
        }
    }

    void activate(std::int32_t entry)
    {
        if (entry == Settings)
            actions.openSettings();
        else if (entry == Exit)
            actions.exit();
    }
};

namespace {

TrayItem::Bus& busOf(void* userdata)
{
    return *static_cast<TrayItem::Bus*>(userdata);
}

// One getter serves the whole itemTable. The type appended must match the signature there: "o" for
// Menu, "b" for ItemIsMenu and "s" for the rest.
int itemProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void* userdata,
                 sd_bus_error*)
{
    const std::string_view name = property;
    if (name == "Menu")
        return sd_bus_message_append(reply, "o", menuPath);
    // False tells the host that a click is to call Activate rather than open the menu.
    if (name == "ItemIsMenu")
        return sd_bus_message_append(reply, "b", 0);
    const char* value = name == "Category"        ? "ApplicationStatus"
                        : name == "Id"            ? "orbidesk"
                        : name == "Title"         ? "Orbidesk"
                        : name == "Status"        ? "Active"
                        : name == "IconName"      ? "orbidesk"
                        : name == "IconThemePath" ? busOf(userdata).iconThemePath.c_str()
                                                  : "";
    return sd_bus_message_append(reply, "s", value);
}

int replyEmpty(sd_bus_message* call, void*, sd_bus_error*)
{
    return sd_bus_reply_method_return(call, "");
}

// A click on the icon itself opens the page, as "Settings…" does.
int activateItem(sd_bus_message* call, void* userdata, sd_bus_error*)
{
    busOf(userdata).activate(Settings);
    return sd_bus_reply_method_return(call, "");
}

int appendEntryProperties(sd_bus_message* reply, std::int32_t entry)
{
    // In the dbusmenu protocol, children-display set to submenu marks an entry that has children.
    // The number after the signature counts the pairs that follow: 1 here, 2 below.
    if (entry == Root)
        return sd_bus_message_append(reply, "a{sv}", 1, "children-display", "s", "submenu");
    return sd_bus_message_append(reply, "a{sv}", 2, "label", "s", labelOf(entry), "enabled", "b", 1);
}

// One entry of the layout: (id, properties, children).
int appendLayout(sd_bus_message* reply, std::int32_t entry, bool withChildren)
{
    // From here on a step runs only if the one before it succeeded, so the first error is the one
    // returned. Containers must be closed in the reverse order of opening.
    int result = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
    if (result >= 0)
        result = sd_bus_message_append(reply, "i", entry);
    if (result >= 0)
        result = appendEntryProperties(reply, entry);
    if (result >= 0)
        result = sd_bus_message_open_container(reply, 'a', "v");
    for (const std::int32_t child : {Settings, Exit}) {
        // Children are wrapped as variants, and the recursion passes false, so it ends after one
        // level. For Settings or Exit the array stays empty but is still written, as the signature
        // demands.
        if (result < 0 || entry != Root || !withChildren)
            break;
        result = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
        if (result >= 0)
            result = appendLayout(reply, child, false);
        if (result >= 0)
            result = sd_bus_message_close_container(reply);
    }
    if (result >= 0)
        result = sd_bus_message_close_container(reply);
    if (result >= 0)
        result = sd_bus_message_close_container(reply);
    return result;
}

int getLayout(sd_bus_message* call, void*, sd_bus_error* error)
{
    std::int32_t parent = 0, depth = 0;
    int result = sd_bus_message_read(call, "ii", &parent, &depth);
    if (result < 0)
        return result;
    if (parent != Root && !labelOf(parent))
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "no such menu entry");
    sd_bus_message* reply = nullptr;
    result = sd_bus_message_new_method_return(call, &reply);
    // The layout's revision is constant, as the menu does not change while it is up.
    if (result >= 0)
        result = sd_bus_message_append(reply, "u", 1);
    // Depth 0 asks for the entry alone. Other values, -1 for no limit included, add the children,
    // and below Root that is the whole tree.
    if (result >= 0)
        result = appendLayout(reply, parent, depth != 0);
    if (result >= 0)
        result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

int getGroupProperties(sd_bus_message* call, void*, sd_bus_error*)
{
    sd_bus_message* reply = nullptr;
    int result = sd_bus_message_new_method_return(call, &reply);
    if (result >= 0)
        result = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
    // The ids in the request are not read: both entries are sent whatever was asked.
    for (const std::int32_t entry : {Settings, Exit}) {
        if (result >= 0)
            result = sd_bus_message_open_container(reply, 'r', "ia{sv}");
        if (result >= 0)
            result = sd_bus_message_append(reply, "i", entry);
        if (result >= 0)
            result = appendEntryProperties(reply, entry);
        if (result >= 0)
            result = sd_bus_message_close_container(reply);
    }
    if (result >= 0)
        result = sd_bus_message_close_container(reply);
    if (result >= 0)
        result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

int getProperty(sd_bus_message* call, void*, sd_bus_error* error)
{
    std::int32_t entry = 0;
    const char* name = nullptr;
    const int result = sd_bus_message_read(call, "is", &entry, &name);
    if (result < 0)
        return result;
    // Root is turned down here too, since it has no label.
    if (!labelOf(entry) || std::string_view(name) != "label")
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "no such property");
    return sd_bus_reply_method_return(call, "v", "s", labelOf(entry));
}

// Reads one event (id, kind, data, time) and acts on a click.
int readEvent(sd_bus_message* call, TrayItem::Bus& bus)
{
    std::int32_t entry = 0;
    const char* kind = nullptr;
    int result = sd_bus_message_read(call, "is", &entry, &kind);
    // Data and time are not used but must be passed over: eventGroup can leave the struct only
    // once it has been read to its end.
    if (result >= 0)
        result = sd_bus_message_skip(call, "vu");
    if (result >= 0 && std::string_view(kind) == "clicked")
        bus.activate(entry);
    return result;
}

int event(sd_bus_message* call, void* userdata, sd_bus_error*)
{
    const int result = readEvent(call, busOf(userdata));
    return result < 0 ? result : sd_bus_reply_method_return(call, "");
}

int eventGroup(sd_bus_message* call, void* userdata, sd_bus_error*)
{
    int result = sd_bus_message_enter_container(call, 'a', "(isvu)");
    // Entering returns 0 at the end of the array, which ends the loop without an error: with two
    // events, the third try gives 0. The result is set back to 1 after each event because the loop
    // goes on only while it is positive.
    while (result > 0 && (result = sd_bus_message_enter_container(call, 'r', "isvu")) > 0) {
        result = readEvent(call, busOf(userdata));
        if (result >= 0)
            result = sd_bus_message_exit_container(call);
        if (result >= 0)
            result = 1;
    }
    return result < 0 ? result : sd_bus_reply_method_return(call, "ai", 0);
}

int aboutToShow(sd_bus_message* call, void*, sd_bus_error*)
{
    // False says that the menu needs no refresh before it is shown, since its layout is fixed.
    return sd_bus_reply_method_return(call, "b", 0);
}

int aboutToShowGroup(sd_bus_message* call, void*, sd_bus_error*)
{
    return sd_bus_reply_method_return(call, "aiai", 0, 0);
}

int menuProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void*, sd_bus_error*)
{
    const std::string_view name = property;
    if (name == "Version")
        return sd_bus_message_append(reply, "u", 3);
    if (name == "IconThemePath")
        return sd_bus_message_append(reply, "as", 0);
    return sd_bus_message_append(reply, "s", name == "TextDirection" ? "ltr" : "normal");
}

// A tray host that starts after us gets the item too.
int watcherAppeared(sd_bus_message* signal, void* userdata, sd_bus_error*)
{
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    // The signal reports owner changes of other names as well. A non-empty new owner means the
    // watcher has appeared or changed hands; an empty one means it has left, and there is nobody
    // to tell.
    if (sd_bus_message_read(signal, "sss", &name, &before, &after) >= 0 && std::string_view(name) == watcherName &&
        after && *after)
        busOf(userdata).registerWithWatcher();
    return 0;
}

const sd_bus_vtable itemTable[] = {SD_BUS_VTABLE_START(0),
                                   SD_BUS_PROPERTY("Category", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("Id", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("Title", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("Status", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("IconName", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("IconThemePath", "s", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("Menu", "o", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_PROPERTY("ItemIsMenu", "b", itemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
                                   SD_BUS_METHOD("Activate", "ii", "", activateItem, SD_BUS_VTABLE_UNPRIVILEGED),
                                   SD_BUS_METHOD("SecondaryActivate", "ii", "", replyEmpty, SD_BUS_VTABLE_UNPRIVILEGED),
                                   SD_BUS_METHOD("ContextMenu", "ii", "", replyEmpty, SD_BUS_VTABLE_UNPRIVILEGED),
                                   SD_BUS_METHOD("Scroll", "is", "", replyEmpty, SD_BUS_VTABLE_UNPRIVILEGED),
                                   SD_BUS_SIGNAL("NewIcon", "", 0),
                                   SD_BUS_SIGNAL("NewStatus", "s", 0),
                                   SD_BUS_VTABLE_END};

const sd_bus_vtable menuTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", menuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", menuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", menuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", menuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", getLayout, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", getGroupProperties, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetProperty", "is", "v", getProperty, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Event", "isvu", "", event, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", eventGroup, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AboutToShow", "i", "b", aboutToShow, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", aboutToShowGroup, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
    SD_BUS_VTABLE_END};

}  // namespace

platform::Expected<std::unique_ptr<TrayItem>> TrayItem::start(Actions actions, std::string iconThemePath)
{
    auto bus = std::make_unique<Bus>();
    bus->actions = std::move(actions);
    bus->iconThemePath = std::move(iconThemePath);
    // The process id keeps two programs on one bus from claiming the same name: process 4321 gets
    // org.kde.StatusNotifierItem-4321-1.
    bus->serviceName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    int result = sd_bus_open_user(&bus->bus);
    if (result < 0) {
        bus->bus = nullptr;
        return platform::failure("no session bus for the tray icon");
    }
    bus->stopEvent.reset(eventfd(0, EFD_CLOEXEC));
    if (!bus->stopEvent)
        result = -errno;
    if (result >= 0)
        result = sd_bus_add_object_vtable(bus->bus, &bus->itemSlot, itemPath, "org.kde.StatusNotifierItem", itemTable,
                                          bus.get());
    if (result >= 0)
        result = sd_bus_add_object_vtable(bus->bus, &bus->menuSlot, menuPath, "com.canonical.dbusmenu", menuTable,
                                          bus.get());
    if (result >= 0)
        result = sd_bus_match_signal(bus->bus, &bus->watcherSlot, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", "NameOwnerChanged", watcherAppeared, bus.get());
    // The name comes after both objects, so whoever sees it appear finds them in place, and before
    // the registration that hands it to the watcher.
    if (result >= 0)
        result = sd_bus_request_name(bus->bus, bus->serviceName.c_str(), 0);
    if (result < 0)
        return platform::failure("cannot put the tray icon on the session bus: " + std::string(std::strerror(-result)));
    // Still on this thread, before the other one starts: an sd-bus connection must not be used
    // from two threads at once.
    bus->registerWithWatcher();
    Bus& running = *bus;
    running.thread = std::thread([&running] { running.run(); });
    return std::unique_ptr<TrayItem>(new TrayItem(std::move(bus)));
}

TrayItem::TrayItem(std::unique_ptr<Bus> bus) : bus(std::move(bus)) {}

TrayItem::~TrayItem()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(bus->stopEvent.get(), &one, sizeof one);
    // Must finish before the member `bus` is destroyed, which happens after this body. A handler
    // in progress is waited for, so no action is called once the TrayItem is gone.
    bus->thread.join();
}
