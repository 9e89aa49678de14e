/*
 * Plays a parsed script as a queue of steps run by callbacks given to platform::user::schedule,
 * not by a loop here. start() turns lines into steps, appends the closing steps and schedules the
 * first; each step's successor is scheduled before the step acts, so the queue goes on inside a
 * modal window it opens. Steps fail by throwing StepFailed through require(), and fail() keeps the
 * first error and replaces what is left with the closing steps. Those close open windows one at a
 * time, choose Exit and wait for the main dialog to go.
 */
#include "desktop/script/ScriptRunner.h"

#include "desktop/apps/office/OfficeStandIn.h"
#include "desktop/script/DesktopPicture.h"
#include "platform/com/WideText.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/ModalLoop.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <type_traits>

namespace desktop {

namespace {

// A step that cannot be carried out; its text says what went wrong.
class StepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The end lets time pass in slices until the program's exit timer has ended the dialog.
constexpr std::uint64_t endTimeSlice = 10;
// With slices of 10 ms, this gives a confirmed exit up to 1000 ms.
constexpr int endTimeSlices = 100;
// Closing what is open may open something else (a question after a question); it gives up eventually.
constexpr int closingAttempts = 20;
// How long the real desktop may take to bring a window to the front.
constexpr std::chrono::milliseconds frontWindowWait{5000};

// Used in messages that list the choices; an empty list reads "none", so the sentence still has an
// end.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text.empty() ? "none" : text;
}

// Gives the label for the standard button ids; another id appears in the trace as its number.
std::string answerName(int answer)
{
    switch (answer) {
    case IDOK:
        return "OK";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    case IDCANCEL:
        return "Cancel";
    default:
        return std::to_string(answer);
    }
}

int answerId(AnswerBox::Answer answer)
{
    switch (answer) {
    case AnswerBox::Answer::Yes:
        return IDYES;
    case AnswerBox::Answer::No:
        return IDNO;
    case AnswerBox::Answer::Ok:
        break;
    }
    return IDOK;
}

// Turns a false result into StepFailed, which runNextStep catches. The text is an ordinary
// argument and is built even when the step succeeds, so it must not use anything that is valid
// only after a failure.
void require(bool done, const std::string& what)
{
    if (!done)
        throw StepFailed(what);
}

}  // namespace

ScriptRunner::ScriptRunner(std::string fileName, Desktop desktop) : fileName(std::move(fileName)), desktop(desktop)
{
    platform::onMessageBox([&trace = desktop.trace](const platform::MessageBoxRecord& box) {
        // A record with answer 0 is left out; the others give a line such as: box "Exit?"
        // "Program" -> Yes.
        if (box.answer != 0)
            trace.write("box \"" + box.text + "\" \"" + box.caption + "\" -> " + answerName(box.answer));
    });
    litObserver = [&trace = desktop.trace](int axis) { trace.write("lit " + axisName(axis)); };
}

// Both callbacks write to the trace through a reference, so they are taken away here before they
// could be called without the runner.
ScriptRunner::~ScriptRunner()
{
    platform::onMessageBox(nullptr);
    desktop.program.watchLitAxis(nullptr);
}

void ScriptRunner::start(const std::vector<ScriptLine>& lines)
{
    for (const ScriptLine& line : lines) {
        addCommand(line);
        // Set while the lines are added, because the closing steps queued next carry the last
        // line's number in their error messages.
        lastLineNumber = line.lineNumber;
    }
    addOrderlyEnd();
    // One call is enough: each step that runs schedules the one after it.
    scheduleNextStep();
}

// Meant for after the program has ended. A recorded failure wins; otherwise a script step still in
// the queue means the program ended too early, and the first such step gives the line. Closing
// steps left over are no error.
std::optional<std::string> ScriptRunner::error() const
{
    if (firstError)
        return firstError;
    for (const Step& step : steps)
        if (!step.partOfEnd)
            return location(step.lineNumber) + "the program ended before this command";
    return std::nullopt;
}

std::string ScriptRunner::location(int lineNumber) const
{
    return fileName + ":" + std::to_string(lineNumber) + ": ";
}

void ScriptRunner::add(int lineNumber, std::function<void()> action)
{
    steps.push_back({lineNumber, std::move(action), false});
}

