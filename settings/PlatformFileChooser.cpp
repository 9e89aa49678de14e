#include "settings/PlatformFileChooser.h"

#include "platform/framework/CFileDialog.h"
#include "platform/dialog/MessageBox.h"

std::optional<std::string> PlatformFileChooser::chooseFile(const Request& request) {
    // No filter list: the initial name "*.pdk" is what lists the settings files of a folder.
    CFileDialog dialog(request.open, request.defaultExtension, request.initialName.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, CWnd::FromHandle(request.owner));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetFileName();
}
