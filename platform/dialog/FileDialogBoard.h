#pragma once
// The open file dialogs and the log of every one shown. Internal to the platform layer.

#include "platform/dialog/FileDialog.h"

#include <functional>
#include <vector>

namespace platform::detail {

struct FileDialogBoard {
    std::vector<FileDialogRecord> log;
    std::vector<HWND> open;
    std::function<void(const FileDialogRecord&)> observer;

    void notify(std::size_t index) const
    {
        if (observer)
            observer(log[index]);
    }
};

}  // namespace platform::detail
