#pragma once
// A stand-in web browser: a view that scrolls, and a main window that moves through the history on the
// browser's two history commands and shows the current page in its title ("<page><title suffix>").

#include "desktop/apps/BrowsingHistory.h"
#include "desktop/apps/ViewStandIn.h"

namespace desktop {

class BrowserStandIn : public ViewStandIn {
public:
    struct HistoryCommands {
        UINT back;
        UINT forward;
    };

    // The main window's title is the current page followed by `titleSuffix`.
    BrowserStandIn(std::string name, WindowTreeLayout mainWindow, std::string titleSuffix, HistoryCommands commands,
                   Trace& trace);

    const BrowsingHistory& history() const { return history_; }
    // 'history 2 of 3 "News"' and the view's position.
    std::string describeState() const override;

protected:
    void onCommand(HWND window, WPARAM command) override;

private:
    std::string titleSuffix;
    HistoryCommands commands;
    BrowsingHistory history_;
};

}
