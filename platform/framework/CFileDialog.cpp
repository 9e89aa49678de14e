/*
 * Prepares an OPENFILENAMEA, runs the open or save dialog on it and cuts the name parts out of the
 * path it leaves. The structure points into this object's own buffers and extension string, so it
 * is valid only while the object lives. The getters read its current contents: before DoModal,
 * GetPathName returns the initial name.
 */
#include "platform/framework/CFileDialog.h"

#include "platform/framework/CWinApp.h"

#include <algorithm>
#include <cstring>

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR,
                         CWnd* parent)
    : open_(openFileDialog != FALSE), parent_(parent), defaultExtension_(defaultExtension ? defaultExtension : "")
{
    if (fileName) {
        // Keeps at most 1023 characters; the array starts zeroed, so the last byte still ends the
        // string.
        const std::size_t length = std::min(std::strlen(fileName), file_.size() - 1);
        std::memcpy(file_.data(), fileName, length);
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = file_.data();
    m_ofn.nMaxFile = static_cast<DWORD>(file_.size());
    m_ofn.lpstrFileTitle = fileTitle_.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle_.size());
    // Without an extension the pointer stays null instead of pointing to an empty string.
    m_ofn.lpstrDefExt = defaultExtension ? defaultExtension_.c_str() : nullptr;
    m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* owner = parent_ ? parent_ : AfxGetMainWnd();
    m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
    const BOOL chosen = open_ ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile ? std::string(m_ofn.lpstrFile) : std::string();
}

std::string CFileDialog::GetFileName() const
{
    const std::string path = GetPathName();
    // For "C:\a\b.txt" the name offset is 5, giving "b.txt". The bound matters because substr
    // throws for an offset beyond the end.
    return m_ofn.nFileOffset <= path.size() ? path.substr(m_ofn.nFileOffset) : std::string();
}

std::string CFileDialog::GetFileExt() const
{
    const std::string path = GetPathName();
    // Offset 0 means no extension; in the path above it is 7, giving "txt" without the dot.
    return m_ofn.nFileExtension > 0 && m_ofn.nFileExtension <= path.size() ? path.substr(m_ofn.nFileExtension)
                                                                           : std::string();
}

std::string CFileDialog::GetFileTitle() const
{
    const std::string name = GetFileName();
    // Cuts at the last dot only: "a.tar.gz" gives "a.tar".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
