/*
 * Builds one description of the desktop for the page: read() walks the top-level windows,
 * readWindow sorts each into a kind, and for ordinary dialogs readControl reads the children.
 * Windows travel as 32-bit numbers, which come back as the targets of actions. Picture data does
 * not travel in the snapshot: readPicture puts it on the board and records its version.
 * picturesSeen ties the steps together; it is emptied before the walk, filled during it, and
 * afterwards decides which pictures the camera and the board keep, so the clean-up must stay
 * behind the walk.
 */
#include "web/live/DesktopReader.h"

#include "desktop/apps/RunningStandIns.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/menu/Menu.h"
#include "platform/shell/Shell.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace web {

namespace {

// Stays far below what a person could read in a file dialog, and bounds a snapshot.
constexpr std::size_t mostFilesListed = 500;
// Of each kind of shell request, the page needs only those that came since it last looked.
constexpr std::size_t shellEventsKept = 5;

bool isWebAddress(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// The program's own dialogs that are hidden and would have a button on a task list: they have a
// caption and a title. The driver link's hidden window has no title; stand-ins are never hidden.
bool isHiddenProgramWindow(HWND window)
{
    if (IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr)
        return false;
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // WS_CAPTION is two bits, and a window with a plain border has one of them, so the whole mask
    // is compared.
    return (style & WS_CAPTION) == WS_CAPTION && strcasecmp(name, "#32770") == 0 && GetWindowTextLengthA(window) > 0;
}

// The number of each event is its place in the whole log counted from 1, so it stays the same from
// one read to the next while the log grows at its end: of 8 requests, those numbered 4 to 8 are
// looked at. The limit applies before the filter, so fewer than five web pages may come out. Web
// pages and help are numbered separately.
std::vector<ShellEvent> recentShellEvents()
{
    std::vector<ShellEvent> events;
    const auto opened = platform::shellRequests();
    // The size is compared before subtracting, as 3 - 5 in an unsigned type would wrap to a huge
    // start index.
    for (std::size_t index = opened.size() > shellEventsKept ? opened.size() - shellEventsKept : 0;
         index < opened.size(); ++index) {
        // Only a web page may leave the desktop for the person's browser; anything else the program
        // asks the shell to open stays a record.
        if (opened[index].verb == "open" && isWebAddress(opened[index].file))
            events.push_back({index + 1, opened[index].file, {}});
    }
    const auto help = platform::helpRequests();
    for (std::size_t index = help.size() > shellEventsKept ? help.size() - shellEventsKept : 0; index < help.size();
         ++index)
        events.push_back({index + 1, {}, help[index].helpFile.empty() ? "(no file named)" : help[index].helpFile});
    return events;
}

// Keeps the low 32 bits, so toWindow gives the same handle back only for handles that fit in them.
// A null handle becomes 0.
std::uint32_t handleValue(HWND window)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

HWND toWindow(std::uint32_t value)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

// The buffer has one place more than the length, for the closing NUL, and is then cut to the count
// really copied: for "Exit" 5 places, then 4. A failed copy gives an empty text.
std::string windowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string className(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// An entry without a text still gets a place, because the page picks by index and the selection is
// an index too. An error count of -1 gives an empty list.
std::vector<std::string> comboEntries(HWND combo)
{
    std::vector<std::string> entries;
    const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
        entries.push_back(platform::controls::comboEntryText(combo, static_cast<int>(index)).value_or(""));
    return entries;
}

std::vector<MenuItem> menuItems(HMENU menu)
{
    std::vector<MenuItem> items;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MenuItem item;
        const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        item.separator = (state & MF_SEPARATOR) != 0;
        item.enabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
        char text[256] = {};
        item.rightAligned = (state & MF_HELP) != 0;
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        item.text = text;
        // An entry that opens a popup carries the popup's items, read by the same function; a
        // plain entry carries the command id that a "menu" action sends back.
        if (const HMENU popup = GetSubMenu(menu, position))
            item.items = menuItems(popup);
        else if (!item.separator)
            item.command = GetMenuItemID(menu, position);
        items.push_back(std::move(item));
    }
    return items;
}

// Searches from the newest record and skips answered boxes, which the log keeps. The result points
// into `log`, so the caller must hold the log in a variable for as long as it uses the box.
const platform::MessageBoxRecord* openBox(const std::vector<platform::MessageBoxRecord>& log, HWND window)
{
    const auto found = std::find_if(log.rbegin(), log.rend(), [&](const platform::MessageBoxRecord& box) {
        return box.window == window && box.answer == 0;
    });
    return found == log.rend() ? nullptr : &*found;
}

const platform::FileDialogRecord* openFileDialog(const std::vector<platform::FileDialogRecord>& log, HWND window)
{
    const auto found = std::find_if(log.rbegin(), log.rend(), [&](const platform::FileDialogRecord& dialog) {
        return dialog.window == window && !dialog.answered;
    });
    return found == log.rend() ? nullptr : &*found;
}

}  // namespace

CaptionButtons captionButtonsOf(DWORD style)
{
    // The buttons belong to the system menu: without it a caption shows none.
    if ((style & WS_CAPTION) != WS_CAPTION || (style & WS_SYSMENU) == 0)
        return {};
    return {true, (style & WS_MINIMIZEBOX) != 0};
}

std::vector<SystemColour> systemColours()
{
    const struct {
        const char* name;
        int index;
    } colours[] = {
        {"desktop", COLOR_DESKTOP},
        {"face", COLOR_BTNFACE},
        {"shadow", COLOR_BTNSHADOW},
        {"highlight", COLOR_BTNHIGHLIGHT},
        {"light", COLOR_3DLIGHT},
        {"dark-shadow", COLOR_3DDKSHADOW},
        {"button-text", COLOR_BTNTEXT},
        {"window", COLOR_WINDOW},
        {"window-text", COLOR_WINDOWTEXT},
        {"gray-text", COLOR_GRAYTEXT},
        {"title", COLOR_ACTIVECAPTION},
        {"title-text", COLOR_CAPTIONTEXT},
        {"title-inactive", COLOR_INACTIVECAPTION},
        {"title-inactive-text", COLOR_INACTIVECAPTIONTEXT},
        {"menu", COLOR_MENU},
        {"menu-text", COLOR_MENUTEXT},
        {"selection", COLOR_HIGHLIGHT},
        {"selection-text", COLOR_HIGHLIGHTTEXT},
    };
    std::vector<SystemColour> table;
    for (const auto& colour : colours) {
        // A COLORREF has red in its lowest byte, the reverse of the page's #rrggbb, so the parts
        // are taken out one by one: 0x00C08000 becomes "#0080c0". The 8 characters hold the sign,
        // six digits and the closing NUL.
        const COLORREF value = GetSysColor(colour.index);
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(value), GetGValue(value), GetBValue(value));
        table.push_back({colour.name, text});
    }
    return table;
}

