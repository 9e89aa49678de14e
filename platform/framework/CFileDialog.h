#pragma once
// An open or save file dialog (see platform/dialog/FileDialog.h). After DoModal returned IDOK,
// GetPathName is the chosen file's full path and GetFileName its bare name, which the working
// directory (the chosen file's folder, unless OFN_NOCHANGEDIR) resolves to the same file.

#include "platform/dialog/FileDialog.h"
#include "platform/framework/CWnd.h"

#include <array>
#include <string>

class CFileDialog {
public:
    // `filter` is accepted for the usual signature; the dialog shows no filter list.
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when a file was chosen, IDCANCEL otherwise. Without a parent, the program's main window
    // owns the dialog.
    INT_PTR DoModal();
    std::string GetPathName() const;
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;

    OPENFILENAMEA m_ofn{};

private:
    bool open_;
    CWnd* parent_;
    std::string defaultExtension_;
    std::array<char, 1024> file_{};
    std::array<char, 256> fileTitle_{};
};
