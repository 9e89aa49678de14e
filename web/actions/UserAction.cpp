#include "web/actions/UserAction.h"

#include "desktop/apps/RunningStandIns.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/Keyboard.h"
#include "platform/input/UserInput.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "web/actions/RunDirectoryPath.h"
#include "web/live/LiveDesktop.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace web {

namespace {

using Json = nlohmann::json;
using Kind = UserAction::Kind;

// What each kind needs besides its name.
enum class Needs {
    Nothing,
    Window,
    WindowAndNumber,
    WindowAndTicked,
    WindowAndKey,
    Answer,
    File,
    Application,
    Cap,
    // Its flag comes from the field "focused" but lands in `ticked`, the member a check box uses.
    Focused
};

struct KindInfo {
    Kind kind;
    Needs needs;
    // Must be set in a row with WindowAndNumber: readFields hands it to readInteger as the field
    // to look for.
    const char* numberField = nullptr;
};

// The page's word for each kind, and what must come with it. The "pick" row, for example, makes
// readFields take the window and then the integer "index" into `number`.
const std::map<std::string, KindInfo, std::less<>> kinds = {
    {"activate", {Kind::Activate, Needs::Window}},
    {"enter", {Kind::Enter, Needs::Window}},
    {"escape", {Kind::Escape, Needs::Window}},
    {"close", {Kind::Close, Needs::Window}},
    {"minimize", {Kind::Minimize, Needs::Window}},
    {"show", {Kind::Show, Needs::Window}},
    {"click", {Kind::Click, Needs::Window}},
    {"check", {Kind::Check, Needs::WindowAndTicked}},
    {"pick", {Kind::Pick, Needs::WindowAndNumber, "index"}},
    {"drag", {Kind::Drag, Needs::WindowAndNumber, "position"}},
    {"key", {Kind::Key, Needs::WindowAndKey}},
    {"menu", {Kind::Menu, Needs::WindowAndNumber, "command"}},
    {"answer", {Kind::Answer, Needs::Answer}},
    {"chooseFile", {Kind::ChooseFile, Needs::File}},
    {"cancelFile", {Kind::CancelFile, Needs::Nothing}},
    {"start", {Kind::Start, Needs::Application}},
    {"stop", {Kind::Stop, Needs::Application}},
    {"cap", {Kind::Cap, Needs::Cap}},
    {"focus", {Kind::Focus, Needs::Focused}},
};

// The names are matched exactly, so "PageUp" is unknown. The virtual key code found is stored in
// `number` while parsing, and performOnWindow passes it on.
const std::map<std::string, int, std::less<>> trackbarKeys = {
    {"left", VK_LEFT},    {"right", VK_RIGHT},   {"up", VK_UP},     {"down", VK_DOWN},
    {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"home", VK_HOME}, {"end", VK_END},
};

// The axes' own ranges are the driver's business; this only keeps absurd numbers out.
constexpr int largestCapValue = 100000;

// Numbers outside [least, most] are refused, those too large for any integer type included: the JSON
// reader keeps them unsigned, and taken as signed they would wrap to small ones.
bool readNumber(const Json& object, const char* field, std::int64_t least, std::int64_t most, std::int64_t& value,
                std::string& error)
{
    // Whole numbers only: 3 passes, while 3.0 is kept as floating point by the JSON reader and
    // refused. `value` is written only on success.
    const auto found = object.find(field);
    if (found == object.end() || !found->is_number_integer()) {
        error = std::string("\"") + field + "\" must be an integer";
        return false;
    }
    // The reader keeps a number without a minus sign as unsigned, so such a number is compared
    // only with `most`; this relies on `least` being zero or less, as in both calls. For an int
    // field 4294967295 is above 2147483647 and refused, where a plain cast to int would have made
    // it -1.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                          : found->get<std::int64_t>() >= least && found->get<std::int64_t>() <= most;
    if (!fits) {
        error = std::string("\"") + field + "\" is out of range";
        return false;
    }
    value = found->get<std::int64_t>();
    return true;
}

bool readInteger(const Json& object, const char* field, int& value, std::string& error)
{
    std::int64_t number = 0;
    if (!readNumber(object, field, INT32_MIN, INT32_MAX, number, error))
        return false;
    value = static_cast<int>(number);
    return true;
}

// An absent optional field leaves `value` as it was and counts as success; one that is present
// must still be a text, so a null or a number is refused.
bool readText(const Json& object, const char* field, std::string& value, std::string& error, bool optional = false)
{
    const auto found = object.find(field);
    if (found == object.end() && optional)
        return true;
    if (found == object.end() || !found->is_string()) {
        error = std::string("\"") + field + "\" must be a text";
        return false;
    }
    value = found->get<std::string>();
    return true;
}

// Takes the handle from "control" if the object has that field, otherwise from "window", whatever
// the kind. Zero passes here and is refused when the action is performed, as no window has that
// handle.
bool readWindow(const Json& object, UserAction& action, std::string& error)
{
    std::int64_t window = 0;
    const char* field = object.contains("control") ? "control" : "window";
    if (!readNumber(object, field, 0, UINT32_MAX, window, error))
        return false;
    action.window = static_cast<std::uint32_t>(window);
    return true;
}

bool readFields(const Json& object, const KindInfo& info, const std::filesystem::path& runDirectory, UserAction& action,
                std::string& error)
{
    switch (info.needs) {
    case Needs::Nothing:
        return true;
    case Needs::Window:
        return readWindow(object, action, error);
    case Needs::WindowAndNumber:
        return readWindow(object, action, error) && readInteger(object, info.numberField, action.number, error);
    case Needs::WindowAndTicked:
        if (!readWindow(object, action, error))
            return false;
        // The presence test has to come first: on a constant object the JSON library's [] requires
        // that the key exists.
        if (!object.contains("ticked") || !object["ticked"].is_boolean()) {
            error = "\"ticked\" must be true or false";
            return false;
        }
        action.ticked = object["ticked"].get<bool>();
        return true;
    case Needs::WindowAndKey: {
        std::string key;
        if (!readWindow(object, action, error) || !readText(object, "key", key, error))
            return false;
        const auto found = trackbarKeys.find(key);
        if (found == trackbarKeys.end()) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        action.number = found->second;
        return true;
    }
    case Needs::Answer:
        return readInteger(object, "answer", action.number, error);
    case Needs::Focused:
        if (!object.contains("focused") || !object["focused"].is_boolean()) {
            error = "\"focused\" must be true or false";
            return false;
        }
        action.ticked = object["focused"].get<bool>();
        return true;
    case Needs::File: {
        std::string name;
        if (!readText(object, "path", name, error))
            return false;
        // The file need not exist yet, so a save dialog can be given a new name. What is stored is
        // the resolved absolute path, not the text the page sent.
        const auto path = pathInsideRunDirectory(runDirectory, name);
        if (!path) {
            error = "the file must be inside the run directory";
            return false;
        }
        action.name = path->string();
        return true;
    }
    case Needs::Application:
        return readText(object, "application", action.name, error) &&
               readText(object, "variant", action.variant, error, true);
    case Needs::Cap: {
        const auto found = object.find("values");
        if (found == object.end() || !found->is_array() || found->size() != action.cap.size()) {
            error = "\"values\" must hold six integers";
            return false;
        }
        // A wrong entry may leave the earlier ones stored; parseUserAction then drops the whole
        // action, so no half-read set gets out.
        for (std::size_t axis = 0; axis < action.cap.size(); ++axis) {
            const Json& value = (*found)[axis];
            if (!value.is_number_integer()) {
                error = "\"values\" must hold six integers";
                return false;
            }
            // Clamped rather than refused: 250000 becomes 100000 and -250000 becomes -100000.
            action.cap[axis] = static_cast<int>(
                std::clamp<std::int64_t>(value.get<std::int64_t>(), -largestCapValue, largestCapValue));
        }
        return true;
    }
    }
    // Every case above returns, so only a value outside the enum gets here.
    return false;
}

HWND toWindow(std::uint32_t value)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

}  // namespace

