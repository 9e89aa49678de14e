/*
 * Drives a combo box window through CB_* messages, narrowing each result to int. Apart from
 * AddString and ResetContent, the methods answer CB_ERR themselves while no window is bound.
 * GetLBText sends no message but asks the controls layer for the entry as a string, so no buffer
 * has to be sized first.
 */
#include "platform/framework/CComboBox.h"

#include "platform/controls/ComboBox.h"

int CComboBox::AddString(LPCSTR text)
{
    return static_cast<int>(::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

void CComboBox::ResetContent()
{
    ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
}

int CComboBox::GetCount() const
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0)) : CB_ERR;
}

int CComboBox::GetLBTextLen(int index) const
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)) : CB_ERR;
}

int CComboBox::GetLBText(int index, std::string& text) const
{
    // Cleared before the lookup, so a failure leaves no text from an earlier call behind.
    text.clear();
    // An empty optional covers both a missing window and a missing entry; an entry that is an
    // empty string still returns 0.
    const auto entry = m_hWnd ? platform::controls::comboEntryText(m_hWnd, index) : std::nullopt;
    if (!entry)
        return CB_ERR;
    text = *entry;
    return static_cast<int>(text.size());
}

int CComboBox::SetDroppedWidth(int width)
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0))
                  : CB_ERR;
}

int CComboBox::GetDroppedWidth() const
{
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0)) : CB_ERR;
}
