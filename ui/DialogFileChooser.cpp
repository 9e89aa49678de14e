#include "ui/DialogFileChooser.h"

#include "platform/framework/CFileDialog.h"

std::optional<std::string> DialogFileChooser::chooseFile(const Request& request)
{
    // A file to load must exist: the dialog says so itself instead of letting the command ask "Are you
    // sure to load?" about nothing.
    const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | (request.open ? OFN_FILEMUSTEXIST : 0);
    CFileDialog dialog(request.open ? TRUE : FALSE, request.defaultExtension, request.initialName.c_str(), flags,
                       nullptr, CWnd::FromHandle(request.owner));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetFileName();
}