// With `first` the step goes ahead of everything waiting. Two steps added this way therefore run
// in the reverse of the order in which they were added.
void ScriptRunner::addToEnd(std::function<void()> action, bool first)
{
    Step step{lastLineNumber, std::move(action), true};
    if (first)
        steps.push_front(std::move(step));
    else
        steps.push_back(std::move(step));
}

void ScriptRunner::scheduleNextStep()
{
    // Scheduled before the step runs: a step that opens a modal window leaves the next steps to the
    // window's own loop.
    platform::user::schedule([this, alive = std::weak_ptr<int>(lifetime)] {
        if (!alive.expired())
            runNextStep();
    });
}

void ScriptRunner::runNextStep()
{
    // Nothing is scheduled from here, so an empty queue ends the chain.
    if (steps.empty())
        return;
    // Taken out of the queue before it runs, because the action may add steps at the front, and a
    // nested modal loop may run later steps or clear the queue while this one is still active.
    Step step = std::move(steps.front());
    steps.pop_front();
    scheduleNextStep();
    desktop.program.watchLitAxis(litObserver);
    // Only StepFailed is handled as a script error; another exception passes on to whoever runs
    // the callback.
    try {
        step.action();
    } catch (const StepFailed& failure) {
        fail(step, failure.what());
    }
}

// Keeps the first error only, so trouble while closing does not hide the cause. The rest of the
// script is dropped. A script step's failure is followed by the closing steps, but a failure
// within those is not, as the end would otherwise start over without limit. The next run is
// already scheduled and finds whatever is queued here.
void ScriptRunner::fail(const Step& step, const std::string& what)
{
    if (!firstError)
        firstError = location(step.lineNumber) + what;
    const bool ending = step.partOfEnd;
    steps.clear();
    if (!ending)
        addOrderlyEnd();
}

void ScriptRunner::addCommand(const ScriptLine& line)
{
    const int number = line.lineNumber;
    // Options become two steps, and a cap motion needs its line number to queue its repeats; the
    // rest go to the carryOut overload for their type. The lambdas hold copies, so the caller's
    // lines need not outlive start().
    std::visit(
        [this, number](const auto& command) {
            using Command = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<Command, AxisOptions>) {
                addOptions(number, command);
            } else if constexpr (std::is_same_v<Command, MoveCap>) {
                add(number, [this, number, command] { moveCap(number, command); });
            } else {
                add(number, [this, command] { carryOut(command); });
            }
        },
        line.command);
}

// Posts one event and queues the remainder in front of the rest of the script. "x3 every 20"
// posts, waits 20 ms, posts, waits 20 ms and posts: three events, two pauses, and no pause after
// the last.
void ScriptRunner::moveCap(int lineNumber, MoveCap cap)
{
    require(desktop.driver.postMotion(cap.values), "the driver has no window to send the motion to");
    if (cap.repeat <= 1)
        return;
    // The next event is a step of its own, so that the program handles this one first; with a pace, the
    // time between is a step before it.
    --cap.repeat;
    steps.push_front({lineNumber, [this, lineNumber, cap] { moveCap(lineNumber, cap); }, false});
    // Pushed after the next event, so it lands in front of that event and runs before it.
    if (cap.every > 0)
        steps.push_front({lineNumber, [every = cap.every] { platform::user::allowTime(every); }, false});
}

void ScriptRunner::requireStandIns() const
{
    require(platform::foreignWindows() == nullptr,
            "there are no stand-in applications on the real desktop (use \"front window TEXT\")");
}

void ScriptRunner::carryOut(const StartApp& command)
{
    requireStandIns();
    const StandInCatalog& kinds = desktop.apps.kinds();
    // Kind, variant and running state are asked in this order, so that the message names the first
    // thing that is wrong. A start() that returns false can then be reported as an application
    // that runs already.
    require(kinds.knows(command.app),
            "no application \"" + command.app + "\" (there are: " + joined(kinds.names()) + ")");
    require(kinds.knows(command.app, command.variant), "\"" + command.app + "\" has no variant \"" + command.variant +
                                                           "\" (it has: " + joined(kinds.variants(command.app)) + ")");
    require(desktop.apps.start(command.app, command.variant), "\"" + command.app + "\" runs already");
}

