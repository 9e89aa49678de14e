#pragma once
// What the page shows, as plain values: the desktop as the user-interface thread last saw it. The
// server thread reads only these copies, never the windows themselves.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace web {

// How the page draws a control.
enum class ControlKind { PushButton, CheckBox, Picture, GroupBox, ComboBox, Edit, Text, Frame, Slider, Other };

struct ControlState {
    std::uint32_t window = 0;
    int id = 0;
    std::string className;
    ControlKind kind = ControlKind::Other;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, in the dialog's client area
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool defaultButton = false;
    bool readOnly = false;
    bool checked = false;
    std::vector<std::string> entries;  // combo box list
    int selection = -1;
    int minimum = 0, maximum = 0, position = 0;  // slider
    std::uint64_t pictureVersion = 0;            // owner-drawn: changes whenever its pixels do
    std::string fill;                            // owner-drawn: "#rrggbb" near its top-left corner

    bool operator==(const ControlState&) const = default;
};

struct MenuItem {
    std::string text;
    unsigned command = 0;  // 0 for a separator or a pop-up
    bool enabled = true;
    bool separator = false;
    std::vector<MenuItem> items;  // a pop-up's items
    bool rightAligned = false;    // MF_HELP: this item and those after it stand at the bar's right end

    bool operator==(const MenuItem&) const = default;
};

// The buttons a window's caption shows, as its styles give them.
struct CaptionButtons {
    bool close = false;     // WS_SYSMENU
    bool minimize = false;  // WS_MINIMIZEBOX, with WS_SYSMENU

    bool operator==(const CaptionButtons&) const = default;
};

// A system colour (GetSysColor) for the page: its CSS name ("face") and value ("#rrggbb").
struct SystemColour {
    std::string name;
    std::string value;

    bool operator==(const SystemColour&) const = default;
};

enum class WindowKind { Dialog, MessageBox, FileDialog, Application, Other };

struct WindowState {
    std::uint32_t window = 0;
    std::uint32_t owner = 0;
    WindowKind kind = WindowKind::Other;
    std::string title;
    std::string className;
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = true;
    bool minimized = false;
    CaptionButtons captionButtons;
    std::string fontFamily;  // the face the window's texts are written in; empty: the page's own
    std::vector<MenuItem> menu;
    std::vector<ControlState> controls;
    std::string application;   // a stand-in's name
    std::string state;         // a stand-in's description of its state
    std::string boxText;       // a message box's text
    std::vector<int> answers;  // the buttons a message box accepts (IDOK, IDYES...)
    bool saveDialog = false;   // a file dialog that saves
    std::string fileName;      // a file dialog's proposed name
    // Whether it holds the input of its owner, as a modal window does (its owner is disabled); a
    // modeless window (the About box) leaves the rest of the desktop usable.
    bool modal = false;

    bool operator==(const WindowState&) const = default;
};

// A top-level window of the program that is hidden (a minimised main dialog, an About box closed with
// Escape): what a desktop's task list would offer to show again.
struct HiddenWindow {
    std::uint32_t window = 0;
    std::string title;

    bool operator==(const HiddenWindow&) const = default;
};

// A request of the program to the desktop's shell, numbered from 1 since the start so that the page
// acts on each one once: a page to open, or a help file asked for.
struct ShellEvent {
    std::uint64_t number = 0;
    std::string address;   // a web page to open (http or https only)
    std::string helpFile;  // a help file asked for

    bool operator==(const ShellEvent&) const = default;
};

struct StandInKind {
    std::string name;
    std::vector<std::string> variants;

    bool operator==(const StandInKind&) const = default;
};

struct TraceLine {
    std::uint64_t number = 0;  // counts every line since the start, so the page knows what is new
    std::string text;

    bool operator==(const TraceLine&) const = default;
};

struct Snapshot {
    std::uint64_t version = 0;
    std::string desktopName;  // where the other applications' windows come from, as a person says it
    std::uint32_t foreground = 0;
    std::string foregroundTitle;
    std::string foregroundClass;
    // The handler that receives motion now, as routing chooses it (named with why, when it is not the
    // one that claims the window in front); empty: motion goes nowhere.
    std::string receivingHandler;
    int litAxis = -1;                  // the main dialog's lit axis label, 0..5 for X..C; -1: none
    std::vector<WindowState> windows;  // visible top-level windows, topmost first
    std::vector<StandInKind> standInKinds;
    std::vector<std::string> runningStandIns;
    std::array<int, 6> capValues{};
    std::uint64_t motionEventsSent = 0;
    std::vector<TraceLine> trace;       // the most recent lines
    std::vector<std::string> files;     // the run directory, while a file dialog is open
    std::vector<SystemColour> colours;  // the desktop's colours, which the page draws with
    std::vector<HiddenWindow> hiddenWindows;
    std::vector<ShellEvent> shellEvents;  // the most recent ones

    bool operator==(const Snapshot&) const = default;
};

}  // namespace web
