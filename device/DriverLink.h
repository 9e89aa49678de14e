#pragma once
// The program's end of the controller driver's protocol. start() makes a hidden window, checks that
// the driver's RPC service answers and asks the driver to send its events to that window; the
// window procedure then decodes them and hands them to the callbacks. There is one link per program:
// the program object owns it and the hidden window finds it again through its user data.

#include "device/DeviceLink.h"
#include "device/DriverPresenceCheck.h"

#include <cstdint>
#include <functional>

class DriverLink {
public:
    using MotionCallback = std::function<void(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t a,
                                              std::int32_t b, std::int32_t c)>;
    using ButtonCallback = std::function<void(std::int32_t button, std::int32_t pressed)>;

    DriverLink() = default;
    DriverLink(const DriverLink&) = delete;
    DriverLink& operator=(const DriverLink&) = delete;
    ~DriverLink();

    // True when the link is ready to deliver events. False without a message when the window class
    // or the hidden window cannot be made, or when the driver's window is not there; false after the
    // warning "Can't find 3d input device." when the window is there but its RPC service fails.
    bool start();

    void setMotionCallback(MotionCallback callback) { motionCallback_ = std::move(callback); }
    void setButtonCallback(ButtonCallback callback) { buttonCallback_ = std::move(callback); }

    // Asks the driver to send its events to `window` from now on. False when there is no link or
    // the driver's window cannot be found at this moment; it is looked up afresh every time.
    bool focusRequest(HWND window);

    // Points the driver at its own window and forgets the connection. False when there is no link.
    bool close();

    HWND hiddenWindow() const { return hiddenWindow_; }
    // The connection, or null before start() succeeded and after close().
    const DeviceLink* link() const { return link_; }

private:
    DeviceLink* connect(HWND window);
    static bool closeLink(DeviceLink* link);
    static bool sendFocusRequest(DeviceLink* link, HWND window);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    DeviceLink record_;
    DeviceLink* link_ = nullptr;
    HWND hiddenWindow_ = nullptr;
    bool classRegistered_ = false;
    MotionCallback motionCallback_;
    ButtonCallback buttonCallback_;
    DriverPresenceCheck presenceCheck_;
};
