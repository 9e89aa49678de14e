#pragma once
// The program's icon in the desktop's tray, where the desktop shows StatusNotifierItems, with a menu of
// two entries: "Settings…" (the page, as --open opens it) and "Exit" (the orderly exit).
//
// It speaks the StatusNotifierItem protocol and its menu protocol (com.canonical.dbusmenu) on the
// session bus through sd-bus, on a thread of its own. Where there is no session bus, or no tray host
// (no org.kde.StatusNotifierWatcher), there is simply no icon; when a host appears later, the item
// registers with it then.

#include "platform/errors/Expected.h"

#include <functional>
#include <memory>
#include <string>

class TrayItem {
public:
    struct Actions {
        std::function<void()> openSettings;  // called on the tray's thread
        std::function<void()> exit;
    };

    // The item on the session bus; a failure saying why when there is no bus to be on.
    static platform::Expected<std::unique_ptr<TrayItem>> start(Actions actions, std::string iconThemePath);
    ~TrayItem();
    TrayItem(const TrayItem&) = delete;
    TrayItem& operator=(const TrayItem&) = delete;

    struct Bus;

private:
    explicit TrayItem(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> bus;
};
