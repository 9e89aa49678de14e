#pragma once
// What the settings commands need of the main dialog that runs them.

#include "platform/Types.h"

class SettingsCommandTarget {
public:
    // The dialog's window: owner of the commands' message boxes and file dialogs.
    virtual HWND commandWindow() const = 0;
    // The selection of the application list (entry i is registry entry i); negative for none.
    virtual int selectedApplication() const = 0;
    // Redisplays the selected application as after a change of the selection.
    virtual void onApplicationChanged() = 0;

protected:
    ~SettingsCommandTarget() = default;
};