std::string fontFamilyOf(HFONT font)
{
    const auto* object = platform::gdi::GdiObjectTable::instance().find<platform::gdi::FontObject>(font);
    return object ? platform::gdi::FontEngine::instance().familyName(*object) : std::string();
}

ControlKind controlKindOf(const std::string& name, DWORD style, const std::string& text, bool enabled)
{
    if (strcasecmp(name.c_str(), "Button") == 0) {
        // The button type is a number in the low bits, not a set of flags: BS_GROUPBOX is 7 and
        // would match a test for the bits of BS_CHECKBOX, 2. Radio buttons end up as Other.
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // A push button without a caption that takes no input is there only for what the program
            // paints on it (the About box's logo).
            return text.empty() && !enabled ? ControlKind::Picture : ControlKind::PushButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return ControlKind::CheckBox;
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        case BS_OWNERDRAW:
            return ControlKind::Picture;
        default:
            return ControlKind::Other;
        }
    }
    if (strcasecmp(name.c_str(), "ComboBox") == 0)
        return ControlKind::ComboBox;
    if (strcasecmp(name.c_str(), "Edit") == 0)
        return ControlKind::Edit;
    if (strcasecmp(name.c_str(), "msctls_trackbar32") == 0)
        return ControlKind::Slider;
    if (strcasecmp(name.c_str(), "Static") == 0)
        return (style & SS_TYPEMASK) == SS_ETCHEDFRAME ? ControlKind::Frame : ControlKind::Text;
    return ControlKind::Other;
}

