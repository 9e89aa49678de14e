#pragma once
// One line of a desktop script, parsed. A script drives the stand-in desktop and the user: it starts
// stand-in applications, brings windows to the front, moves the cap, acts on the dialogs and lets time
// pass. The runner gives each command its meaning; the parser only checks the shape of the line.

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace desktop {

using AxisValues = std::array<int, 6>;  // X, Y, Z, A, B, C

struct StartApp {
    std::string app;
    std::string variant;  // empty: the ordinary variant
};

struct StopApp {
    std::string app;
};

struct BringToFront {
    // Window: the first top-level window of the real desktop whose title or class contains the text.
    enum class Target { App, Dialog, None, Window };
    Target target = Target::None;
    std::string app;  // for Target::App; the text for Target::Window
};

struct MoveCap {
    AxisValues values{};
    unsigned repeat = 1;  // "xN": the same event N times, each handled before the next is posted
    unsigned every = 0;   // "every MS": milliseconds between two of them, as a device spaces its events
};

struct Burst {
    unsigned count = 0;  // queued all at once before the program runs
    AxisValues values{};
};

struct PressButton {
    bool pressed = true;
    unsigned button = 0;
};

struct Wait {
    unsigned milliseconds = 0;
};

struct ChooseApplication {
    int index = 0;
    std::optional<std::string> name;  // app "Name": the entry of that text, wherever it stands
};

struct ChooseFunction {
    int axis = 0;
    int index = 0;
};

struct ReleaseRate {
    int axis = 0;
    int position = 0;
};

struct AxisOptions {
    enum class Close { Ok, Escape, CloseBox };
    int axis = 0;
    std::optional<int> threshold;  // slider position, released with the mouse
    std::optional<bool> swap;
    Close close = Close::Ok;
};

struct MenuCommand {
    unsigned id = 0;
};

struct AnswerBox {
    enum class Answer { Yes, No, Ok };
    Answer answer = Answer::Ok;
};

struct ChooseFile {
    std::optional<std::string> path;  // none: the user cancels the file dialog
};

struct PressKey {
    enum class Key { Enter, Escape };
    Key key = Key::Enter;
};

// The next automation call of `member` in a running Office stand-in fails with an error status, or
// raises an exception out of the call.
struct FailCall {
    std::string app;
    std::string member;
    bool raise = false;
};

struct CloseDialog {};
struct MinimiseDialog {};
struct Show {};

using ScriptCommand = std::variant<StartApp, StopApp, BringToFront, MoveCap, Burst, PressButton, Wait,
                                   ChooseApplication, ChooseFunction, ReleaseRate, AxisOptions, MenuCommand, AnswerBox,
                                   ChooseFile, PressKey, FailCall, CloseDialog, MinimiseDialog, Show>;

struct ScriptLine {
    int lineNumber = 0;
    ScriptCommand command;
};

}  // namespace desktop
