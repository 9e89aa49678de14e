#include "ui/DialogFileChooser.h"

#include "platform/framework/CFileDialog.h"

std::optional<std::string> DialogFileChooser::chooseFile(const Request& request)
{
    CFileDialog dialog(request.open ? TRUE : FALSE, request.defaultExtension, request.initialName.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, CWnd::FromHandle(request.owner));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetFileName();
}
