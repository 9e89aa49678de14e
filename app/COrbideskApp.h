#pragma once
// The program object. It owns the registry, the automation interfaces the handlers hold, the four
// built-in handlers and the driver link; building it registers Excel, PowerPoint, Word and Navigator
// at indices 0 to 3, so plug-ins registered during start-up always follow them. InitInstance is the
// program's whole life: it runs the main dialog modally and returns FALSE, so no message loop follows.

#include "core/AppRegistry.h"
#include "device/DriverLink.h"
#include "handlers/automation/DispatchRegistry.h"
#include "handlers/excel/CExcelApp.h"
#include "handlers/libreoffice/LibreOfficeSuite.h"
#include "handlers/navigator/CNavigatorApp.h"
#include "handlers/powerpoint/CPowerPointApp.h"
#include "handlers/word/CWordApp.h"
#include "platform/framework/CWinApp.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PluginHost;

class COrbideskApp : public CWinApp {
public:
    COrbideskApp();

    // Comes up, runs the main dialog until the user exits, goes down; always FALSE. Ends silently when
    // COM cannot be initialised on this thread, after a message box when the driver cannot be linked,
    // and quietly, without saving the settings, when anything throws on the way. What throws while the
    // settings are saved at the end does not stop the rest of the way down: the plug-ins are still
    // unloaded and COM is still uninitialised.
    BOOL InitInstance() override;

    // What escaped the start-up routine's steps and ended the run early, as text; none after a run that
    // went as it should. A desktop script reports it (a message box nobody is left to answer, say).
    const std::optional<std::string>& escapedFailure() const { return failure; }

    // Where start-up reads profiles (each becomes an application listed after the built-in ones and
    // before the plug-ins) and further plug-ins (listed after those of "Plugins"); none by default, so
    // the application list is the built-ins and "Plugins" alone.
    void setProfileFolders(std::vector<std::filesystem::path> folders) { profileFolders = std::move(folders); }
    void setUserPluginFolders(std::vector<std::filesystem::path> folders) { userPluginFolders = std::move(folders); }

    // Where the LibreOffice handlers find their connection (LibreOffice's user installation); none,
    // the default, leaves them out. A build without LibreOffice's SDK has none to add.
    void setLibreOfficeUserInstallation(std::optional<std::filesystem::path> folder)
    {
        libreOfficeUserInstallation = std::move(folder);
    }

    // The handlers in list order, for a front end that shows which one claims the window in front.
    const AppRegistry& applications() const { return registry; }

private:
    // Everything between COM coming up and going down; exceptions pass to InitInstance.
    void runLinkedSession(PluginHost& pluginHost);
    void shutDownCom();
    // The LibreOffice handlers, when a user installation is given and the build speaks UNO.
    void addLibreOffice(PluginHost& pluginHost);

    // Declaration order is construction order: the registry first, then what the handlers take, then
    // the handlers in the order of the application list.
    AppRegistry registry;
    DispatchRegistry dispatchRegistry;
    CExcelApp excel;
    CPowerPointApp powerPoint;
    CWordApp word;
    CNavigatorApp navigator;
    DriverLink driverLink;
    std::vector<std::filesystem::path> profileFolders;
    std::vector<std::filesystem::path> userPluginFolders;
    std::optional<std::filesystem::path> libreOfficeUserInstallation;
    // Registered after the plug-ins, so that the list of a run without LibreOffice is as it always was.
    std::unique_ptr<LibreOfficeSuite> libreOffice;
    std::optional<std::string> failure;
};