platform::Expected<UserAction> parseUserAction(std::string_view body, const std::filesystem::path& runDirectory)
{
    std::string error;
    const Json object = Json::parse(body, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return platform::failure("an action is a JSON object");
    }
    std::string kindName;
    if (!readText(object, "kind", kindName, error))
        return platform::failure(error);
    const auto found = kinds.find(kindName);
    if (found == kinds.end()) {
        return platform::failure("unknown action \"" + kindName + "\"");
    }
    UserAction action;
    action.kind = found->second.kind;
    if (!readFields(object, found->second, runDirectory, action, error))
        return platform::failure(error);
    return action;
}

namespace {

// The log also holds boxes that were answered; an answer of 0, which is no button's id, marks one
// still open.
bool isOpenBox(const platform::MessageBoxRecord& box)
{
    return box.answer == 0;
}

// Why a person could not act on the window now, or nothing when they could: what ControlInput.h asks
// of every action.
std::string whyUnreachable(HWND window)
{
    if (!IsWindow(window))
        return "That window is gone.";
    if (!IsWindowVisible(window))
        return "That window is hidden.";
    // A top-level window is disabled while a modal window of the program holds its input.
    const HWND topLevel = GetAncestor(window, GA_ROOT);
    // Tells a blocked dialog from a disabled control. While a message box holds the dialog, an
    // enabled button in it gets this answer, but a button that is itself disabled falls through to
    // the next test, as answering the box would not by itself enable it.
    if ((topLevel == window || IsWindowEnabled(window)) && topLevel && !IsWindowEnabled(topLevel))
        return "A window of the program waits for an answer: answer it first.";
    if (!IsWindowEnabled(window))
        return "That control is disabled.";
    return {};
}

// A hidden dialog of the program that a task list offers; see DesktopReader.
bool isHiddenTopLevelDialog(HWND window)
{
    // Room for "#32770" and its closing NUL; a longer class name is cut to 15 characters and so
    // still differs.
    char name[16] = {};
    return IsWindow(window) && !IsWindowVisible(window) && GetAncestor(window, GA_ROOT) == window &&
           GetClassNameA(window, name, sizeof name) > 0 && std::string_view(name) == "#32770";
}

std::string refusedUnless(bool done, const char* why)
{
    return done ? std::string() : std::string(why);
}

std::string performOnWindow(const UserAction& action, HWND window)
{
    namespace user = platform::user;
    if (auto why = whyUnreachable(window); !why.empty())
        return why;
    switch (action.kind) {
    case Kind::Activate:
        return refusedUnless(user::activate(window), "That window cannot come to the front.");
    case Kind::Enter:
        return refusedUnless(user::pressEnter(window), "That window takes no Enter.");
    case Kind::Escape:
        return refusedUnless(user::pressEscape(window), "That window takes no Escape.");
    case Kind::Close:
        return refusedUnless(user::closeWindow(window), "That window has no close box.");
    case Kind::Minimize:
        return refusedUnless(user::minimizeWindow(window), "That window cannot be minimised.");
    case Kind::Click:
        return refusedUnless(user::click(window), "That is nothing to click.");
    case Kind::Check:
        return refusedUnless(user::tickCheckBox(window, action.ticked), "That is no check box.");
    case Kind::Pick:
        return refusedUnless(user::pickComboEntry(window, action.number), "That list has no such entry.");
    case Kind::Drag:
        return refusedUnless(user::dragTrackbar(window, action.number), "That is no slider.");
    case Kind::Key:
        return refusedUnless(user::moveTrackbarByKey(window, static_cast<UINT>(action.number)), "That is no slider.");
    case Kind::Menu:
        return refusedUnless(user::chooseMenuCommand(window, static_cast<UINT>(action.number)),
                             "That menu command is not available now.");
    // Reached only by a kind that has no case here nor in performUserAction.
    default:
        return "That action needs no window.";
    }
}

}  // namespace

