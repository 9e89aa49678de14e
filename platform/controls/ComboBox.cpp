// "ComboBox": a closed drop-down showing the selected entry. A CBS_DROPDOWN box shows it in an "Edit"
// child, its first child window; a CBS_DROPDOWNLIST box draws it itself. The height given at creation
// includes the dropped-down list, so the box shrinks to its closed height once created.

#include "platform/controls/ComboBox.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/Messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::controls {
namespace {

// The painted parts, the edit child and the text placement all use these measures, so they have to
// change together. edgeWidth matches the two-pixel edge that drawSunkenEdge draws.
constexpr int closedHeight = 21;
constexpr int dropButtonWidth = 17;
constexpr int edgeWidth = 2;

// `selection` is either CB_ERR or a valid index into `entries`. Code that draws or shows the
// selection indexes the vector without a further check, so every change to the entries must keep
// this true.
struct ComboBoxState : ControlState {
    std::vector<std::string> entries;
    int selection = CB_ERR;
    int droppedWidth = 0;  // the list's width when it drops down; 0: the box's own width
};

bool isComboBox(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, WC_COMBOBOXA) == 0;
}

// Anything but CBS_DROPDOWNLIST counts as having an edit field, including CBS_SIMPLE and a style
// with no type bits.
bool hasEditField(HWND comboBox)
{
    return (windowStyle(comboBox) & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
}

// Brings everything visible in line with `selection`: the box's own window text, the edit child if
// there is one, and the painting. Call it after the state has changed, since it reads the new
// selection.
void showSelection(HWND comboBox, const ComboBoxState& state)
{
    const char* text =
        state.selection == CB_ERR ? "" : state.entries[static_cast<std::size_t>(state.selection)].c_str();
    // Goes straight to the default procedure, which stores the text as the box's window text
    // without another pass through handleComboBox.
    DefWindowProcA(comboBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    if (HWND edit = GetWindow(comboBox, GW_CHILD); edit && hasEditField(comboBox))
        SetWindowTextA(edit, text);
    repaint(comboBox);
}

void createEditField(HWND comboBox, const CREATESTRUCTA& create)
{
    MoveWindow(comboBox, create.x, create.y, create.cx, closedHeight, FALSE);
    if (!hasEditField(comboBox))
        return;
    // Leaves room for both edges, the drop button and one pixel of margin on the left. A box 100
    // wide gives 100 - 4 - 17 - 1 = 78, so the field covers x = 3 to 80 and the button starts at
    // 81.
    const int width = create.cx - 2 * edgeWidth - dropButtonWidth - 1;
    CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, edgeWidth + 1, edgeWidth + 1, width,
                    closedHeight - 2 * (edgeWidth + 1), comboBox,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(COMBOBOX_EDIT_ID)), create.hInstance, nullptr);
}

void paint(HWND comboBox, const ComboBoxState& state)
{
    const PaintScope paint(comboBox);
    if (!paint)
        return;
    HDC dc = paint.dc();
    const RECT& client = paint.client();
    fillSolidRect(dc, client, GetSysColor(IsWindowEnabled(comboBox) ? COLOR_WINDOW : COLOR_BTNFACE));
    drawSunkenEdge(dc, client);
    const RECT button{client.right - edgeWidth - dropButtonWidth, client.top + edgeWidth, client.right - edgeWidth,
                      client.bottom - edgeWidth};
    fillSolidRect(dc, button, GetSysColor(COLOR_BTNFACE));
    drawRaisedEdge(dc, button);
    // The arrow: a small triangle pointing down in the middle of the button.
    const int middleX = (button.left + button.right) / 2;
    const int middleY = (button.top + button.bottom) / 2 - 1;
    // Each row loses one pixel at either side, giving widths of 7, 5, 3 and 1. The right end is
    // exclusive, hence the + 4 against the - 3.
    for (int row = 0; row < 4; ++row)
        fillSolidRect(dc, RECT{middleX - 3 + row, middleY + row, middleX + 4 - row, middleY + row + 1},
                      GetSysColor(COLOR_BTNTEXT));
    // With an edit field the child window draws the text itself, so only a drop-down list writes
    // it here.
    if (!hasEditField(comboBox) && state.selection != CB_ERR)
        drawControlText(comboBox, dc, state.entries[static_cast<std::size_t>(state.selection)],
                        comboBoxTextPlacement(comboBox, client), GetSysColor(COLOR_WINDOWTEXT));
}

// WPARAM is unsigned, so an index of -1 arrives as a huge value and fails this single comparison;
// no separate test for negatives is needed.
bool validIndex(const ComboBoxState& state, WPARAM index)
{
    return index < state.entries.size();
}

