/*
 * Runs the open and save dialogs as one modal dialog with a flag telling them apart. runFileDialog
 * logs a record, then starts the dialog with a pointer to a session on its own stack, which the
 * dialog procedure keeps in DWLP_USER. OK takes the typed text through resolve, folderUsable,
 * confirmed and handBack before finish ends the dialog; a refusal on the way simply returns, which
 * leaves it open. The log and the list of open dialogs live on the current desktop's board and
 * feed the query functions at the end.
 */
#include "platform/dialog/FileDialog.h"

#include "platform/controls/Controls.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* pathNotFound = "\nPath not found.\nPlease verify the correct path was given.";
constexpr const char* folderCannotBeOpened = "\nThe folder cannot be opened.\nPlease choose another folder.";

// Valid only while the modal call in runFileDialog is running. The log entry is held by index
// because another file dialog opened meanwhile can grow the vector and move its records.
struct FileDialogSession {
    OPENFILENAMEA* request;
    bool save;
    std::size_t logIndex;
};

platform::detail::FileDialogBoard& board()
{
    return platform::detail::Desktop::current().fileDialogs;
}

std::string titleOf(const OPENFILENAMEA& request, bool save)
{
    if (request.lpstrTitle)
        return request.lpstrTitle;
    return save ? "Save As" : "Open";
}

// The ids IDOK and IDCANCEL matter: Enter, Escape and the close box arrive as these commands, so
// they share the buttons' path through fileDialogProcedure. The folder is a static text filled in
// once, so it does not follow what the user types.
platform::DialogTemplate fileDialogTemplate(const std::string& title, bool save, const std::string& folder)
{
    constexpr DWORD child = WS_VISIBLE;
    return platform::DialogTemplate{
        title,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
        0,
        0,
        0,
        280,
        62,
        "MS Sans Serif",
        8,
        {
            {WC_STATICA, "Look in:", IDC_STATIC, child | SS_LEFT, 0, 7, 7, 40, 8},
            {WC_STATICA, folder, IDC_STATIC, child | SS_LEFT, 0, 50, 7, 223, 8},
            {WC_STATICA, "File name:", IDC_STATIC, child | SS_LEFT, 0, 7, 25, 40, 8},
            {WC_EDITA, "", IDC_FILE_NAME, child | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 0, 50, 23, 160, 12},
            {WC_BUTTONA, save ? "Save" : "Open", IDOK, child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 220, 22, 50, 14},
            {WC_BUTTONA, "Cancel", IDCANCEL, child | BS_PUSHBUTTON | WS_TABSTOP, 0, 220, 40, 50, 14},
        }};
}

// See FileDialog.h for the order.
std::string listedPatternOf(const OPENFILENAMEA& request)
{
    const std::string initial = request.lpstrFile;
    const std::string initialName = fs::path(initial).filename().string();
    if (initialName.find_first_of("*?") != std::string::npos)
        return initialName;
    // A filter is pairs of texts, each ended by a NUL: a description, then its patterns.
    if (request.lpstrFilter && *request.lpstrFilter) {
        // Steps over the first description and its NUL. For "Pictures\0*.bmp;*.pcx\0" this lands
        // on "*.bmp;*.pcx", which is returned whole and split later by fileDialogLists. An empty
        // pattern falls through to the default extension.
        const char* patterns = request.lpstrFilter + std::strlen(request.lpstrFilter) + 1;
        if (*patterns)
            return patterns;
    }
    if (request.lpstrDefExt && *request.lpstrDefExt)
        return std::string("*.") + request.lpstrDefExt;
    return "*";
}

