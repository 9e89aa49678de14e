// The tray icon on a private session bus with a tray host of the test's own (a small
// StatusNotifierWatcher): the program of the session registers its item, the item's menu has
// "Settings…" and "Exit"; "Settings…" opens the page with a fresh address, "Exit" ends the program the
// orderly way.

#include "tests/launch/TestBrowser.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <map>

namespace {

namespace fs = std::filesystem;
using childprocess::ChildProcess;

// The tray host's side: owns org.kde.StatusNotifierWatcher and notes who registers which item.
class Watcher {
public:
    // Connects by hand to the bus at `address`, so the user's own session bus stays out of the
    // test. A failing step is recorded as a test failure and does not stop the constructor.
    explicit Watcher(const std::string& address)
    {
        EXPECT_GE(sd_bus_new(&bus), 0);
        EXPECT_GE(sd_bus_set_address(bus, address.c_str()), 0);
        // Has to be set before the start: it makes the connection introduce itself to the daemon,
        // without which it could not own a name.
        EXPECT_GE(sd_bus_set_bus_client(bus, 1), 0);
        EXPECT_GE(sd_bus_start(bus), 0);
        // `this` comes back as `userdata` in registerItem, so the watcher must stay at its address
        // while the bus is open. The object is added before the name is requested, so a
        // registration that follows the name finds its method.
        EXPECT_GE(sd_bus_add_object_vtable(bus, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                           table, this),
                  0);
        EXPECT_GE(sd_bus_request_name(bus, "org.kde.StatusNotifierWatcher", 0), 0);
    }
    ~Watcher() { sd_bus_flush_close_unref(bus); }

    // Serves the bus until `condition` holds; false when it does not within a minute.
    bool serveUntil(const std::function<bool()>& condition, ChildProcess& program)
    {
        // A round waits at most 100000 µs, so 600 rounds wait 60 s at most.
        for (int round = 0; round < 600 && !condition(); ++round) {
            // sd_bus_process returns a positive number while it has made progress; draining it
            // here is what runs registerItem before the condition is looked at again.
            while (sd_bus_process(bus, nullptr) > 0) {
            }
            // An ended program sends nothing more. The condition is asked once again because the
            // draining above may just have met it.
            if (!program.running())
                return condition();
            sd_bus_wait(bus, 100000);
        }
        return condition();
    }

