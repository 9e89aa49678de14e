#pragma once
// The controller driver's side of the driver link, shared by every driver: a window of class
// "PELVANE_3D_CONTROLLER" that takes the focus command, the RPC service the program checks at start-up,
// and cap motion and button messages posted in the wire format to whichever window the last focus
// command named. The window and the service live as long as the object.
//
// The window belongs to the user-interface thread; postMotion and postButton may be called from any
// thread (a driver that reads a device on its own thread posts from there).

#include "platform/Types.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace drivers {

class DriverContract {
public:
    enum class Service {
        Working,  // operation 1 answers
        Failing,  // every call of operation 1 fails
        Missing,  // no RPC service at all
    };
    using FocusObserver = std::function<void(HWND eventWindow)>;
    using TimerHandler = std::function<void(UINT_PTR timer)>;

    explicit DriverContract(Service service);
    DriverContract(const DriverContract&) = delete;
    DriverContract& operator=(const DriverContract&) = delete;
    ~DriverContract();

    // Null when the window could not be made (another driver's window class is registered).
    HWND window() const { return window_; }
    // The window named by the last focus command; null before the first.
    HWND eventWindow() const { return eventWindow_.load(); }
    unsigned focusCommandsReceived() const { return focusCommandsReceived_; }

    // Posts `count` "MotionEvent" messages with the values X, Y, Z, A, B, C, each clamped into its
    // field's range. False when there is no event window or a post fails.
    bool postMotion(const std::array<int, 6>& values, unsigned count = 1);
    // Posts "ButtonPressEvent" or "ButtonReleaseEvent". False as for postMotion.
    bool postButton(std::uint32_t button, bool pressed);

    // Called on the user-interface thread after each focus command.
    void observeFocus(FocusObserver observer) { focusObserver_ = std::move(observer); }
    // Timers of the driver's window on the desktop clock: `handler` is called with the timer's id each
    // time one is due. False when there is no window.
    bool startTimer(UINT_PTR timer, unsigned milliseconds);
    void stopTimer(UINT_PTR timer);
    void onTimer(TimerHandler handler) { timerHandler_ = std::move(handler); }

private:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool post(UINT message, WPARAM wParam, LPARAM lParam) const;

    bool serviceRegistered_ = false;
    bool classRegistered_ = false;
    HWND window_ = nullptr;
    std::atomic<HWND> eventWindow_ = nullptr;
    unsigned focusCommandsReceived_ = 0;
    UINT motionMessage_ = 0;
    UINT buttonPressMessage_ = 0;
    UINT buttonReleaseMessage_ = 0;
    UINT commandMessage_ = 0;
    FocusObserver focusObserver_;
    TimerHandler timerHandler_;
};

}  // namespace drivers
