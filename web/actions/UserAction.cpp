#include "web/actions/UserAction.h"

#include "desktop/apps/RunningStandIns.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/window/ForeignWindows.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Window.h"
#include "web/actions/RunDirectoryPath.h"
#include "web/live/LiveDesktop.h"

#include <map>
#include <nlohmann/json.hpp>

namespace web {

namespace {

using Json = nlohmann::json;
using Kind = UserAction::Kind;

// What each kind needs besides its name.
enum class Needs { Nothing, Window, WindowAndNumber, WindowAndTicked, WindowAndKey, Answer, File, Application, Cap, Focused };

struct KindInfo {
    Kind kind;
    Needs needs;
    const char* numberField = nullptr;
};

const std::map<std::string, KindInfo, std::less<>> kinds = {
    {"activate", {Kind::Activate, Needs::Window}},
    {"enter", {Kind::Enter, Needs::Window}},
    {"escape", {Kind::Escape, Needs::Window}},
    {"close", {Kind::Close, Needs::Window}},
    {"minimize", {Kind::Minimize, Needs::Window}},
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

const std::map<std::string, int, std::less<>> trackbarKeys = {
    {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP}, {"down", VK_DOWN},
    {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"home", VK_HOME}, {"end", VK_END},
};

// The axes' own ranges are the driver's business; this only keeps absurd numbers out.
constexpr int largestCapValue = 100000;

bool readInteger(const Json& object, const char* field, int& value, std::string& error)
{
    const auto found = object.find(field);
    if (found == object.end() || !found->is_number_integer()) {
        error = std::string("\"") + field + "\" must be an integer";
        return false;
    }
    const auto number = found->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) {
        error = std::string("\"") + field + "\" is out of range";
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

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

bool readWindow(const Json& object, UserAction& action, std::string& error)
{
    int window = 0;
    const char* field = object.contains("control") ? "control" : "window";
    if (!readInteger(object, field, window, error))
        return false;
    action.window = static_cast<std::uint32_t>(window);
    return true;
}

bool readFields(const Json& object, const KindInfo& info, const std::filesystem::path& runDirectory,
                UserAction& action, std::string& error)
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
        for (std::size_t axis = 0; axis < action.cap.size(); ++axis) {
            const Json& value = (*found)[axis];
            if (!value.is_number_integer()) {
                error = "\"values\" must hold six integers";
                return false;
            }
            action.cap[axis] = static_cast<int>(
                std::clamp<std::int64_t>(value.get<std::int64_t>(), -largestCapValue, largestCapValue));
        }
        return true;
    }
    }
    return false;
}

HWND toWindow(std::uint32_t value) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value)); }

}  // namespace

std::optional<UserAction> parseUserAction(std::string_view body, const std::filesystem::path& runDirectory,
                                          std::string& error)
{
    const Json object = Json::parse(body, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "an action is a JSON object";
        return std::nullopt;
    }
    std::string kindName;
    if (!readText(object, "kind", kindName, error))
        return std::nullopt;
    const auto found = kinds.find(kindName);
    if (found == kinds.end()) {
        error = "unknown action \"" + kindName + "\"";
        return std::nullopt;
    }
    UserAction action;
    action.kind = found->second.kind;
    if (!readFields(object, found->second, runDirectory, action, error))
        return std::nullopt;
    return action;
}

bool performUserAction(const UserAction& action, ActionTargets& targets)
{
    namespace user = platform::user;
    const HWND window = toWindow(action.window);
    switch (action.kind) {
    // A person can only click what is shown; hidden windows (the driver's, the program's own) stay out of reach.
    case Kind::Activate: return IsWindowVisible(window) && user::activate(window);
    case Kind::Enter: return user::pressEnter(window);
    case Kind::Escape: return user::pressEscape(window);
    case Kind::Close: return user::closeWindow(window);
    case Kind::Minimize: return user::minimizeWindow(window);
    case Kind::Click: return user::click(window);
    case Kind::Check: return user::tickCheckBox(window, action.ticked);
    case Kind::Pick: return user::pickComboEntry(window, action.number);
    case Kind::Drag: return user::dragTrackbar(window, action.number);
    case Kind::Key: return user::moveTrackbarByKey(window, static_cast<UINT>(action.number));
    case Kind::Menu: return user::chooseMenuCommand(window, static_cast<UINT>(action.number));
    case Kind::Answer: return user::answerMessageBox(action.number);
    case Kind::ChooseFile: return user::chooseFile(action.name);
    case Kind::CancelFile: return user::cancelFileDialog();
    case Kind::Start:
        // There are no stand-ins among the real desktop's applications.
        if (platform::foreignWindows() != nullptr)
            return false;
        // A program that has just been started comes up in front.
        if (!targets.standIns.start(action.name, action.variant))
            return false;
        targets.standIns.find(action.name)->bringToFront();
        return true;
    case Kind::Stop: return targets.standIns.stop(action.name);
    // On the real desktop the program's dialog is in front while the person works in the page.
    case Kind::Focus: platform::setProgramInFront(action.ticked); return true;
    case Kind::Cap:
        targets.live.holdCap(action.cap);
        return true;
    }
    return false;
}

}  // namespace web