LRESULT handleComboBox(HWND comboBox, ComboBoxState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createEditField(comboBox, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_PAINT:
        paint(comboBox, state);
        return 0;
    case CB_ADDSTRING:
        if (!lParam)
            return CB_ERR;
        state.entries.emplace_back(reinterpret_cast<const char*>(lParam));
        // Entries keep the order in which they were added, so the new one's index is the last: 0
        // for the first string.
        return static_cast<LRESULT>(state.entries.size() - 1);
    case CB_RESETCONTENT:
        state.entries.clear();
        // The selection must be cleared before showSelection runs, or it would index into the
        // emptied vector.
        state.selection = CB_ERR;
        showSelection(comboBox, state);
        return CB_OKAY;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(state.entries.size());
    case CB_GETCURSEL:
        return state.selection;
    case CB_SETCURSEL:
        // An index that names no entry (-1 included) clears the selection.
        state.selection = validIndex(state, wParam) ? static_cast<int>(wParam) : CB_ERR;
        showSelection(comboBox, state);
        return state.selection;
    case CB_GETLBTEXT: {
        if (!validIndex(state, wParam) || !lParam)
            return CB_ERR;
        const std::string& entry = state.entries[wParam];
        // Copies the terminating null too, so the caller's buffer needs one byte more than
        // CB_GETLBTEXTLEN reports. The returned length leaves the null out.
        std::memcpy(reinterpret_cast<char*>(lParam), entry.c_str(), entry.size() + 1);
        return static_cast<LRESULT>(entry.size());
    }
    case CB_GETLBTEXTLEN:
        return validIndex(state, wParam) ? static_cast<LRESULT>(state.entries[wParam].size()) : CB_ERR;
    case CB_GETDROPPEDWIDTH: {
        RECT client{};
        GetClientRect(comboBox, &client);
        // The wider of the two wins: in a box with a client width of 100, a stored 80 gives 100
        // and a stored 150 gives 150. The stored 0 of a new box therefore means its own width.
        return std::max<LRESULT>(state.droppedWidth, client.right);
    }
    case CB_SETDROPPEDWIDTH:
        // The list is never narrower than the box.
        state.droppedWidth = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        // Answers with the effective width, which is the box's own when the requested one is
        // smaller. The request was capped at 0x7FFF before the cast, so it cannot turn negative.
        return SendMessageA(comboBox, CB_GETDROPPEDWIDTH, 0, 0);
    case WM_SETFONT:
        if (HWND edit = GetWindow(comboBox, GW_CHILD); edit && hasEditField(comboBox))
            SendMessageA(edit, WM_SETFONT, wParam, lParam);
        // Leaves the switch instead of returning, so the default procedure also receives the font
        // for the box itself.
        break;
    case WM_ENABLE:
        repaint(comboBox);
        return 0;
    }
    return DefWindowProcA(comboBox, message, wParam, lParam);
}

}  // namespace

TextPlacement comboBoxTextPlacement(HWND comboBox, const RECT& client)
{
    if (hasEditField(comboBox))
        return {RECT{}, 0};
    // The text starts two pixels inside the left edge and ends where the drop button begins: x = 4
    // to 81 in a box 100 wide.
    return {RECT{client.left + edgeWidth + 2, client.top, client.right - edgeWidth - dropButtonWidth, client.bottom},
            DT_LEFT | DT_VCENTER | DT_SINGLELINE};
}

bool userPicksComboEntry(HWND comboBox, int index)
{
    if (!isComboBox(comboBox) || !IsWindowEnabled(comboBox) || !IsWindowVisible(comboBox))
        return false;
    const LRESULT count = SendMessageA(comboBox, CB_GETCOUNT, 0, 0);
    // Checked here because CB_SETCURSEL treats a bad index as a request to clear the selection,
    // which would change the box instead of leaving it alone.
    if (index < 0 || index >= count)
        return false;
    SendMessageA(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no notification, so it is sent here, after the selection is set, so that
    // the parent's handler reads the new entry. Picking the entry that is already selected
    // notifies as well.
    SendMessageA(GetParent(comboBox), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(comboBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(comboBox));
    return true;
}

void registerComboBoxClass()
{
    registerControlClass(WC_COMBOBOXA, controlProcedure<ComboBoxState, handleComboBox>);
}

std::optional<std::string> comboEntryText(HWND comboBox, int index)
{
    const LRESULT length = SendMessageA(comboBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // Only a negative answer means there is no such entry; a length of 0 is a valid empty string.
    if (length < 0)
        return std::nullopt;
    // One byte extra for the null that CB_GETLBTEXT writes; the resize below cuts it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(comboBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(std::min(copied, length)));
    return text;
}

}  // namespace platform::controls
