#pragma once
// Gives a parsed desktop script its meaning. Each command becomes one or more steps that the program's
// modal loops run as the user's actions when they are idle, on the desktop's (virtual) clock: what a
// step posts is handled before the next step runs, a "wait" lets the timers fire, and a step that opens
// a modal window (the axis options, a message box) leaves the next steps to that window's own loop.
//
// A command that cannot be carried out (a window that is not there, an unknown application, "answer"
// with no box open...) is a runtime error: it is reported once as "<file>:<line>: <what>", the rest of
// the script is dropped and the program is ended in order. When the script runs out while the program
// still runs, the runner ends it as a user would: open boxes and dialogs are closed, then File > Exit
// is chosen and answered Yes, so the settings are saved.
//
// While it exists the runner adds to the trace a line for every message box answered
//     box "<text>" "<caption>" -> OK|Yes|No|Cancel
// and for every change of the main dialog's lit label
//     lit <axis>|none
// and "show" writes a picture of the desktop as lines starting with "show ".

#include "desktop/Trace.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/driver/SubstituteDriver.h"
#include "desktop/script/ScriptCommand.h"
#include "desktop/script/ScriptedProgram.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class ScriptRunner {
public:
    struct Desktop {
        RunningStandIns& apps;
        SubstituteDriver& driver;
        ScriptedProgram& program;
        Trace& trace;
    };

    // `fileName` names the script in error messages.
    ScriptRunner(std::string fileName, Desktop desktop);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    ~ScriptRunner();

    // Queues the script's steps and the orderly end as the user's next actions. Call once, before the
    // program runs.
    void start(const std::vector<ScriptLine>& lines);

    // The first runtime error, "<file>:<line>: <what>"; none while everything went as written. Call
    // after the program has ended: it also reports a script that still had commands left then.
    std::optional<std::string> error() const;

private:
    struct Step {
        int lineNumber;
        std::function<void()> action;  // throws when it cannot be carried out
        bool partOfEnd;
    };

    void add(int lineNumber, std::function<void()> action);
    // A step of the orderly end, at the back or (for what must happen next) at the front.
    void addToEnd(std::function<void()> action, bool first = false);
    void addCommand(const ScriptLine& line);
    void addOptions(int lineNumber, const AxisOptions& options);
    void addOrderlyEnd();
    void scheduleNextStep();
    void runNextStep();
    void fail(const Step& step, const std::string& what);
    std::string location(int lineNumber) const;

    // Posts one motion event and leaves the rest of the repeats to the next steps.
    void moveCap(int lineNumber, MoveCap cap);
    void carryOut(const StartApp& command);
    void carryOut(const StopApp& command);
    void carryOut(const BringToFront& command);
    void carryOut(const Burst& command);
    void carryOut(const PressButton& command);
    void carryOut(const Wait& command);
    void carryOut(const ChooseApplication& command);
    void carryOut(const ChooseFunction& command);
    void carryOut(const ReleaseRate& command);
    void carryOut(const MenuCommand& command);
    void carryOut(const AnswerBox& command);
    void carryOut(const ChooseFile& command);
    void carryOut(const PressKey& command);
    void carryOut(const FailCall& command);
    void carryOut(const CloseDialog& command);
    void carryOut(const MinimiseDialog& command);
    void carryOut(const Show& command);

    // Refuses commands about stand-in applications on the real desktop.
    void requireStandIns() const;
    // Activates the first top-level window of the real desktop whose title or class contains the text,
    // and waits (bounded) until the desktop reports it in front.
    void bringForeignWindowToFront(const std::string& text);
    // Steps of the orderly end.
    void closeWhatIsOpen(int attemptsLeft);
    void awaitTheEnd(int slicesLeft);

    // Restores the window when it is minimised or hidden, and brings it to the front.
    static void bringBack(HWND window);
    HWND requireMainDialog() const;
    HWND requireOptionsDialog(int axis) const;
    // The program's innermost modal window: the main dialog, or a dialog or box it opened.
    HWND requireProgramWindow() const;
    StandInApp& requireRunning(const std::string& app) const;

    std::string fileName;
    Desktop desktop;
    std::function<void(int axis)> litObserver;
    std::deque<Step> steps;
    std::optional<std::string> firstError;
    int lastLineNumber = 0;
    // Scheduled actions that outlive the runner find it gone through this.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace desktop