void ScriptRunner::carryOut(const StopApp& command)
{
    requireStandIns();
    require(desktop.apps.stop(command.app), "\"" + command.app + "\" is not running");
}

void ScriptRunner::carryOut(const BringToFront& command)
{
    // On the real desktop the program's dialog is in front only while the user works in it.
    platform::setProgramInFront(command.target == BringToFront::Target::Dialog);
    switch (command.target) {
    case BringToFront::Target::Window:
        bringForeignWindowToFront(command.app);
        break;
    case BringToFront::Target::App:
        requireStandIns();
        // requireRunning throws first when the application is not running, so this message is left
        // for one that runs but cannot be activated.
        require(platform::user::activate(requireRunning(command.app).mainWindow()),
                "\"" + command.app + "\" has no window to bring to the front");
        break;
    case BringToFront::Target::Dialog:
        bringBack(requireMainDialog());
        break;
    case BringToFront::Target::None:
        platform::user::activateNothing();
        break;
    }
}

void ScriptRunner::bringForeignWindowToFront(const std::string& text)
{
    platform::ForeignWindows* source = platform::foreignWindows();
    require(source != nullptr, "\"front window\" needs a real desktop (--desktop x11 or wayland)");
    HWND found = nullptr;
    // Takes the first match in the order the source lists its windows. The comparison is
    // case-sensitive, and part of the title or class is enough.
    for (HWND window : source->topLevelWindows()) {
        std::string title, className;
        source->title(window, title);
        source->className(window, className);
        if (title.find(text) != std::string::npos || className.find(text) != std::string::npos) {
            found = window;
            break;
        }
    }
    require(found != nullptr, "no window's title or class contains \"" + text + "\"");
    require(source->activate(found), "the window \"" + text + "\" cannot be brought to the front");
    // A successful request does not yet mean the window is in front, so the step waits up to five
    // seconds; the following keys or motions would otherwise meet the old front window.
    require(source->waitUntilInFront(found, frontWindowWait), "the window \"" + text + "\" did not come to the front");
}

void ScriptRunner::carryOut(const Burst& command)
{
    // The whole count goes out in one call, without letting the program run between the messages;
    // a repeated cap motion, in contrast, is spread over separate steps.
    require(desktop.driver.postMotion(command.values, command.count), "the driver has no window to send the motion to");
}

void ScriptRunner::carryOut(const PressButton& command)
{
    require(desktop.driver.postButton(command.button, command.pressed),
            "the driver has no window to send the button to");
}

void ScriptRunner::carryOut(const Wait& command)
{
    platform::user::allowTime(command.milliseconds);
}

void ScriptRunner::carryOut(const ChooseApplication& command)
{
    requireMainDialog();
    const HWND list = desktop.program.applicationList();
    int index = command.index;
    // A name is looked up in the list as it stands now and must match an entry in full. With
    // "Microsoft Excel" and "Microsoft PowerPoint" in the list, the second name gives index 1.
    if (command.name) {
        const std::vector<std::string> names = listEntries(list);
        const auto found = std::find(names.begin(), names.end(), *command.name);
        require(found != names.end(),
                "the application list has no entry \"" + *command.name + "\" (it has: " + joined(names) + ")");
        index = static_cast<int>(found - names.begin());
    }
    require(platform::user::pickComboEntry(list, index), "the application list has no entry " + std::to_string(index));
}

void ScriptRunner::carryOut(const ChooseFunction& command)
{
    // Asked before the control is used, so a closed dialog is reported as such and not as a
    // missing entry.
    requireMainDialog();
    require(platform::user::pickComboEntry(desktop.program.functionList(command.axis), command.index),
            "the " + axisName(command.axis) + " function list has no entry " + std::to_string(command.index));
}

void ScriptRunner::carryOut(const ReleaseRate& command)
{
    requireMainDialog();
    require(platform::user::dragTrackbar(desktop.program.rateSlider(command.axis), command.position),
            "the " + axisName(command.axis) + " rate slider cannot be moved");
}

void ScriptRunner::carryOut(const MenuCommand& command)
{
    require(platform::user::chooseMenuCommand(requireMainDialog(), command.id),
            "the menu has no command " + std::to_string(command.id));
}

