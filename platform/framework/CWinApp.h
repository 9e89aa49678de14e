#pragma once
// The program object. There is one at a time: constructing it makes it the program's (AfxGetApp), and
// AfxWinMain runs it. A program that does everything in InitInstance returns FALSE there, and the
// program ends without a message loop of its own.

#include "platform/framework/CWnd.h"

class CWinApp {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance();
    // Dispatches messages until WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();

    // The program's main window, which owns dialogs that are given no parent.
    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName;
};

// The program object, or null when none exists.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Runs the program object: InitInstance, then Run when it returned TRUE, else ExitInstance. Returns the
// program's exit code; -1 when there is no program object.
int AfxWinMain();
