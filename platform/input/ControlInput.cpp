/*
 * Plays the part of a person at the mouse and keyboard by sending windows the messages such input
 * would cause. The functions first check that the target can be reached and return false when it
 * cannot, so a hidden or disabled control is not operated. Most input is sent synchronously and
 * has been handled on return; menu commands are posted instead. Unless noted below, true means the
 * input was delivered, not that the program did what was hoped.
 */
#include "platform/input/ControlInput.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Trackbar.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/Keyboard.h"
#include "platform/input/UserInput.h"
#include "platform/menu/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <cstring>

namespace platform::user {
namespace {

constexpr WPARAM leftButton = 0x0001;  // MK_LBUTTON

// The root is checked separately because disabling a top-level window, as a modal dialog does to
// its owner, leaves the children's own enabled state unchanged.
bool reachable(HWND window)
{
    HWND root = GetAncestor(window, GA_ROOT);
    return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window) && root && IsWindowEnabled(root);
}

// An exact, case-sensitive comparison; a failed lookup leaves the name empty and so matches no
// real class.
bool hasClass(HWND window, const char* className)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, className) == 0;
}

// In client coordinates, as mouse messages expect: a 75 x 23 button gives (37, 11).
LPARAM centreOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

void pressKey(HWND window, UINT virtualKey)
{
    SendMessageA(window, WM_KEYDOWN, virtualKey, 1);
    // The key-up value has a repeat count of 1 plus the two top bits, which say that the key was
    // down and is now being released.
    SendMessageA(window, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

// In a dialog the key goes to the dialog as a whole, which decides what it means, and that answer
// is returned. Elsewhere the window gets the plain key messages.
bool pressDialogKey(HWND window, UINT virtualKey)
{
    if (!reachable(window))
        return false;
    HWND dialog = GetAncestor(window, GA_ROOT);
    if (platform::isDialog(dialog))
        return platform::dialogKeyPressed(dialog, virtualKey);
    pressKey(window, virtualKey);
    return true;
}

bool systemCommand(HWND window, WPARAM command)
{
    // Only a top-level window is accepted; a child is refused rather than redirected to its root.
    if (!reachable(window) || GetAncestor(window, GA_ROOT) != window)
        return false;
    SendMessageA(window, WM_SYSCOMMAND, command, 0);
    return true;
}

}  // namespace

bool click(HWND button)
{
    if (!reachable(button) || !hasClass(button, WC_BUTTONA))
        return false;
    activate(GetAncestor(button, GA_ROOT));
    const LPARAM point = centreOf(button);
    // Press and release share one point inside the button, so the release counts as a click. The
    // button flag is gone from the second message because nothing is held any more.
    SendMessageA(button, WM_LBUTTONDOWN, leftButton, point);
    SendMessageA(button, WM_LBUTTONUP, 0, point);
    return true;
}

bool click(HWND dialog, int controlId)
{
    // An id the dialog does not have yields a null handle, which the other overload refuses.
    return click(GetDlgItem(dialog, controlId));
}

bool tickCheckBox(HWND checkBox, bool ticked)
{
    const DWORD type = static_cast<DWORD>(GetWindowLongPtrA(checkBox, GWL_STYLE)) & BS_TYPEMASK;
    if (!hasClass(checkBox, WC_BUTTONA) || (type != BS_AUTOCHECKBOX && type != BS_CHECKBOX))
        return false;
    // A box already in the wanted state is not clicked, as that would flip it; the result then
    // says only whether a person could have reached it.
    if ((SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED) == ticked)
        return reachable(checkBox);
    // A BS_CHECKBOX does not change its own mark, so there the new state depends on the program's
    // click handler.
    return click(checkBox);
}

bool pickComboEntry(HWND comboBox, int index)
{
    if (!reachable(comboBox))
        return false;
    activate(GetAncestor(comboBox, GA_ROOT));
    // The class is not tested here, and the callee's verdict is passed on.
    return platform::controls::userPicksComboEntry(comboBox, index);
}

bool dragTrackbar(HWND trackbar, LONG position)
{
    if (!reachable(trackbar) || !hasClass(trackbar, TRACKBAR_CLASSA))
        return false;
    activate(GetAncestor(trackbar, GA_ROOT));
    RECT client{};
    GetClientRect(trackbar, &client);
    const int y = client.bottom / 2;
    const LONG current = static_cast<LONG>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    // The press has to land on the thumb at its current position, since a press elsewhere on the
    // bar would not start a drag. Both ends are worked out before the first message.
    const int from = platform::controls::trackbarThumbX(trackbar, current);
    const int to = platform::controls::trackbarThumbX(trackbar, position);
    SendMessageA(trackbar, WM_LBUTTONDOWN, leftButton, MAKELPARAM(from, y));
    SendMessageA(trackbar, WM_MOUSEMOVE, leftButton, MAKELPARAM(to, y));
    SendMessageA(trackbar, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
    return true;
}

bool moveTrackbarByKey(HWND trackbar, UINT virtualKey)
{
    // Other keys are refused before focus moves, so a rejected call has no effect.
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        break;
    default:
        return false;
    }
    if (!reachable(trackbar) || !hasClass(trackbar, TRACKBAR_CLASSA))
        return false;
    SetFocus(trackbar);
    pressKey(trackbar, virtualKey);
    return true;
}

bool chooseMenuCommand(HWND window, UINT commandId)
{
    if (!reachable(window) || !platform::menuHasEnabledCommand(window, commandId))
        return false;
    // Posted so that a command opening a modal dialog does not block the caller; the handler runs
    // once messages are next dispatched. The zero high word and zero last argument mark it as a
    // menu choice.
    return PostMessageA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0) != FALSE;
}

bool pressEnter(HWND window)
{
    return pressDialogKey(window, VK_RETURN);
}

bool pressEscape(HWND window)
{
    return pressDialogKey(window, VK_ESCAPE);
}

bool closeWindow(HWND window)
{
    return systemCommand(window, SC_CLOSE);
}

bool minimizeWindow(HWND window)
{
    return systemCommand(window, SC_MINIMIZE);
}

bool chooseFile(const std::string& path)
{
    HWND dialog = platform::topmostFileDialog();
    if (!dialog || !reachable(dialog))
        return false;
    SetWindowTextA(GetDlgItem(dialog, IDC_FILE_NAME), path.c_str());
    // Sent as if OK had been clicked. The call returns after the dialog has handled it, so the log
    // read next reflects the outcome.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    // The dialog may be gone by now, so its handle serves only as a key into the log. The result
    // is true only if its record is answered and not cancelled.
    for (const FileDialogRecord& record : platform::fileDialogLog()) {
        if (record.window == dialog)
            return record.answered && !record.cancelled;
    }
    return false;
}

bool cancelFileDialog()
{
    HWND dialog = platform::topmostFileDialog();
    if (!dialog || !reachable(dialog))
        return false;
    // Unlike chooseFile, this does not consult the log afterwards.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return true;
}

}  // namespace platform::user
