/*
 * Turns a Snapshot into the JSON text the page reads, in two steps. snapshotParts() builds a tree
 * of the top-level members and dumps each one separately, which lets a caller compare and send
 * them singly. snapshotJson() then joins such texts into one object by hand, without parsing them
 * again. snapshotToJson() runs both steps for a caller that wants the whole text at once.
 */
#include "web/snapshot/SnapshotJson.h"

#include <nlohmann/json.hpp>

namespace web {

namespace {

using Json = nlohmann::json;

// Calls itself for the items of a pop-up and ends at entries that have none. `command` and `items`
// are written only when there is something in them, so a reader must allow for either being
// absent.
Json menuToJson(const std::vector<MenuItem>& items)
{
    // Starting from array() makes an empty menu come out as [] and not as null.
    Json list = Json::array();
    for (const MenuItem& item : items) {
        Json entry = {{"text", item.text},
                      {"enabled", item.enabled},
                      {"separator", item.separator},
                      {"rightAligned", item.rightAligned}};
        if (item.command != 0)
            entry["command"] = item.command;
        if (!item.items.empty())
            entry["items"] = menuToJson(item.items);
        list.push_back(std::move(entry));
    }
    return list;
}

// Writes the fields common to all controls, then those that belong to the control's kind: a slider
// gets its range and position, an edit only `readOnly`. A reader has to look at `kind` before it
// counts on the others.
Json controlToJson(const ControlState& control)
{
    Json entry = {{"window", control.window},
                  {"id", control.id},
                  {"className", control.className},
                  {"kind", controlKindName(control.kind)},
                  {"x", control.x},
                  {"y", control.y},
                  {"width", control.width},
                  {"height", control.height},
                  {"text", control.text},
                  {"visible", control.visible},
                  {"enabled", control.enabled}};
    switch (control.kind) {
    case ControlKind::PushButton:
        entry["defaultButton"] = control.defaultButton;
        break;
    case ControlKind::CheckBox:
        entry["checked"] = control.checked;
        break;
    case ControlKind::ComboBox:
        entry["entries"] = control.entries;
        entry["selection"] = control.selection;
        break;
    case ControlKind::Edit:
        entry["readOnly"] = control.readOnly;
        break;
    case ControlKind::Slider:
        entry["minimum"] = control.minimum;
        entry["maximum"] = control.maximum;
        entry["position"] = control.position;
        break;
    case ControlKind::Picture:
        entry["pictureVersion"] = control.pictureVersion;
        entry["fill"] = control.fill;
        break;
    // Group boxes, texts, frames and other controls have no fields beyond the common ones.
    default:
        break;
    }
    return entry;
}

Json captionButtonsToJson(const CaptionButtons& buttons)
{
    // The library takes a list of pairs that each begin with a string as an object, so this gives
    // {"close":...,"minimize":...} and not nested arrays.
    return {{"close", buttons.close}, {"minimize", buttons.minimize}};
}

// Makes an object keyed by colour name instead of a list. If a name occurs twice, the later value
// wins. An empty list gives {}.
Json systemColoursToJson(const std::vector<SystemColour>& colours)
{
    Json table = Json::object();
    for (const SystemColour& colour : colours)
        table[colour.name] = colour.value;
    return table;
}

// Works like controlToJson(): common fields first, then those of the window's kind. Two keys
// differ from their fields: `boxText` is written as "text" and `saveDialog` as "save".
Json windowToJson(const WindowState& window)
{
    Json entry = {{"window", window.window},
                  {"owner", window.owner},
                  {"kind", windowKindName(window.kind)},
                  {"title", window.title},
                  {"className", window.className},
                  {"x", window.x},
                  {"y", window.y},
                  {"width", window.width},
                  {"height", window.height},
                  {"enabled", window.enabled},
                  {"minimized", window.minimized},
                  {"modal", window.modal},
                  {"captionButtons", captionButtonsToJson(window.captionButtons)},
                  {"fontFamily", window.fontFamily},
                  {"menu", menuToJson(window.menu)}};
    Json controls = Json::array();
    for (const ControlState& control : window.controls)
        controls.push_back(controlToJson(control));
    entry["controls"] = std::move(controls);
    switch (window.kind) {
    case WindowKind::Application:
        entry["application"] = window.application;
        entry["state"] = window.state;
        break;
    case WindowKind::MessageBox:
        entry["text"] = window.boxText;
        entry["answers"] = window.answers;
        break;
    case WindowKind::FileDialog:
        entry["save"] = window.saveDialog;
        entry["fileName"] = window.fileName;
        break;
    default:
        break;
    }
    return entry;
}

// Writes compact text and leaves non-ASCII characters as UTF-8. By default dump() throws on
// invalid UTF-8; with `replace` a bad byte in one title becomes a replacement character and the
// rest still gets through.
std::string dumped(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind is added without a name.
const char* controlKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
        return "button";
    case ControlKind::CheckBox:
        return "checkbox";
    case ControlKind::Picture:
        return "picture";
    case ControlKind::GroupBox:
        return "groupbox";
    case ControlKind::ComboBox:
        return "combobox";
    case ControlKind::Edit:
        return "edit";
    case ControlKind::Text:
        return "text";
    case ControlKind::Frame:
        return "frame";
    case ControlKind::Slider:
        return "slider";
    case ControlKind::Other:
        break;
    }
    return "other";
}

// `Other` is named "window" here, unlike the "other" of controls.
const char* windowKindName(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Dialog:
        return "dialog";
    case WindowKind::MessageBox:
        return "messagebox";
    case WindowKind::FileDialog:
        return "filedialog";
    case WindowKind::Application:
        return "application";
    case WindowKind::Other:
        break;
    }
    return "window";
}

