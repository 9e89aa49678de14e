#include "desktop/script/DesktopPicture.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/window/Window.h"

namespace desktop {

namespace {

// The selected entry's text, quoted; "(none)" without a selection.
std::string selectedEntry(HWND list)
{
    const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected, and that is no index to ask a text for.
    if (index < 0)
        return "(none)";
    const auto text = platform::controls::comboEntryText(list, static_cast<int>(index));
    return "\"" + text.value_or("") + "\"";
}

std::string textOf(HWND window)
{
    char text[256] = {};
    // Copies at most 255 characters and the closing zero; a longer text is cut.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace

std::vector<std::string> listEntries(HWND list)
{
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    // An error count of -1 ends the loop at once, and the result is empty.
    for (int index = 0; index < count; ++index)
        entries.push_back(platform::controls::comboEntryText(list, index).value_or(""));
    return entries;
}

std::string axisName(int axis)
{
    static constexpr const char* names[ScriptedProgram::axisCount] = {"X", "Y", "Z", "A", "B", "C"};
    // The range test comes first, so -1 or 6 gives "none" without touching the table.
    return axis >= 0 && axis < ScriptedProgram::axisCount ? names[axis] : "none";
}

std::vector<std::string> describeDesktop(const RunningStandIns& apps, const ScriptedProgram& program)
{
    std::vector<std::string> lines;
    for (const StandInApp* app : apps.all()) {
        const std::string state = app->describeState();
        lines.push_back(app->name() + ":" + (state.empty() ? "" : " " + state));
    }
    // Without the dialog there are no controls to ask, so the picture ends here.
    if (program.mainDialog() == nullptr) {
        lines.push_back("dialog: not running");
        return lines;
    }
    std::string list;
    const std::vector<std::string> applications = listEntries(program.applicationList());
    for (std::size_t index = 0; index < applications.size(); ++index)
        list += (index == 0 ? " " : ", ") + std::to_string(index) + " \"" + applications[index] + "\"";
    lines.push_back("dialog: list" + list);
    lines.push_back("dialog: application " + selectedEntry(program.applicationList()));
    for (int axis = 0; axis < ScriptedProgram::axisCount; ++axis)
        lines.push_back("dialog: " + axisName(axis) + " " + selectedEntry(program.functionList(axis)) + " " +
                        textOf(program.rateText(axis)));
    lines.push_back("dialog: lit " + axisName(program.litAxis()));
    return lines;
}

}  // namespace desktop
