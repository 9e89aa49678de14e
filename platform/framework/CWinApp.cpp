/*
 * Keeps the program object in a slot on the current Desktop and drives it from start to exit code.
 * The object must exist before AfxWinMain is called.
 */
#include "platform/framework/CWinApp.h"

#include "platform/desktop/Desktop.h"

namespace {
CWinApp*& currentApp()
{
    return platform::detail::Desktop::current().application;
}
}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName)
{
    currentApp() = this;
}

CWinApp::~CWinApp()
{
    // A later object may have taken the slot; only the one registered clears it.
    if (currentApp() == this)
        currentApp() = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    MSG message{};
    // GetMessageA gives 0 for WM_QUIT and -1 on error, and both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return 0;
}

CWinApp* AfxGetApp()
{
    return currentApp();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = currentApp();
    return app ? app->m_pMainWnd : nullptr;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
