#pragma once
// Base of the stand-in applications: the windows an application shows, built from a WindowTreeLayout,
// which log every message they receive and react to it through overridable handlers. The log keeps the most
// recent messages and counts all of them, so a stand-in that runs for days holds a bounded amount.
//
// Each message that comes from outside the window system's own housekeeping (keys, commands, scrolling,
// and every id from WM_USER up, registered ones included) also becomes a trace line:
//   post <app> <target class> "<target title>" <message> wParam=<decimal> lParam=0x<8 hex digits>
// Housekeeping messages (creation, painting, activation...) are logged but not traced. The windows
// belong to another application than the program, so reading their titles sends them nothing.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "desktop/Trace.h"
#include "desktop/apps/WindowTreeLayout.h"
#include "platform/Types.h"

namespace desktop {

struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class StandInApp {
public:
    // Creates the window tree: the main window as a visible top-level window, every child visible.
    // `name` is the application's name in the trace ("gsview").
    StandInApp(std::string name, const WindowTreeLayout& mainWindow, Trace& trace);
    StandInApp(const StandInApp&) = delete;
    StandInApp& operator=(const StandInApp&) = delete;
    // Destroys the main window with all its children, unless it is gone already.
    virtual ~StandInApp();

    const std::string& name() const { return name_; }
    HWND mainWindow() const { return mainWindow_; }
    // Walks down from the main window, taking at each level the first child of the named class; null
    // when a level has none.
    HWND findWindow(std::initializer_list<const char*> classPath) const;
    // Brings the main window to the front of the desktop.
    void bringToFront() const;

    static constexpr std::size_t messagesKept = 1000;

    // Every message the application's windows received since it started, kept or not.
    std::uint64_t receivedCount() const { return receivedCount_; }
    // The kept received messages of one kind sent to one window, in order.
    std::vector<ReceivedMessage> received(HWND window, UINT message) const;

    // What a person would see of the application now, in a line or a few ("zoom 100% row 1 column 1"),
    // for the desktop script's "show" and other views of the desktop. Empty when there is nothing to
    // tell beyond its windows.
    virtual std::string describeState() const { return {}; }

protected:
    // Reactions, called after the message has been logged and traced.
    virtual void onKeyDown(HWND /*window*/, UINT /*virtualKey*/) {}
    virtual void onCommand(HWND /*window*/, WPARAM /*command*/) {}

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND createWindow(const WindowTreeLayout& layout, HWND parent);
    void receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::string name_;
    Trace& trace;
    HWND mainWindow_ = nullptr;
    std::deque<ReceivedMessage> received_;
    std::uint64_t receivedCount_ = 0;
};

}
