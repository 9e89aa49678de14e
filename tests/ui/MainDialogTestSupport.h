#pragma once
// The main dialog over a fresh registry of test handlers, opened modelessly so that a test acts as the
// user directly; the exit tests run it modally. The axis table here is written out independently of
// the program's, so a control bound to the wrong axis shows up.

#include "UiTestSupport.h"

#include "core/AppRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "tests/core/TestHandler.h"
#include "ui/CPelvaneOfficeDlg.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace maindialogtest {

struct AxisControls {
    const char* name;
    int label;
    int functions;
    int rate;
    int percentage;
    int options;
    WPARAM moveCap;
};

inline constexpr AxisControls axes[6] = {
    {"X", 1040, 1004, 1013, 1020, 1022, 1},  {"Y", 1041, 1005, 1014, 1024, 1028, 2},
    {"Z", 1042, 1003, 1015, 1026, 1029, 4},  {"A", 1043, 1007, 1016, 1023, 1030, 8},
    {"B", 1044, 1008, 1017, 1025, 1031, 16}, {"C", 1045, 1006, 1018, 1027, 1032, 32},
};

inline constexpr int applicationList = 1002;

struct FunctionEntry {
    const char* name;
    std::uint32_t reload;
    std::uint32_t threshold = 0;
};

// What one axis shows: the selected entry of its list, its slider and its percentage box.
struct AxisShown {
    LRESULT selection;
    LRESULT position;
    std::string percentage;

    bool operator==(const AxisShown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AxisShown& shown)
{
    return out << "{entry " << shown.selection << ", slider " << shown.position << ", \"" << shown.percentage << "\"}";
}

class MainDialogTest : public UiTest {
protected:
    void TearDown() override
    {
        dialog.reset();
        UiTest::TearDown();
    }

    // A registered handler with "No Action" followed by `functions`, and the given axis map.
    coretest::TestHandler& addHandler(const char* name, std::initializer_list<FunctionEntry> functions,
                                      std::array<std::int32_t, 6> axisMap = {-1, -1, -1, -1, -1, -1})
    {
        auto& handler = handlers.emplace_back(name);
        AppFunction noAction;
        noAction.setName("No Action");
        handler.addFunction(noAction);
        for (const FunctionEntry& entry : functions) {
            AppFunction function;
            function.setName(entry.name);
            function.rate.setReload(entry.reload);
            function.rate.setCurrent(entry.reload);
            function.threshold = entry.threshold;
            handler.addFunction(function);
        }
        for (std::size_t axis = 0; axis < 6; ++axis)
            handler.axisMap[axis] = axisMap[axis];
        registry.registerHandler(&handler);
        return handler;
    }

    CPelvaneOfficeDlg& makeDialog(MainDialogSettings* settings = nullptr, std::string host = "www.example.test")
    {
        dialog = std::make_unique<CPelvaneOfficeDlg>(
            registry, [this] { ++focusRequests; }, settings, std::move(host));
        return *dialog;
    }

    // Opens the dialog modelessly; it initialises as it does in its modal loop.
    void open(MainDialogSettings* settings = nullptr, std::string host = "www.example.test")
    {
        makeDialog(settings, std::move(host));
        ASSERT_TRUE(dialog->Create(IDD_MAIN_DIALOG_ID, nullptr));
        window = dialog->m_hWnd;
    }

    HWND control(int id) const { return GetDlgItem(window, id); }

    AxisShown shown(int axis) const
    {
        return {SendMessageA(control(axes[axis].functions), CB_GETCURSEL, 0, 0),
                SendMessageA(control(axes[axis].rate), TBM_GETPOS, 0, 0), textOf(control(axes[axis].percentage))};
    }

    std::vector<std::string> entries(int listId) const
    {
        std::vector<std::string> texts;
        HWND list = control(listId);
        const auto count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index)
            texts.push_back(platform::controls::comboEntryText(list, static_cast<int>(index)).value_or(""));
        return texts;
    }

    bool pick(int listId, int index) { return platform::user::pickComboEntry(control(listId), index); }
    bool release(int axis, LONG position) { return platform::user::dragTrackbar(control(axes[axis].rate), position); }

    static constexpr UINT IDD_MAIN_DIALOG_ID = 102;

    AppRegistry registry;
    std::deque<coretest::TestHandler> handlers;
    int focusRequests = 0;
    std::unique_ptr<CPelvaneOfficeDlg> dialog;
    HWND window = nullptr;
};

}  // namespace maindialogtest
