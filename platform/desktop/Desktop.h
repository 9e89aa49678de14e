#pragma once
// The desktop: the one owner of every table of the platform layer. Internal to the platform layer.
//
// Windows, classes, the queue, timers, the clock, menus, dialogs, message boxes, file dialogs, the
// framework's handle maps, GDI objects and surfaces, resources, COM and RPC tables, the shell log: each
// is a member here, and each table's instance() is the member of the current desktop. Resetting the
// desktop is building a new one and dropping the old, so nothing can survive a reset by being forgotten.
//
// Threads. Only the user-interface thread builds, replaces or uses the desktop, with one exception:
// any thread may post messages, schedule the user's actions, read the clock and register message names.
// Those parts sit in ThreadSharedParts, which other threads reach through sharedWithThreads(): a shared
// pointer taken under the lock that guards the current desktop, so a rebuild on the user-interface
// thread never frees them under a call that is still using them. A message posted into a desktop that
// has just been replaced goes with it, as it would have if it had been posted just before the reset.
//
// What lasts across a rebuild is handed from the old desktop to the new one: the ids of registered
// messages, the count of live automation strings (the strings are the process's memory, not the
// desktop's), and where the numbering of window, menu, GDI, running-object and binding handles stands,
// so a handle kept from before a reset never names something made after it.

#include "platform/com/ComApartments.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/StringAccounting.h"
#include "platform/dialog/DialogStates.h"
#include "platform/dialog/FileDialogBoard.h"
#include "platform/dialog/MessageBoxBoard.h"
#include "platform/framework/HandleMaps.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowSurfaces.h"
#include "platform/input/ScriptedActions.h"
#include "platform/menu/MenuTable.h"
#include "platform/resources/ResourceTable.h"
#include "platform/rpc/BindingTable.h"
#include "platform/rpc/EndpointTable.h"
#include "platform/shell/ShellLog.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/TimerTable.h"
#include "platform/window/DesktopState.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ModalLoop.h"
#include "platform/window/RegisteredMessages.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class CWinApp;

namespace platform::detail {

// The parts of the desktop that other threads use.
struct ThreadSharedParts {
    explicit ThreadSharedParts(std::shared_ptr<RegisteredMessages> lastingMessages)
        : registeredMessages(std::move(lastingMessages))
    {}

    std::shared_ptr<RegisteredMessages> registeredMessages;
    DesktopClock clock;
    MessageQueue queue;
    ScriptedActions script;
    // Set by the front end when its page gains or loses the focus (see ForeignWindows.h).
    std::atomic<bool> programInFront{false};
};

class Desktop {
public:
    // The desktop the user-interface thread works on, built on first use. Never fails.
    static Desktop& current();
    // The current desktop's thread-shared parts, for any thread; they stay alive while the caller holds
    // them. Never fails.
    static std::shared_ptr<ThreadSharedParts> sharedWithThreads();
    // Replaces the current desktop by a new one that takes over what lasts (see above). The old one is
    // destroyed once the new one is current, so whatever its destructors call (a COM object released, a
    // CWnd detached) reaches a desktop that is whole and knows none of the old handles.
    static void rebuild();

    Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    std::shared_ptr<ThreadSharedParts> threadShared;

    resources::ResourceTable resources;
    gdi::GdiObjectTable gdiObjects;
    // Icons and cursors loaded from resources, by resource, so loading one again gives the same handle.
    std::map<HRSRC, HGDIOBJ> loadedPictures;
    // Opened on first use: most desktops never draw text.
    std::unique_ptr<gdi::FontEngine> fontEngine;
    gdi::SystemColours systemColours = gdi::defaultSystemColours();
    gdi::WindowSurfaces windowSurfaces;

    WindowTable windows;
    TimerTable timers;
    MenuTable menus;
    ModalLoop* innermostLoop = nullptr;
    // How deeply DispatchMessageA calls are nested: keys held on a foreign desktop go up when it drops to 0.
    int dispatchDepth = 0;
    // How many OtherApplicationScopes live: windows made while any does belong to another application.
    int otherApplicationScopes = 0;
    DialogStates dialogs;
    MessageBoxBoard messageBoxes;
    FileDialogBoard fileDialogs;
    HandleMaps handleMaps;
    CWinApp* application = nullptr;
    // The other applications' windows when they come from outside the process; null: the stand-ins.
    platform::ForeignWindows* foreignWindows = nullptr;
    // Foreign windows whose title holds this text are passed over as the window in front, for the one
    // in front before them (see ForeignWindows.h); empty: none is.
    std::string passedOverTitle;
    HWND foreignFrontBefore = nullptr;
    ShellLog shellLog;

    ComApartments comApartments;
    StringAccounting strings;
    RunningObjectTable runningObjects;
    BindingTable bindings;
    EndpointTable endpoints;

private:
    explicit Desktop(std::shared_ptr<RegisteredMessages> registeredMessages);
    void takeOverLastingState(Desktop& predecessor);
};

}  // namespace platform::detail