FileDialogSession* sessionOf(HWND dialog)
{
    return reinterpret_cast<FileDialogSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

std::string textOf(HWND window)
{
    // One extra char holds the terminating NUL. The string is then cut to the copied count, so the
    // NUL does not become part of it.
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int copied = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

// With initial folder "/data" and default extension "txt", typing "map" gives "/data/map.txt", and
// "../map" gives "/map.txt". Normalising is purely textual: symbolic links are not followed. An
// absolute name ignores the initial folder.
fs::path resolve(const OPENFILENAMEA& request, const std::string& typed)
{
    fs::path path(typed);
    if (path.is_relative()) {
        std::error_code ignored;
        const fs::path base = request.lpstrInitialDir ? fs::path(request.lpstrInitialDir) : fs::current_path(ignored);
        path = base / path;
    }
    path = path.lexically_normal();
    // A leading dot alone is not an extension to std::filesystem, so ".config" becomes
    // ".config.txt", while "map.v2" stays as typed.
    if (!path.has_extension() && request.lpstrDefExt && *request.lpstrDefExt)
        path += std::string(".") + request.lpstrDefExt;
    return path;
}

// Whether the dialog can take a file in the folder: it exists, and it can be entered (to become the
// working directory, and to reach the file at all). Says why not in a box.
bool folderUsable(HWND dialog, const fs::path& folder, const std::string& typed, const std::string& title)
{
    std::error_code ignored;
    // Existence is settled first, so the access test concerns only real directories. On a
    // directory X_OK means permission to enter it, and AT_EACCESS tests with the effective user,
    // under whom files are actually opened.
    const char* problem = nullptr;
    if (!fs::is_directory(folder, ignored))
        problem = pathNotFound;
    else if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0)
        problem = folderCannotBeOpened;
    if (!problem)
        return true;
    MessageBoxA(dialog, (typed + problem).c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
    return false;
}

// Asks what the flags want asked; true when the dialog may take the file.
bool confirmed(HWND dialog, const FileDialogSession& session, const fs::path& path, const std::string& title)
{
    // The overload with an error code does not throw. A path that cannot be examined counts as
    // missing, so an open dialog with OFN_FILEMUSTEXIST refuses it.
    std::error_code ignored;
    const bool exists = fs::exists(path, ignored);
    if (!session.save && (session.request->Flags & OFN_FILEMUSTEXIST) && !exists) {
        const std::string text =
            path.filename().string() + "\nFile not found.\nPlease verify the correct file name was given.";
        MessageBoxA(dialog, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (session.save && (session.request->Flags & OFN_OVERWRITEPROMPT) && exists) {
        const std::string text = path.filename().string() + " already exists.\nDo you want to replace it?";
        // Only an explicit Yes lets the file through: a box that went away unanswered returns 0,
        // which counts as No here.
        return MessageBoxA(dialog, text.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
    }
    return true;
}

// Hands the chosen file back in the request; false when it does not fit.
bool handBack(OPENFILENAMEA& request, const fs::path& path)
{
    const std::string full = path.string();
    const std::string name = path.filename().string();
    // The NUL needs room too: with nMaxFile 260, a path of 259 characters fits and one of 260 does
    // not. The test comes before the first write, so a path that does not fit leaves the request
    // untouched.
    if (full.size() + 1 > request.nMaxFile)
        return false;
    std::memcpy(request.lpstrFile, full.c_str(), full.size() + 1);
    // For "/data/map.txt" the sizes are 13 and 7, so the name starts at 6; its dot is at 3, so the
    // extension starts at 6 + 3 + 1 = 10. Without a dot, the extension offset points at the
    // terminating NUL.
    request.nFileOffset = static_cast<WORD>(full.size() - name.size());
    const std::size_t dot = name.rfind('.');
    request.nFileExtension = static_cast<WORD>(dot == std::string::npos ? full.size() : request.nFileOffset + dot + 1);
    if (request.lpstrFileTitle && request.nMaxFileTitle > 0) {
        // Unlike the full path, the title is cut to fit: a buffer of 5 receives "map." and the
        // NUL.
        const std::size_t copied = std::min<std::size_t>(name.size(), request.nMaxFileTitle - 1);
        std::memcpy(request.lpstrFileTitle, name.c_str(), copied);
        request.lpstrFileTitle[copied] = '\0';
    }
    return true;
}

// A null `chosen` means cancelled. The record is completed before EndDialog, so it is ready when
// runFileDialog notifies the observer after the loop.
void finish(HWND dialog, FileDialogSession& session, const fs::path* chosen)
{
    auto& record = board().log[session.logIndex];
    record.answered = true;
    record.cancelled = chosen == nullptr;
    record.chosenPath = chosen ? chosen->string() : std::string();
    EndDialog(dialog, chosen ? IDOK : IDCANCEL);
}

void accept(HWND dialog, FileDialogSession& session)
{
    const std::string typed = textOf(GetDlgItem(dialog, IDC_FILE_NAME));
    if (typed.empty())
        return;
    const std::string title = titleOf(*session.request, session.save);
    const fs::path path = resolve(*session.request, typed);
    // The folder first: the caller gets the bare name, so a folder that cannot become the working
    // directory would send the file somewhere else, past a question about another file.
    if (!path.has_filename() || !folderUsable(dialog, path.parent_path(), typed, title) ||
        !confirmed(dialog, session, path, title))
        return;
    // Another try is not offered for a path too long for the caller's buffer; the dialog ends as
    // cancelled and the caller gets FALSE.
    if (!handBack(*session.request, path)) {
        finish(dialog, session, nullptr);
        return;
    }
    if (!(session.request->Flags & OFN_NOCHANGEDIR)) {
        std::error_code failed;
        fs::current_path(path.parent_path(), failed);
        // The folder passed its check earlier, but it can change before this point, for instance
        // while the overwrite question is open. The dialog then stays open for another choice.
        if (failed) {
            MessageBoxA(dialog, (typed + folderCannotBeOpened).c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    finish(dialog, session, &path);
}

INT_PTR CALLBACK fileDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* session = reinterpret_cast<FileDialogSession*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetWindowTextA(GetDlgItem(dialog, IDC_FILE_NAME), session->request->lpstrFile);
        // The dialog is put on the open list and its window in the record before the observer
        // runs, so an observer that calls topmostFileDialog already finds it.
        board().open.push_back(dialog);
        board().log[session->logIndex].window = dialog;
        board().notify(session->logIndex);
        return TRUE;
    }
    case WM_COMMAND: {
        FileDialogSession* session = sessionOf(dialog);
        // BN_CLICKED is 0, so this lets button clicks through and turns away the edit field's
        // notifications, which carry a nonzero code in the high word.
        if (!session || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        if (LOWORD(wParam) == IDOK)
            accept(dialog, *session);
        else if (LOWORD(wParam) == IDCANCEL)
            finish(dialog, *session, nullptr);
        else
            return FALSE;
        return TRUE;
    }
    case WM_DESTROY:
        // Done on destruction rather than in finish, so the list is also cleared when the dialog
        // goes away without an answer. FALSE lets the default handling continue.
        std::erase(board().open, dialog);
        return FALSE;
    }
    return FALSE;
}

BOOL runFileDialog(OPENFILENAMEA* request, bool save)
{
    if (!request || !request->lpstrFile || request->nMaxFile == 0)
        return FALSE;
    if (request->hwndOwner && !IsWindow(request->hwndOwner))
        return FALSE;
    const std::string title = titleOf(*request, save);
    std::error_code ignored;
    const std::string folder = request->lpstrInitialDir ? request->lpstrInitialDir : fs::current_path(ignored).string();
    const platform::DialogTemplate dialogTemplate = fileDialogTemplate(title, save, folder);

    auto& log = board().log;
    // The record must exist before the dialog does, since WM_INITDIALOG already writes to it
    // through the index.
    log.push_back({save, title, request->lpstrFile, request->lpstrDefExt ? request->lpstrDefExt : "",
                   listedPatternOf(*request), request->Flags, request->hwndOwner, nullptr, false, false, ""});
    FileDialogSession session{request, save, log.size() - 1};
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate, request->hwndOwner,
                                                   &fileDialogProcedure, reinterpret_cast<LPARAM>(&session));
    // By now the dialog is destroyed, so the window in the record is no longer a live handle. A
    // dialog that could not be created is reported here too, with `answered` still false; an
    // exception from the modal loop skips this call.
    board().notify(session.logIndex);
    return result == IDOK ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL GetOpenFileNameA(OPENFILENAMEA* request)
{
    return runFileDialog(request, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* request)
{
    return runFileDialog(request, true);
}

}  // extern "C"

namespace platform {

std::vector<FileDialogRecord> fileDialogLog()
{
    // The caller gets a copy, so an answer given later does not show up in records it already
    // holds.
    return board().log;
}

void onFileDialog(std::function<void(const FileDialogRecord&)> observer)
{
    board().observer = std::move(observer);
}

HWND topmostFileDialog()
{
    // Dialogs are appended as they open, so with nested ones the last is the innermost.
    return board().open.empty() ? nullptr : board().open.back();
}

bool fileDialogLists(const FileDialogRecord& dialog, const std::string& fileName)
{
    std::size_t start = 0;
    while (start <= dialog.listedPattern.size()) {
        // The clamp turns "no further separator" into the end of the text. "*.bmp;*.pcx" yields
        // the pieces 0 to 5 and 6 to 11, then start becomes 12, past the size of 11, and the loop
        // ends. An empty piece matches nothing.
        const std::size_t end = std::min(dialog.listedPattern.find(';', start), dialog.listedPattern.size());
        const std::string pattern = dialog.listedPattern.substr(start, end - start);
        // "*.*" means every file, also one without a dot, as it always has.
        if (pattern == "*.*" || (!pattern.empty() && ::fnmatch(pattern.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace platform
