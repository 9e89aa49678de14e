#include "platform/dialog/Dialog.h"

#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/dialog/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/input/Keyboard.h"
#include "platform/resources/Resources.h"
#include "platform/window/ModalLoop.h"
#include "platform/window/Window.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

using platform::detail::DialogState;

// Asks for the current desktop on each call, since a rebuild replaces the desktop together with
// this table.
platform::detail::DialogStates& dialogs()
{
    return platform::detail::Desktop::current().dialogs;
}

// The table owns the state and drops it at WM_NCDESTROY. A caller that has let messages run must
// ask again instead of keeping the pointer.
DialogState* stateOf(HWND dialog)
{
    auto found = dialogs().find(dialog);
    return found == dialogs().end() || !IsWindow(dialog) ? nullptr : found->second.get();
}

// Messages whose result is what the dialog procedure returns, not what it left in DWLP_MSGRESULT.
bool resultIsReturnValue(UINT message)
{
    // The WM_CTLCOLOR messages have consecutive numbers, so one range test covers them. Their
    // result is a brush handle that the control is waiting for.
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// Button types are numbers, not flags: BS_AUTORADIOBUTTON (9) contains the bit of BS_DEFPUSHBUTTON
// (1), so the masked value is compared whole.
bool isButtonOfType(HWND window, DWORD type)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, WC_BUTTONA) == 0 &&
           (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) == static_cast<LONG_PTR>(type);
}

// Answers DM_GETDEFID: the id of the first default push button in the low word and DC_HASDEFID in
// the high word, or 0 when there is none.
LRESULT defaultIdOf(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (isButtonOfType(child, BS_DEFPUSHBUTTON))
            return MAKELONG(GetDlgCtrlID(child), DC_HASDEFID);
    }
    return 0;
}

void paintBackground(HWND dialog)
{
    const platform::controls::PaintScope paint(dialog);
    if (paint)
        platform::fillSolidRect(paint.dc(), paint.client(), GetSysColor(COLOR_BTNFACE));
}

LRESULT defaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: {
        // The close box asks the dialog to cancel, as the Cancel button would, unless that is disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A dialog without a Cancel button still gets the command, with a null control handle. It
        // is posted, so it is handled after WM_CLOSE has returned.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam for itself, so they are masked off: 0xF063
        // is still SC_CLOSE (0xF060). Commands not listed here are swallowed.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(dialog, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(dialog, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(dialog, SW_RESTORE);
            break;
        }
        return 0;
    case WM_PAINT:
        paintBackground(dialog);
        return 0;
    case DM_GETDEFID:
        return defaultIdOf(dialog);
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
}

// The procedure of every dialog. The desktop's class "#32770" leaves its procedure to whoever makes
// the window, so each dialog gets this one as soon as it exists.
LRESULT CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NCDESTROY)
        return DefDlgProcA(dialog, message, wParam, lParam);
    // The caller's procedure sees this last message while the dialog's entry still exists; only
    // then is the DialogState destroyed.
    const LRESULT result = DefDlgProcA(dialog, message, wParam, lParam);
    dialogs().erase(dialog);
    return result;
}

const platform::DialogTemplate* templateFromResources(HINSTANCE instance, LPCSTR name)
{
    // A null instance stands for the program's own module.
    HMODULE module = instance ? instance : GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, RT_DIALOG);
    // createDialog turns the null into a failure, so CreateDialogParamA returns null and
    // DialogBoxParamA returns -1.
    if (!resource)
        return nullptr;
    return static_cast<const platform::DialogTemplate*>(LockResource(LoadResource(module, resource)));
}

POINT dialogPosition(const platform::DialogTemplate& dialogTemplate, HWND owner, int width, int height,
                     platform::DialogBaseUnits base)
{
    // Centres on the screen, not on the owner, and ignores the template's x and y. A dialog 300
    // wide on a screen of 1024 starts at 362.
    if (dialogTemplate.style & DS_CENTER)
        return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
    // The template's position counts from the owner's client area, or from the screen's origin
    // when there is no owner.
    const RECT offset = platform::dialogUnitsToPixels({dialogTemplate.x, dialogTemplate.y, 0, 0}, base);
    POINT origin{0, 0};
    if (owner)
        ClientToScreen(owner, &origin);
    return {origin.x + offset.left, origin.y + offset.top};
}