// Trace lines stay apart from the members and keep their numbers, so that a reader can be sent
// just the lines it lacks. The snapshot's version is not among the parts; snapshotJson() is given
// it separately.
SnapshotParts snapshotParts(const Snapshot& snapshot)
{
    Json windows = Json::array();
    for (const WindowState& window : snapshot.windows)
        windows.push_back(windowToJson(window));
    Json kinds = Json::array();
    for (const StandInKind& kind : snapshot.standInKinds)
        kinds.push_back({{"name", kind.name}, {"variants", kind.variants}});

    Json hidden = Json::array();
    for (const HiddenWindow& window : snapshot.hiddenWindows)
        hidden.push_back({{"window", window.window}, {"title", window.title}});
    Json shell = Json::array();
    // "open" and "help" are written only when set, so the key that is present says what is asked
    // for.
    for (const ShellEvent& event : snapshot.shellEvents) {
        Json entry = {{"number", event.number}};
        if (!event.address.empty())
            entry["open"] = event.address;
        if (!event.helpFile.empty())
            entry["help"] = event.helpFile;
        shell.push_back(std::move(entry));
    }

    // Each entry is the smallest unit a patch can carry: a new foreground title sends all of
    // "foreground" again, and a change in one control sends the whole "windows" list. The names
    // are later pasted between quotes unescaped, so they must need no escaping. "version" and
    // "trace" are taken, as snapshotJson() writes those itself.
    const Json members = {
        {"desktop", snapshot.desktopName},
        {"foreground",
         {{"window", snapshot.foreground},
          {"title", snapshot.foregroundTitle},
          {"className", snapshot.foregroundClass},
          {"handler", snapshot.receivingHandler}}},
        {"litAxis", snapshot.litAxis},
        {"windows", std::move(windows)},
        {"standIns", {{"kinds", std::move(kinds)}, {"running", snapshot.runningStandIns}}},
        {"cap", {{"values", snapshot.capValues}, {"sent", snapshot.motionEventsSent}}},
        {"files", snapshot.files},
        {"colours", systemColoursToJson(snapshot.colours)},
        {"hiddenWindows", std::move(hidden)},
        {"shell", std::move(shell)},
    };
    SnapshotParts parts;
    for (const auto& [name, value] : members.items())
        parts.members.emplace(name, dumped(value));
    for (const TraceLine& line : snapshot.trace)
        parts.traceLines.emplace_back(line.number, dumped(Json{{"number", line.number}, {"text", line.text}}));
    return parts;
}

// The values and trace lines must be JSON already, since they are pasted in unchecked. Version 3
// with the single member litAxis of value -1 and no trace lines gives
// {"version":3,"litAxis":-1,"trace":[]}. The version always comes first, which is why each member
// can start with a comma.
std::string snapshotJson(std::uint64_t version, const std::map<std::string, std::string>& members,
                         const std::vector<std::string>& traceLines)
{
    std::string text = "{\"version\":" + std::to_string(version);
    for (const auto& [name, value] : members)
        text.append(",\"").append(name).append("\":").append(value);
    text += ",\"trace\":[";
    for (std::size_t index = 0; index < traceLines.size(); ++index)
        text.append(index ? "," : "").append(traceLines[index]);
    return text + "]}";
}

// Uses the number the snapshot itself carries, whereas SnapshotBoard::publish() passes the one it
// has just assigned.
std::string snapshotToJson(const Snapshot& snapshot)
{
    const SnapshotParts parts = snapshotParts(snapshot);
    std::vector<std::string> lines;
    for (const auto& [number, line] : parts.traceLines)
        lines.push_back(line);
    return snapshotJson(snapshot.version, parts.members, lines);
}

}  // namespace web
