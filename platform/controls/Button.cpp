// "Button": push buttons, default push buttons, automatic check boxes and owner-drawn buttons.
// A click is a left button press and release on the button; the release sends BN_CLICKED to the parent,
// after an automatic check box has toggled its check.

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/Messages.h"

namespace platform::controls {
namespace {

// What a button remembers between messages. `pressed` lasts from an accepted press to the release
// that completes it, and `checked` matters only to the two check box types. Both are reached
// through the reference that controlProcedure passes to handleButton.
struct ButtonState : ControlState {
    bool checked = false;
    bool pressed = false;
};

// The type is a number in the low four style bits, not a set of flags: BS_AUTOCHECKBOX (3)
// contains the bits of both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2). Compare the result with ==,
// never with &.
DWORD buttonType(HWND button)
{
    return windowStyle(button) & BS_TYPEMASK;
}

// Covers both check box types for painting, text placement and the check messages. Only
// BS_AUTOCHECKBOX toggles itself, which release() tests separately.
bool isCheckBox(HWND button)
{
    const DWORD type = buttonType(button);
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

void notifyParent(HWND button, WORD code)
{
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code),
                 reinterpret_cast<LPARAM>(button));
}

// The box size and gap are shared by paintCheckBox and buttonTextPlacement, so the label starts at
// x = 13 + 4 = 17, clear of the box.
constexpr int checkBoxSize = 13;
constexpr int checkBoxTextGap = 4;
constexpr int pushButtonEdge = 2;

// The face of a push button: all of it, inside the black line of a default button.
RECT pushButtonFace(HWND button, const RECT& client)
{
    if (buttonType(button) != BS_DEFPUSHBUTTON)
        return client;
    return {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

void paintPushButton(HWND button, HDC dc, const RECT& client, bool pressed)
{
    fillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    const RECT face = pushButtonFace(button, client);
    // The face starts further in than the client area only for a default button, so this draws the
    // black line for that type alone.
    if (face.left != client.left)
        draw3dRect(dc, client, RGB(0, 0, 0), RGB(0, 0, 0));
    if (pressed)
        draw3dRect(dc, face, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    else
        drawRaisedEdge(dc, face);
    const COLORREF text = IsWindowEnabled(button) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawControlText(button, dc, windowText(button), buttonTextPlacement(button, client), text);
}

void paintCheckBox(HWND button, HDC dc, const RECT& client, bool checked)
{
    fillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    constexpr int boxSize = checkBoxSize;
    // Centres the box vertically: in a client area 17 high, top is (17 - 13) / 2 = 2 and the box
    // covers rows 2 to 14.
    const int top = (client.bottom - boxSize) / 2;
    const RECT box{0, top, boxSize, top + boxSize};
    fillSolidRect(dc, box, GetSysColor(COLOR_WINDOW));
    drawSunkenEdge(dc, box);
    if (checked) {
        // The classic tick: a short stroke down to the right, then a long one up.
        for (int i = 0; i < 7; ++i) {
            const int x = 3 + i;
            // Relative to top, y runs 5, 6, 7 and then 6, 5, 4, 3 while x goes from 3 to 9. With
            // three pixels of thickness the tick stays in rows 3 to 9, inside the sunken edge of
            // the 13-pixel box.
            const int y = top + (i < 3 ? 5 + i : 9 - i);
            for (int thickness = 0; thickness < 3; ++thickness)
                SetPixel(dc, x, y + thickness, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    const COLORREF text = IsWindowEnabled(button) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawControlText(button, dc, windowText(button), buttonTextPlacement(button, client), text);
}

// Owner-drawn buttons leave everything to their parent.
void askParentToDraw(HWND button, HDC dc, const RECT& client, bool pressed)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    // States combine as bits: an enabled button that is pressed and has the focus gives 0x0001 |
    // 0x0010 = 0x0011.
    item.itemState = (IsWindowEnabled(button) ? 0u : ODS_DISABLED) | (pressed ? ODS_SELECTED : 0u) |
                     (GetFocus() == button ? ODS_FOCUS : 0u);
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = client;
    // This has to be a synchronous send: the item lives on this stack frame, and its DC is good
    // only until the PaintScope in paint() ends.
    SendMessageA(GetParent(button), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void paint(HWND button, const ButtonState& state)
{
    const PaintScope paint(button);
    if (!paint)
        return;
    if (buttonType(button) == BS_OWNERDRAW)
        askParentToDraw(button, paint.dc(), paint.client(), state.pressed);
    else if (isCheckBox(button))
        paintCheckBox(button, paint.dc(), paint.client(), state.checked);
    else
        paintPushButton(button, paint.dc(), paint.client(), state.pressed);
}

// Completes a click for both the mouse and BM_CLICK. A release without an accepted press does
// nothing, so a stray button-up sends no BN_CLICKED.
void release(HWND button, ButtonState& state)
{
    if (!state.pressed)
        return;
    state.pressed = false;
    if (buttonType(button) == BS_AUTOCHECKBOX)
        state.checked = !state.checked;
    repaint(button);
    // The notification comes last. The parent can then read the new check with BM_GETCHECK, and if
    // its handler destroys the button, the state goes with it, so nothing may touch `state` after
    // this call.
    notifyParent(button, BN_CLICKED);
}

LRESULT handleButton(HWND button, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(button, state);
        return 0;
    case WM_LBUTTONDOWN:
        if (!IsWindowEnabled(button))
            return 0;
        state.pressed = true;
        SetFocus(button);
        repaint(button);
        return 0;
    case WM_LBUTTONUP:
        release(button, state);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(button)) {
            // Marks the button pressed so that release() passes its own guard; a simulated click
            // thus toggles and notifies exactly like a real one, but leaves the focus alone.
            state.pressed = true;
            release(button, state);
        }
        return 0;
    case BM_GETCHECK:
        return isCheckBox(button) && state.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Repaints only on a real change and sends no notification. Any wParam other than
        // BST_CHECKED counts as unchecked.
        if (isCheckBox(button) && state.checked != (wParam == BST_CHECKED)) {
            state.checked = wParam == BST_CHECKED;
            repaint(button);
        }
        return 0;
    case BM_GETSTATE:
        // The two bits are independent: a checked box held down reports 1 | 4 = 5.
        return (state.checked ? BST_CHECKED : BST_UNCHECKED) | (state.pressed ? BST_PUSHED : 0);
    case WM_SETTEXT:
    case WM_ENABLE:
        return defaultThenRepaint(button, message, wParam, lParam);
    }
    return DefWindowProcA(button, message, wParam, lParam);
}

}  // namespace

TextPlacement buttonTextPlacement(HWND button, const RECT& client)
{
    constexpr UINT oneLine = DT_VCENTER | DT_SINGLELINE;
    if (isCheckBox(button))
        return {RECT{checkBoxSize + checkBoxTextGap, client.top, client.right, client.bottom}, DT_LEFT | oneLine};
    if (buttonType(button) == BS_OWNERDRAW)
        return {RECT{}, 0};
    // The text stays off the raised edge.
    const RECT face = pushButtonFace(button, client);
    // For a default button of 75 by 23, the face is (1, 1, 74, 22) and the text area (3, 3, 72,
    // 20).
    return {RECT{face.left + pushButtonEdge, face.top + pushButtonEdge, face.right - pushButtonEdge,
                 face.bottom - pushButtonEdge},
            DT_CENTER | oneLine};
}

void registerButtonClass()
{
    registerControlClass(WC_BUTTONA, controlProcedure<ButtonState, handleButton>);
}

}  // namespace platform::controls