void ScriptRunner::carryOut(const AnswerBox& command)
{
    // Asked separately, so that a missing box and a box without the wanted button give different
    // messages.
    require(platform::topmostMessageBox() != nullptr, "no message box is open");
    const int answer = answerId(command.answer);
    require(platform::user::answerMessageBox(answer), "the message box has no " + answerName(answer) + " button");
}

void ScriptRunner::carryOut(const ChooseFile& command)
{
    require(platform::topmostFileDialog() != nullptr, "no file dialog is open");
    // A file the dialog refuses leaves it open for the script's next choice.
    if (command.path)
        platform::user::chooseFile(*command.path);
    else
        platform::user::cancelFileDialog();
}

void ScriptRunner::carryOut(const PressKey& command)
{
    const HWND front = GetForegroundWindow();
    require(front != nullptr, "no window is in front to take the key");
    const bool pressed =
        command.key == PressKey::Key::Enter ? platform::user::pressEnter(front) : platform::user::pressEscape(front);
    require(pressed, "the window in front takes no keys");
}

void ScriptRunner::carryOut(const FailCall& command)
{
    auto* office = dynamic_cast<OfficeStandIn*>(&requireRunning(command.app));
    require(office != nullptr, "\"" + command.app + "\" has no automation objects");
    require(office->failNextCall(platform::toUtf16(command.member), command.raise),
            "\"" + command.app + "\" has no automation member \"" + command.member + "\"");
}

void ScriptRunner::carryOut(const CloseDialog&)
{
    // Acts on the innermost modal window, so with an options dialog open it closes that and leaves
    // the main dialog.
    require(platform::user::closeWindow(requireProgramWindow()), "the program's window cannot be closed");
}

void ScriptRunner::carryOut(const MinimiseDialog&)
{
    require(platform::user::minimizeWindow(requireProgramWindow()), "the program's window cannot be minimised");
}

void ScriptRunner::carryOut(const Show&)
{
    for (const std::string& line : describeDesktop(desktop.apps, desktop.program))
        desktop.trace.write("show " + line);
}

// Needs two steps because the click returns only after the modal dialog has closed. The second
// step is queued here and runs from the dialog's own loop; as part of the first it would come too
// late to move the slider or close the dialog.
void ScriptRunner::addOptions(int lineNumber, const AxisOptions& options)
{
    add(lineNumber, [this, axis = options.axis] {
        requireMainDialog();
        // Opens the modal dialog; the next step runs inside it.
        require(platform::user::click(desktop.program.optionsButton(axis)),
                "the " + axisName(axis) + " options button cannot be clicked");
    });
    add(lineNumber, [this, options] {
        const HWND dialog = requireOptionsDialog(options.axis);
        // The controls are set before the dialog is closed, as they are found through its handle.
        // An option the script did not name leaves its control as it is.
        if (options.threshold)
            require(platform::user::dragTrackbar(desktop.program.thresholdSlider(dialog), *options.threshold),
                    "the threshold slider cannot be moved");
        if (options.swap)
            require(platform::user::tickCheckBox(desktop.program.swapCheckBox(dialog), *options.swap),
                    "the swap check box cannot be ticked");
        bool closed = false;
        switch (options.close) {
        case AxisOptions::Close::Ok:
            closed = platform::user::click(dialog, IDOK);
            break;
        case AxisOptions::Close::Escape:
            closed = platform::user::pressEscape(dialog);
            break;
        case AxisOptions::Close::CloseBox:
            closed = platform::user::closeWindow(dialog);
            break;
        }
        require(closed, "the options dialog cannot be closed");
    });
}

// Queues the closing steps behind the script, or as the new queue after a failure. What is still
// open is looked at when the second step runs, not now.
void ScriptRunner::addOrderlyEnd()
{
    // A moment first, so that an exit the script has confirmed already can finish by itself.
    addToEnd([] { platform::user::allowTime(endTimeSlice); });
    addToEnd([this] { closeWhatIsOpen(closingAttempts); });
}