bool createControls(HWND dialog, HINSTANCE instance, const platform::DialogTemplate& dialogTemplate,
                    platform::DialogBaseUnits base, HFONT font)
{
    for (const platform::DialogItemTemplate& item : dialogTemplate.items) {
        // Converts both corners, not a position and a size; the pixel width and height are the
        // differences taken below.
        const RECT area = platform::dialogUnitsToPixels({item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        // Template ids are 16-bit: IDC_STATIC becomes 0xFFFF, as in every dialog.
        HMENU id = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(item.id)));
        HWND control =
            CreateWindowExA(item.exStyle, item.className.c_str(), item.text.c_str(), WS_CHILD | item.style, area.left,
                            area.top, area.right - area.left, area.bottom - area.top, dialog, id, instance, nullptr);
        // One control that cannot be made fails the whole dialog. The caller then destroys the
        // window, and the controls made so far go with it.
        if (!control)
            return false;
        if (font)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

HWND firstTabStop(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The dialog itself is not shown yet: look at the control's own style.
        const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && IsWindowEnabled(child))
            return child;
    }
    return nullptr;
}

// Builds the dialog and its controls and initialises it; does not show it.
HWND createDialog(HINSTANCE instance, const platform::DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM initParam)
{
    // No owner is fine, but a handle that no longer names a window is an error.
    if (!dialogTemplate || (owner && !IsWindow(owner)))
        return nullptr;
    InitCommonControls();
    // The font comes first because the base units are measured from it, and every size and
    // position below depends on them.
    HFONT font = platform::createDialogFont(dialogTemplate->fontName, dialogTemplate->pointSize);
    auto state = std::make_unique<DialogState>(platform::dialogBaseUnits(font), font);
    const platform::DialogBaseUnits base = state->baseUnits;
    const RECT size = platform::dialogUnitsToPixels({0, 0, dialogTemplate->cx, dialogTemplate->cy}, base);
    const POINT position = dialogPosition(*dialogTemplate, owner, size.right, size.bottom, base);
    // WS_VISIBLE is held back so that nobody sees a half-built dialog; the callers show it later.
    // Without WS_CHILD the owner stays an owner and does not become the parent.
    HWND dialog = CreateWindowExA(dialogTemplate->exStyle, WC_DIALOG, dialogTemplate->caption.c_str(),
                                  dialogTemplate->style & ~(WS_VISIBLE | WS_CHILD), position.x, position.y, size.right,
                                  size.bottom, owner, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    // Recorded before dialogProcedure is installed, so that its messages find the state. The local
    // pointer is empty from here on, which is why the base units were copied out.
    dialogs()[dialog] = std::move(state);
    SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dialogProcedure));
    if (font)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!createControls(dialog, instance, *dialogTemplate, base, font)) {
        // Reaches dialogProcedure as WM_NCDESTROY, which removes the state recorded above.
        DestroyWindow(dialog);
        return nullptr;
    }
    // Set only now, so the caller's procedure hears nothing of the construction and finds all
    // controls in place at WM_INITDIALOG.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    HWND focus = firstTabStop(dialog);
    // A result of TRUE asks for the default focus; FALSE means the procedure has placed it itself.
    // The handler may have destroyed the control, hence the second check.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam) && focus && IsWindow(focus))
        SetFocus(focus);
    // The procedure may have destroyed the dialog during WM_INITDIALOG.
    return IsWindow(dialog) ? dialog : nullptr;
}

