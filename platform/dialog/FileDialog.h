#pragma once
// The file dialogs: modal dialogs on the desktop ("Open", "Save As") with a file-name field, answered
// through the user-input API (platform::user::chooseFile, cancelFileDialog).
//
// As on the machines the program was written for, choosing a file makes its folder the working
// directory (unless OFN_NOCHANGEDIR) and hands back the full path in lpstrFile, the bare name from
// nFileOffset on and in lpstrFileTitle. A relative name is taken in the working directory. A name without
// an extension gets lpstrDefExt when one is given. A save dialog with OFN_OVERWRITEPROMPT asks before it
// accepts an existing file, and an open dialog with OFN_FILEMUSTEXIST refuses a missing one; either
// way the dialog stays open for another choice. So does a name in a folder that does not exist or cannot
// be entered: the dialog says so rather than hand back a bare name that would mean another file.
//
// The dialog lists the files its pattern asks for: an initial file name with a wildcard ("*.pdk"), else
// the first pattern of lpstrFilter, else "*.<lpstrDefExt>", else every file. Patterns are compared without
// regard to case, and a filter entry may hold several separated by ';'.

#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;  // in: the initial file name; out: the chosen file's full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // out (may be null): the chosen file's name without folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;  // null: "Open" or "Save As"
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;  // without the dot; null: no default extension
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

// Control ids of the file dialog.
#define IDC_FILE_NAME 1152

extern "C" {
// TRUE when the user chose a file; FALSE when he cancelled, the structure is null, or the chosen path
// does not fit into nMaxFile. On the virtual clock they throw platform::ModalLoopStalled when nobody is
// left to answer.
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
BOOL GetSaveFileNameA(OPENFILENAMEA* request);
}

namespace platform {

struct FileDialogRecord {
    bool save = false;
    std::string title;
    std::string initialFileName;
    std::string defaultExtension;
    std::string listedPattern;  // which files the dialog lists, "*" for all
    DWORD flags = 0;
    HWND owner = nullptr;
    HWND window = nullptr;
    bool answered = false;
    bool cancelled = false;
    std::string chosenPath;  // full path; empty when cancelled
};

// Every file dialog shown since the desktop started (or was reset), oldest first.
std::vector<FileDialogRecord> fileDialogLog();
// Calls `observer` when a file dialog opens and again when it is answered (null removes it).
void onFileDialog(std::function<void(const FileDialogRecord&)> observer);
// The innermost open file dialog, or null.
HWND topmostFileDialog();
// Whether a file of this name (without folder) is one the dialog lists.
bool fileDialogLists(const FileDialogRecord& dialog, const std::string& fileName);

}  // namespace platform