// Deals with one open window per call and then queues itself at the front with one attempt fewer.
// Returning in between lets the loop of the window just closed finish before the next look. When
// only the main dialog is left, it goes on to the exit.
void ScriptRunner::closeWhatIsOpen(int attemptsLeft)
{
    require(attemptsLeft > 0, "the program keeps opening windows and cannot be ended");
    const auto again = [this, attemptsLeft] {
        addToEnd([this, attemptsLeft] { closeWhatIsOpen(attemptsLeft - 1); }, true);
    };
    if (platform::topmostMessageBox() != nullptr) {
        // The most cautious answer the box offers.
        for (const int answer : {IDNO, IDCANCEL, IDOK})
            if (platform::user::answerMessageBox(answer))
                break;
        return again();
    }
    if (platform::topmostFileDialog() != nullptr) {
        platform::user::cancelFileDialog();
        return again();
    }
    const HWND mainDialog = desktop.program.mainDialog();
    const platform::ModalLoop* innermost = platform::ModalLoop::innermost();
    // A modal loop other than the main dialog's belongs to a window above it, such as the options
    // dialog. It gets Escape first, and a close request if it does not take the key.
    if (innermost != nullptr && innermost->window() != mainDialog) {
        if (!platform::user::pressEscape(innermost->window()))
            platform::user::closeWindow(innermost->window());
        return again();
    }
    // Without its dialog the program is on its way out already.
    if (mainDialog == nullptr)
        return;
    bringBack(mainDialog);
    // Exit from the menu and answer its question Yes, as the user would; the exit timer then ends it.
    addToEnd([this] { awaitTheEnd(endTimeSlices); }, true);
    // Added after the waiting step but put in front of it, so the answer comes first. Both must be
    // queued before the menu command below, because that command opens the question and the steps
    // then run from the question's own loop.
    addToEnd([] { require(platform::user::answerMessageBox(IDYES), "the exit question did not come"); }, true);
    require(platform::user::chooseMenuCommand(mainDialog, desktop.program.exitCommand()),
            "the program's menu has no Exit command");
}

// Lets one slice of time pass per step and queues itself again while the dialog exists. The dialog
// is looked at before the count, so an exit completed in the last slice still counts as success.
void ScriptRunner::awaitTheEnd(int slicesLeft)
{
    if (desktop.program.mainDialog() == nullptr)
        return;
    require(slicesLeft > 0, "the program did not end after its exit was confirmed");
    platform::user::allowTime(endTimeSlice);
    addToEnd([this, slicesLeft] { awaitTheEnd(slicesLeft - 1); }, true);
}

// Activates the window after making it visible if it was hidden or minimised. Used by "front
// dialog" and by the closing steps before they use the menu.
void ScriptRunner::bringBack(HWND window)
{
    // A minimised dialog hides itself; the script brings it back as its taskbar entry would.
    if (!IsWindowVisible(window) || IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    platform::user::activate(window);
}

HWND ScriptRunner::requireMainDialog() const
{
    const HWND dialog = desktop.program.mainDialog();
    require(dialog != nullptr, "the program's main dialog is not open");
    return dialog;
}

// Takes the innermost modal window as the options dialog only if it is not the main dialog and has
// a threshold slider; the slider tells it from other modal windows. When the click opened nothing,
// the innermost loop is still the main dialog's, and the step fails here.
HWND ScriptRunner::requireOptionsDialog(int axis) const
{
    const platform::ModalLoop* innermost = platform::ModalLoop::innermost();
    const bool opened = innermost != nullptr && innermost->window() != desktop.program.mainDialog() &&
                        desktop.program.thresholdSlider(innermost->window()) != nullptr;
    require(opened, "no options dialog opened for the " + axisName(axis) + " axis (has it a function?)");
    return innermost->window();
}

// Gives the window of the innermost modal loop, which may be the main dialog or one opened over
// it; with no loop running, the step fails.
HWND ScriptRunner::requireProgramWindow() const
{
    const platform::ModalLoop* innermost = platform::ModalLoop::innermost();
    require(innermost != nullptr, "the program shows no window");
    return innermost->window();
}

// Throws rather than returning null, so callers can use the reference at once. It belongs to the
// running applications and should not be kept beyond the step, since a later "stop" may end that
// application.
StandInApp& ScriptRunner::requireRunning(const std::string& app) const
{
    StandInApp* running = desktop.apps.find(app);
    require(running != nullptr, "\"" + app + "\" is not running");
    return *running;
}

}  // namespace desktop
