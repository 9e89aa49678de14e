/*
 * Keeps a browser's place in its history and its main window title in step: a history command that
 * reaches the main window moves the place, and the title is then rebuilt from the page now shown.
 */
#include "desktop/apps/BrowserStandIn.h"

#include "platform/window/Window.h"

namespace desktop {

namespace {

const std::vector<std::string> pages = {"Home", "News", "Weather"};
constexpr std::size_t firstShownPage = 1;

// Runs before history_ exists, because the base class creates the windows first. It reads the same
// constants that fill history_ afterwards, so title and history both start at "News".
WindowTreeLayout titled(WindowTreeLayout mainWindow, const std::string& titleSuffix)
{
    mainWindow.title = pages[firstShownPage] + titleSuffix;
    return mainWindow;
}

}

BrowserStandIn::BrowserStandIn(std::string name, WindowTreeLayout mainWindow, std::string titleSuffix,
                               HistoryCommands commands, Trace& trace)
    : ViewStandIn(std::move(name), titled(std::move(mainWindow), titleSuffix), trace),
      titleSuffix(std::move(titleSuffix)),
      commands(commands),
      history_(pages, firstShownPage)
{}

std::string BrowserStandIn::describeState() const
{
    return "history " + std::to_string(history_.currentIndex() + 1) + " of " + std::to_string(history_.size()) + " \"" +
           history_.currentPage() + "\", " + ViewStandIn::describeState();
}

void BrowserStandIn::onCommand(HWND window, WPARAM command)
{
    if (window != mainWindow())
        return;
    if (command == commands.back)
        history_.back();
    else if (command == commands.forward)
        history_.forward();
    else
        return;
    // Also reached when the history was at an end and did not move; the title then keeps its text.
    SetWindowTextA(mainWindow(), (history_.currentPage() + titleSuffix).c_str());
}

}