// Show has to be handled here, before performOnWindow: its window is hidden, and whyUnreachable
// would refuse it. The other kinds handled here name no window, so for them the handle below is
// null and unused.
std::string performUserAction(const UserAction& action, ActionTargets& targets)
{
    namespace user = platform::user;
    const HWND window = toWindow(action.window);
    switch (action.kind) {
    case Kind::Show:
        // Only what a task list offers: the program's own hidden dialogs, never its hidden helper windows.
        if (!isHiddenTopLevelDialog(window))
            return "Only a hidden window of the program can be shown again.";
        ShowWindow(window, SW_RESTORE);
        return refusedUnless(user::activate(window), "That window cannot come to the front.");
    case Kind::Answer: {
        // Held in one variable so that both iterators belong to the same log. The test tells
        // having no open box at all from having one without that button.
        const auto boxes = platform::messageBoxLog();
        if (std::none_of(boxes.begin(), boxes.end(), isOpenBox))
            return "No message box is open.";
        return refusedUnless(user::answerMessageBox(action.number), "The message box has no such button.");
    }
    case Kind::ChooseFile:
        if (!platform::topmostFileDialog())
            return "No file dialog is open.";
        return refusedUnless(user::chooseFile(action.name), "The file dialog did not take that file.");
    case Kind::CancelFile:
        return refusedUnless(user::cancelFileDialog(), "No file dialog is open.");
    case Kind::Start:
        // There are no stand-ins among the real desktop's applications.
        if (platform::foreignWindows() != nullptr)
            return "There are no stand-in applications on the real desktop.";
        // One instance per name: the variant plays no part in this test, so a second variant
        // cannot be started beside a running one.
        if (targets.standIns.find(action.name))
            return action.name + " runs already.";
        // The lookup after this counts on a successful start having listed the application under
        // the same name.
        if (!targets.standIns.start(action.name, action.variant))
            return "There is no application " + action.name + (action.variant.empty() ? "" : " " + action.variant) +
                   ".";
        // A program that has just been started comes up in front.
        targets.standIns.find(action.name)->bringToFront();
        return {};
    case Kind::Stop:
        return refusedUnless(targets.standIns.stop(action.name), "That application is not running.");
    // On the real desktop the program's dialog is in front while the person works in the page.
    case Kind::Focus:
        platform::setProgramInFront(action.ticked);
        return {};
    case Kind::Cap:
        targets.live.holdCap(action.cap);
        return {};
    default:
        return performOnWindow(action, window);
    }
}

}  // namespace web