    // The entries of the item's menu by label, with their ids.
    std::map<std::string, int> menuEntries(const std::string& owner)
    {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::map<std::string, int> entries;
        // Asks for the layout below the root (id 0), to any depth (-1), with an empty list of
        // property names, which stands for all properties.
        const int called = sd_bus_call_method(bus, owner.c_str(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                                              &error, &reply, "iias", 0, -1, 0);
        EXPECT_GE(called, 0) << (error.message ? error.message : "");
        if (called >= 0) {
            std::uint32_t revision = 0;
            std::int32_t root = -1;
            sd_bus_message_read(reply, "u", &revision);
            // The reply is read strictly in the order of its types. A container can be left only
            // when its contents are read or skipped, hence the skips of values not needed here.
            sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
            sd_bus_message_read(reply, "i", &root);
            sd_bus_message_skip(reply, "a{sv}");
            sd_bus_message_enter_container(reply, 'a', "v");
            // A child is a variant around a structure, so it is entered and left in two steps;
            // entering returns 0 at the end of the array.
            while (sd_bus_message_enter_container(reply, 'v', "(ia{sv}av)") > 0) {
                std::int32_t id = 0;
                sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
                sd_bus_message_read(reply, "i", &id);
                sd_bus_message_enter_container(reply, 'a', "{sv}");
                while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
                    const char* key = nullptr;
                    sd_bus_message_read(reply, "s", &key);
                    if (std::string(key) == "label") {
                        const char* label = nullptr;
                        sd_bus_message_read(reply, "v", "s", &label);
                        // An entry without a label does not reach the map, and of two equal labels
                        // the later id stays.
                        entries[label] = id;
                    } else {
                        sd_bus_message_skip(reply, "v");
                    }
                    sd_bus_message_exit_container(reply);
                }
                sd_bus_message_exit_container(reply);
                // The entry's own children are passed over, so the entries of a submenu are not
                // listed.
                sd_bus_message_skip(reply, "av");
                sd_bus_message_exit_container(reply);
                sd_bus_message_exit_container(reply);
            }
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        return entries;
    }

    // Empty when the property cannot be read. sd-bus allocates the text, so it is copied and then
    // freed here.
    std::string itemProperty(const std::string& owner, const char* name)
    {
        char* value = nullptr;
        sd_bus_get_property_string(bus, owner.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", name,
                                   nullptr, &value);
        std::string text = value ? value : "";
        free(value);
        return text;
    }

    // True when the call was answered without an error, which says nothing yet about its effect;
    // the test waits for that separately.
    bool click(const std::string& owner, int entry)
    {
        return sd_bus_call_method(bus, owner.c_str(), "/MenuBar", "com.canonical.dbusmenu", "Event", nullptr, nullptr,
                                  "isvu", entry, "clicked", "i", 0, 0u) >= 0;
    }

    // Both strings stay empty until a program registers, which is what the test waits for; a later
    // registration overwrites them.
    std::string registeredService;
    // The caller's unique bus name, used as the destination of the calls above.
    std::string registeredBy;

private:
    // sd-bus takes a plain function pointer, so this is static and reaches its watcher through
    // `userdata`. `service` points into the message and is copied before the message goes away.
    static int registerItem(sd_bus_message* call, void* userdata, sd_bus_error*)
    {
        auto& watcher = *static_cast<Watcher*>(userdata);
        const char* service = nullptr;
        sd_bus_message_read(call, "s", &service);
        watcher.registeredService = service;
        watcher.registeredBy = sd_bus_message_get_sender(call);
        return sd_bus_reply_method_return(call, "");
    }

    // sd-bus refers to the table for as long as the object is registered, so it has to outlive the
    // connection.
    static constexpr sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", registerItem, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus* bus = nullptr;
};

// Daemon, watcher and program start in this order: the watcher needs the daemon's address, and the
// program should find the tray host's name already owned.
TEST(TrayItem, RegistersWithTheTrayHostAndItsExitEndsTheProgramInOrder)
{
    TemporaryDirectory folder;
    ChildProcess daemon({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {}, folder.path() / "bus.out",
                        folder.path() / "bus.err");
    // Waits for the line break, not just for some output, so that a half-written address is not
    // taken for the whole.
    ASSERT_TRUE(daemon.waitUntil([&] { return daemon.output().find('\n') != std::string::npos; })) << daemon.errors();
    const std::string address = daemon.output().substr(0, daemon.output().find('\n'));
    Watcher watcher(address);

    const fs::path runtime = folder.path() / "runtime";
    fs::create_directory(runtime);
    // The runtime directory is expected to be accessible to its owner alone.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const TestBrowser browser(folder.path());
    ChildProcess program(
        {std::string(ORBIDESK_BINARY_DIR) + "/bin/orbidesk", "--hidden", "--run-dir", (folder.path() / "run").string()},
        {{"DBUS_SESSION_BUS_ADDRESS", address},
         {"PATH", browser.path()},
         {"XDG_RUNTIME_DIR", runtime.string()},
         {"DISPLAY", std::nullopt}},
        folder.path() / "program.out", folder.path() / "program.err");
    ASSERT_TRUE(watcher.serveUntil([&] { return !watcher.registeredService.empty(); }, program))
        << program.output() << program.errors();
    EXPECT_EQ(watcher.registeredService.rfind("org.kde.StatusNotifierItem-", 0), 0u) << watcher.registeredService;
    EXPECT_EQ(watcher.itemProperty(watcher.registeredBy, "IconName"), "orbidesk");

    const auto entries = watcher.menuEntries(watcher.registeredBy);
    // Stops the test here on a wrong menu, since entries.at() below would throw for a missing
    // label.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(entries.count("Settings…"));
    ASSERT_TRUE(entries.count("Exit"));
    // Has to come before the click, which is meant to open the browser.
    EXPECT_TRUE(browser.opened().empty()) << "--hidden opened the browser";
    EXPECT_TRUE(watcher.click(watcher.registeredBy, entries.at("Settings…")));
    ASSERT_TRUE(watcher.serveUntil([&] { return !browser.opened().empty(); }, program));
    EXPECT_TRUE(TestBrowser::trade(browser.opened())) << browser.opened();

    EXPECT_TRUE(watcher.click(watcher.registeredBy, entries.at("Exit")));
    const auto ended = program.finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    // The line in the output shows that the exit went through saving the settings, which an exit
    // code of 0 alone would not.
    EXPECT_NE(ended.output.find("settings saved to " + (folder.path() / "run" / "Settings").string()),
              std::string::npos)
        << ended.output;
    // Ended last, so that the program still has its bus while it shuts down.
    daemon.killNow();
}

}  // namespace