// Lists paths relative to `folder` with forward slashes, the form that pathInsideRunDirectory
// accepts when the page sends one back. A folder that cannot be opened gives an empty list, and
// linked folders are not entered. The limit stops the walk before sorting, so beyond 500 matches
// the list holds those met first.
std::vector<std::string> filesBelow(const fs::path& folder, const std::function<bool(const std::string&)>& listed)
{
    std::vector<std::string> files;
    std::error_code failure;
    for (auto entry = fs::recursive_directory_iterator(folder, failure);
         !failure && entry != fs::recursive_directory_iterator() && files.size() < mostFilesListed;
         entry.increment(failure)) {
        if (entry->is_regular_file(failure) && listed(entry->path().filename().string()))
            files.push_back(entry->path().lexically_relative(folder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

DesktopReader::DesktopReader(const desktop::StandInCatalog& catalog, const desktop::RunningStandIns& running,
                             HandlerFinder receivingHandler, LitAxisReader litAxis, fs::path runDirectory,
                             SnapshotBoard& board)
    : catalog(catalog),
      running(running),
      receivingHandler(std::move(receivingHandler)),
      litAxis(std::move(litAxis)),
      runDirectory(std::move(runDirectory)),
      board(board)
{}

Snapshot DesktopReader::read()
{
    Snapshot snapshot;
    snapshot.desktopName = platform::desktopName();
    // Asked once, so that handle, title, class and handler are all taken from the same window even
    // if the front changes meanwhile. It may be null.
    const HWND front = GetForegroundWindow();
    snapshot.foreground = handleValue(front);
    if (front) {
        snapshot.foregroundTitle = windowText(front);
        snapshot.foregroundClass = className(front);
    }
    // Both callbacks may be empty; the snapshot then has no handler name and -1 as the lit axis.
    snapshot.receivingHandler = receivingHandler ? receivingHandler(front) : std::string();
    snapshot.litAxis = litAxis ? litAxis() : -1;
    picturesSeen.clear();
    // The program's and the stand-ins' windows: those of a real desktop are not drawn, and asking for
    // them would cost the X server's window list at every read.
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window))
            snapshot.windows.push_back(readWindow(window));
        else if (isHiddenProgramWindow(window))
            snapshot.hiddenWindows.push_back({handleValue(window), windowText(window)});
    }
    // Pictures of controls that are gone are not kept over a long run.
    camera.keepOnly([this](HWND control) { return picturesSeen.count(control) != 0; });
    // The board knows controls by number, the camera by handle; both drop by the same set. A
    // hidden picture control in a visible dialog counts as seen, while the controls of a hidden
    // dialog are not walked and lose their pictures.
    board.keepPicturesOf([this](std::uint32_t control) { return picturesSeen.count(toWindow(control)) != 0; });
    snapshot.shellEvents = recentShellEvents();
    // On a real desktop no stand-in can be started: none is offered.
    for (const std::string& name : platform::foreignWindows() ? std::vector<std::string>() : catalog.names()) {
        snapshot.standInKinds.push_back({name, catalog.variants(name)});
        if (running.find(name))
            snapshot.runningStandIns.push_back(name);
    }
    if (const HWND fileDialog = platform::topmostFileDialog()) {
        // The folder is searched only while a file dialog is open. The log stays in a variable
        // because `dialog`, also used inside the filter, points into it.
        const auto fileDialogs = platform::fileDialogLog();
        if (const auto* dialog = openFileDialog(fileDialogs, fileDialog))
            snapshot.files = filesBelow(
                runDirectory, [dialog](const std::string& name) { return platform::fileDialogLists(*dialog, name); });
    }
    snapshot.colours = systemColours();
    return snapshot;
}

WindowState DesktopReader::readWindow(HWND window)
{
    WindowState state;
    state.window = handleValue(window);
    state.owner = handleValue(GetWindow(window, GW_OWNER));
    state.title = windowText(window);
    state.className = className(window);
    RECT area{};
    GetWindowRect(window, &area);
    state.x = area.left;
    state.y = area.top;
    state.width = area.right - area.left;
    state.height = area.bottom - area.top;
    state.enabled = IsWindowEnabled(window) != FALSE;
    state.minimized = IsIconic(window) != FALSE;
    state.captionButtons = captionButtonsOf(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)));
    state.fontFamily = fontFamilyOf(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    const HWND owner = GetWindow(window, GW_OWNER);
    // A modal window disables its owner, which is how it is recognised here. Message boxes and
    // file dialogs set the flag themselves below, so it holds for them without an owner too.
    state.modal = owner != nullptr && !IsWindowEnabled(owner);
    if (const HMENU menu = GetMenu(window))
        state.menu = menuItems(menu);

    for (const std::string& name : catalog.names()) {
        const desktop::StandInApp* app = running.find(name);
        if (app && app->mainWindow() == window) {
            state.kind = WindowKind::Application;
            state.application = name;
            state.state = app->describeState();
            return state;
        }
    }
    const auto boxes = platform::messageBoxLog();
    if (const auto* box = openBox(boxes, window)) {
        state.kind = WindowKind::MessageBox;
        state.modal = true;
        state.boxText = box->text;
        // Offers the answers in this fixed order, keeping those the box's type accepts; the page
        // sends the chosen id back as "answer".
        for (int answer : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
            if (platform::messageBoxAccepts(box->type, answer))
                state.answers.push_back(answer);
        return state;
    }
    const auto fileDialogs = platform::fileDialogLog();
    if (const auto* dialog = openFileDialog(fileDialogs, window)) {
        state.kind = WindowKind::FileDialog;
        state.modal = true;
        state.saveDialog = dialog->save;
        state.fileName = windowText(GetDlgItem(window, IDC_FILE_NAME));
        return state;
    }
    state.kind = strcasecmp(state.className.c_str(), "#32770") == 0 ? WindowKind::Dialog : WindowKind::Other;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        state.controls.push_back(readControl(child, area));
    return state;
}

// Positions are measured from the corner of the window's outer rectangle, caption included, not
// from its client area: a control at 130,90 in a dialog at 100,50 gets 30,40. Only direct children
// of a window come here.
ControlState DesktopReader::readControl(HWND control, const RECT& dialogArea)
{
    ControlState state;
    state.window = handleValue(control);
    state.id = GetDlgCtrlID(control);
    state.className = className(control);
    const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    state.text = windowText(control);
    state.kind = controlKindOf(state.className, style, state.text, IsWindowEnabled(control) != FALSE);
    RECT area{};
    GetWindowRect(control, &area);
    state.x = area.left - dialogArea.left;
    state.y = area.top - dialogArea.top;
    state.width = area.right - area.left;
    state.height = area.bottom - area.top;
    state.visible = IsWindowVisible(control) != FALSE;
    state.enabled = IsWindowEnabled(control) != FALSE;
    // The kind must be settled before any of these messages is sent: the TBM_ messages are
    // numbered from WM_USER, and another class may give the same numbers other meanings.
    switch (state.kind) {
    case ControlKind::PushButton:
        state.defaultButton = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        break;
    case ControlKind::CheckBox:
        state.checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        break;
    case ControlKind::ComboBox:
        state.entries = comboEntries(control);
        state.selection = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
        break;
    case ControlKind::Edit:
        state.readOnly = (style & ES_READONLY) != 0;
        break;
    case ControlKind::Slider:
        state.minimum = static_cast<int>(SendMessageA(control, TBM_GETRANGEMIN, 0, 0));
        state.maximum = static_cast<int>(SendMessageA(control, TBM_GETRANGEMAX, 0, 0));
        state.position = static_cast<int>(SendMessageA(control, TBM_GETPOS, 0, 0));
        break;
    case ControlKind::Picture:
        readPicture(control, state);
        break;
    default:
        break;
    }
    return state;
}

// Records the control as seen before looking at its visibility, so a picture that is hidden for a
// while is kept. The image goes to the board only if the camera reports a change.
void DesktopReader::readPicture(HWND control, ControlState& state)
{
    picturesSeen.insert(control);
    if (state.visible) {
        if (auto png = camera.takeIfChanged(control))
            board.putPicture(state.window, std::move(*png));
        // Inside the one-pixel frame an owner-drawn label has, where its fill shows.
        state.fill = PictureCamera::colourAt(control, 2, 2);
    }
    // Read after putPicture, so the snapshot names the version just stored; for an unchanged or
    // hidden picture it is the one the board already had.
    state.pictureVersion = board.pictureVersion(state.window);
}

}  // namespace web
