#pragma once
// Reads the desktop into a snapshot: every visible top-level window with its menu and controls,
// message boxes and file dialogs with what they ask, the program's hidden dialogs, the stand-in
// applications (none on a real desktop, where none can start), the window in front and the handler that
// receives motion, the desktop's name, and what the program asked of the
// shell (pages to open, help files). Runs on the user-interface thread, which owns all of it.

#include "platform/Types.h"
#include "web/live/PictureCamera.h"
#include "web/snapshot/Snapshot.h"
#include "web/snapshot/SnapshotBoard.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace desktop {
class StandInCatalog;
class RunningStandIns;
}  // namespace desktop

namespace web {

class DesktopReader {
public:
    // The handler that receives motion while the window is in front, as the page names it; empty when
    // motion goes nowhere. Asked at every read: the answer also follows the dialog's choices.
    using HandlerFinder = std::function<std::string(HWND window)>;
    // The main dialog's lit axis label (0..5), -1 for none.
    using LitAxisReader = std::function<int()>;

    DesktopReader(const desktop::StandInCatalog& catalog, const desktop::RunningStandIns& running,
                  HandlerFinder receivingHandler, LitAxisReader litAxis, std::filesystem::path runDirectory,
                  SnapshotBoard& board);

    // Everything but the cap and the trace, which the caller adds. Pictures of owner-drawn controls
    // go to the board as they change.
    Snapshot read();

private:
    WindowState readWindow(HWND window);
    ControlState readControl(HWND control, const RECT& dialogArea);
    void readPicture(HWND control, ControlState& state);

    const desktop::StandInCatalog& catalog;
    const desktop::RunningStandIns& running;
    HandlerFinder receivingHandler;
    LitAxisReader litAxis;
    std::filesystem::path runDirectory;
    SnapshotBoard& board;
    PictureCamera camera;
    std::set<HWND> picturesSeen;  // during one read
};

// The caption buttons a window of this style shows.
CaptionButtons captionButtonsOf(DWORD style);
// The desktop's system colours, by the names the page's style sheet uses.
std::vector<SystemColour> systemColours();
// The family of the face that draws `font`; empty for no font.
std::string fontFamilyOf(HFONT font);

// How the page draws a control of this class, style, text and enabled state.
ControlKind controlKindOf(const std::string& className, DWORD style, const std::string& text, bool enabled);
// Every file below the folder whose name is `listed`, as a relative path with "/" separators, sorted;
// folders are not followed through symbolic links.
std::vector<std::string> filesBelow(const std::filesystem::path& folder,
                                    const std::function<bool(const std::string& fileName)>& listed);

}  // namespace web