// Leaves a modal dialog however its loop ends, also by an exception.
class ModalSession {
public:
    ModalSession(HWND dialog, HWND owner) : dialog_(dialog), owner_(owner)
    {
        // EnableWindow returns nonzero if the window was already disabled. Such an owner, for
        // instance one held by an outer modal dialog, is left disabled at the end.
        ownerWasEnabled_ = owner_ && !EnableWindow(owner_, FALSE);
    }
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;
    ~ModalSession()
    {
        // The loop object is already gone by now, as it was made after this session. An EndDialog
        // called while the window is being destroyed must not reach it.
        if (DialogState* state = stateOf(dialog_))
            state->loop = nullptr;
        // The owner is enabled before the dialog goes; a disabled owner could not take the
        // activation, and another window would come to the front.
        if (ownerWasEnabled_)
            EnableWindow(owner_, TRUE);
        DestroyWindow(dialog_);
    }

private:
    HWND dialog_;
    HWND owner_;
    bool ownerWasEnabled_ = false;
};

}  // namespace

extern "C" {

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam)
{
    HWND dialog = createDialog(instance, dialogTemplate, owner, procedure, initParam);
    // A dialog that called EndDialog during WM_INITDIALOG stays hidden.
    if (dialog && (dialogTemplate->style & WS_VISIBLE) && !stateOf(dialog)->ended)
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    return CreateDialogIndirectParamA(instance, templateFromResources(instance, templateName), owner, procedure,
                                      initParam);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam)
{
    // The owner may be a control inside a window; what has to be disabled is the top-level window
    // around it. An invalid handle has no root and fails.
    HWND topOwner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (owner && !topOwner)
        return -1;
    HWND dialog = createDialog(instance, dialogTemplate, topOwner, procedure, initParam);
    if (!dialog)
        return -1;
    // Made before the first return below, so that a dialog ended during WM_INITDIALOG is destroyed
    // and its owner enabled again.
    ModalSession session(dialog, topOwner);
    DialogState* state = stateOf(dialog);
    if (state->ended)
        return state->result;
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    platform::ModalLoop loop(dialog);
    state->loop = &loop;
    const int result = loop.exec();
    // EndDialog keeps the whole pointer-sized result; the loop only carries an int.
    state = stateOf(dialog);
    return state && state->ended ? state->result : result;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    return DialogBoxIndirectParamA(instance, templateFromResources(instance, templateName), owner, procedure,
                                   initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* state = stateOf(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    // A modal dialog only has its loop stopped here; ModalSession destroys the window afterwards.
    // Without a loop the window is just hidden, and a modeless dialog still has to be destroyed by
    // its maker.
    if (state->loop)
        state->loop->done(static_cast<int>(result));
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC))) {
        // Cleared before each call, so a procedure that returns TRUE without setting a result
        // yields 0 and not the one left by an earlier message.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = procedure(dialog, message, wParam, lParam);
        if (handled)
            return resultIsReturnValue(message) ? handled : GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        // The procedure may have destroyed the dialog, and then there is no window left for the
        // default handling.
        if (!IsWindow(dialog))
            return 0;
    }
    return defaultHandling(dialog, message, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    const DialogState* state = stateOf(dialog);
    if (!state || !rect)
        return FALSE;
    *rect = platform::dialogUnitsToPixels(*rect, state->baseUnits);
    return TRUE;
}

}  // extern "C"

namespace platform {

// Goes by the state table, not the window class: a window of the dialog class without a
// DialogState does not count.
bool isDialog(HWND window)
{
    return stateOf(window) != nullptr;
}

bool dialogKeyPressed(HWND dialog, UINT virtualKey)
{
    if (!isDialog(dialog) || (virtualKey != VK_RETURN && virtualKey != VK_ESCAPE))
        return false;
    int command = IDCANCEL;
    if (virtualKey == VK_RETURN) {
        const LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        // Return falls back to IDOK when the dialog names no default button, even if it has no OK
        // button either.
        command = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
    }
    HWND button = GetDlgItem(dialog, command);
    // A disabled button blocks its key, and false tells the caller that the key was not used. A
    // missing button does not: the command is sent with a null handle.
    if (button && !IsWindowEnabled(button))
        return false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

}  // namespace platform
