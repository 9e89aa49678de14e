/*
 * Switches the edit control between read-only and editable by message.
 */
#include "platform/framework/CEdit.h"

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0));
}
