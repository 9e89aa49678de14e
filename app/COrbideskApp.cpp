#include "app/COrbideskApp.h"

#include "platform/com/Apartment.h"
#include "platform/com/Hresult.h"
#include "platform/dialog/MessageBox.h"
#include "pluginhost/PluginHost.h"
#include "settings/SettingsStore.h"
#include "ui/CPelvaneOfficeDlg.h"
#include "ui/DialogFileChooser.h"
#include "ui/SettingsMenuLink.h"
#include "ui/resources/ProgramResources.h"

#ifdef ORBIDESK_WITH_LIBREOFFICE
#include "handlers/libreoffice/uno/UnoAutomation.h"
#endif

#include <cstdint>
#include <exception>

namespace {

// Points the program at its main window while the dialog runs, and away from it however the run ends.
class MainWindowScope {
public:
    MainWindowScope(CWinApp& app, CWnd& window) : app(app) { app.m_pMainWnd = &window; }
    ~MainWindowScope() { app.m_pMainWnd = nullptr; }
    MainWindowScope(const MainWindowScope&) = delete;
    MainWindowScope& operator=(const MainWindowScope&) = delete;

private:
    CWinApp& app;
};

}  // namespace

COrbideskApp::COrbideskApp()
    : excel(registry, dispatchRegistry),
      powerPoint(registry, dispatchRegistry),
      word(registry, dispatchRegistry),
      navigator(registry, &dispatchRegistry)
{}

BOOL COrbideskApp::InitInstance()
{
    // The settings read the factory text from the program's resources.
    registerProgramResources();
    PluginHost pluginHost(registry, &dispatchRegistry);
    // Anything but a first initialisation, even "already initialised", ends the program silently.
    if (CoInitialize(nullptr) != S_OK)
        return FALSE;
    failure.reset();
    try {
        runLinkedSession(pluginHost);
    } catch (const std::exception& escaped) {
        // Whatever escaped ends the program quietly; what was left of the way down is skipped.
        failure = escaped.what();
    } catch (...) {
        failure = "an unknown failure ended the program";
    }
    return FALSE;
}

void COrbideskApp::runLinkedSession(PluginHost& pluginHost)
{
    if (!driverLink.start()) {
        MessageBoxA(nullptr, "Uhmmm..A cat ate the Tumblecap?", "No Tumblecap found!", MB_OK);
        shutDownCom();
        return;
    }
    driverLink.setMotionCallback([this](std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t a, std::int32_t b,
                                        std::int32_t c) { registry.routeMotion(x, y, z, a, b, c); });
    driverLink.setButtonCallback(
        [this](std::int32_t button, std::int32_t pressed) { registry.routeButton(button, pressed != 0); });

    SettingsStore store(registry);
    store.setHandlerDefaults([this, &pluginHost](CAppHandler& handler) {
        return (libreOffice && libreOffice->applyFirstStartSettings(handler, registry)) ||
               pluginHost.applyFirstStartSettings(handler);
    });
    // A failure of the save at the end (a message box that nobody is left to answer, on the virtual
    // clock) is passed on only once the plug-ins, the dialog and COM have gone down in their order.
    std::exception_ptr saveFailure;
    DialogFileChooser fileChooser;
    SettingsMenuLink settingsCommands(registry, store, fileChooser);
    {
        CPelvaneOfficeDlg dialog(
            registry, [this] { driverLink.focusRequest(driverLink.hiddenWindow()); }, &settingsCommands);
        pluginHost.loadProfiles(profileFolders);
        pluginHost.setUserPluginFolders(userPluginFolders);
        pluginHost.loadAll();
        addLibreOffice(pluginHost);
        store.loadUserSettings();
        {
            MainWindowScope mainWindow(*this, dialog);
            dialog.DoModal();
        }
        try {
            store.saveUserSettings();
        } catch (...) {
            saveFailure = std::current_exception();
        }
        pluginHost.unloadAll();
    }
    shutDownCom();
    if (saveFailure)
        std::rethrow_exception(saveFailure);
}

void COrbideskApp::addLibreOffice(PluginHost& pluginHost)
{
#ifdef ORBIDESK_WITH_LIBREOFFICE
    if (!libreOfficeUserInstallation || libreOffice)
        return;
    libreOffice = std::make_unique<LibreOfficeSuite>(libreoffice::makeUnoAutomation(*libreOfficeUserInstallation));
    libreOffice->registerWith(registry);
    pluginHost.yieldProfilesTo([this](HWND window) { return libreOffice->claims(window); });
#else
    (void)pluginHost;
#endif
}

void COrbideskApp::shutDownCom()
{
    CoUninitialize();
    dispatchRegistry.releaseAll();
}
