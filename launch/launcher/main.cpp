// The launcher: prepares the run directory, starts the driver (the substitute one, or one for a real
// controller), moves into the run directory and runs the program on the real clock, or under a desktop
// script (--script).

#include "app/COrbideskApp.h"
#include "desktop/driver/SubstituteDriver.h"
#include "handlers/libreoffice/ConnectionSetting.h"
#include "launch/Autostart.h"
#include "launch/DesktopChoice.h"
#include "launch/DeviceDriver.h"
#include "launch/InstallLayout.h"
#include "launch/LaunchOptions.h"
#include "launch/ProgramFolders.h"
#include "launch/RealDesktop.h"
#include "launch/RunDirectory.h"
#include "launch/ScriptMode.h"
#include "launch/ServeSession.h"
#include "launch/SessionProgram.h"
#include "launch/UserFolders.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/signals/QuitOnSignals.h"
#include "platform/time/Clock.h"
#include "pluginhost/profile/ProfileReader.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// --check-profile: what is wrong with the profile, or the table it gives.
int checkProfile(const fs::path& file)
{
    const ProfileReadResult result = readProfileFile(file);
    if (!result.profile) {
        std::cerr << result.diagnostic(file.string()) << '\n';
        return 1;
    }
    std::cout << profileTable(*result.profile);
    return 0;
}

// There is no one at the screen yet: every box is shown on the terminal, and a box that only informs
// (OK alone) is acknowledged at once so that the failing start-ups run to their end.
void showMessageBoxesOnTerminal()
{
    platform::onMessageBox([](const platform::MessageBoxRecord& box) {
        if (box.answer == 0 && !platform::messageBoxAccepts(box.type, IDCANCEL) &&
            !platform::messageBoxAccepts(box.type, IDNO) && platform::messageBoxAccepts(box.type, IDOK))
            platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
        if (box.answer == 0)
            std::cout << "box \"" << box.text << "\" \"" << box.caption << "\"" << std::endl;
    });
}

// Runs the program in the mode the options ask for and returns its exit code.
int run(const LaunchOptions& options, const std::optional<ScriptMode>& script, const fs::path& runDirectory,
        const InstallLayout& layout, const std::optional<SessionClaim>& session, RealDesktop* realDesktop,
        const ProgramFolders& folders)
{
    // Keys held on the real desktop are released on the way out, signal or not.
    const platform::QuitOnSignals exitSignals{SIGTERM, SIGINT, SIGHUP};
    if (script)
        return script->run(options.driver, std::cout, std::cerr, realDesktop, folders);

    platform::setClockMode(platform::ClockMode::Real);
    desktop::SubstituteDriver driver(options.driver);
    COrbideskApp program;
    folders.giveTo(program);
    if (options.serve)
        return runServeSession(
            program, driver, runDirectory, layout.webFolder, options.port, std::cout, std::cerr, realDesktop,
            &exitSignals,
            session ? attachSessionProgram(session->instanceFolder, !options.hidden, layout.iconFolder, std::cerr)
                    : FrontEndAttachment{});
    showMessageBoxesOnTerminal();
    std::cout << "Orbidesk runs in " << runDirectory.string() << " (Ctrl-C ends it)." << std::endl;
    return AfxWinMain();
}

}  // namespace

int main(int argumentCount, char** argumentValues)
{
    auto options = parseLaunchOptions({argumentValues + 1, argumentValues + argumentCount});
    if (!options) {
        std::cerr << "orbidesk: " << options.error() << '\n';
        return 2;
    }
    if (options->helpWanted) {
        std::cout << launchUsage();
        return 0;
    }
    if (options->versionWanted) {
        std::cout << "orbidesk " << ORBIDESK_VERSION << '\n';
        return 0;
    }
    if (options->autostart) {
        std::error_code failure;
        const fs::path launcher = fs::read_symlink("/proc/self/exe", failure);
        if (failure) {
            std::cerr << "orbidesk: cannot find the launcher: " << failure.message() << '\n';
            return 1;
        }
        if (const auto set = setAutostart(*options->autostart, userfolders::configHome(), launcher); !set) {
            std::cerr << "orbidesk: " << set.error() << '\n';
            return 1;
        }
        return 0;
    }
    if (options->setupLibreOffice) {
        const fs::path userInstallation = libreOfficeUserInstallation();
        const libreoffice::SetupResult result = *options->setupLibreOffice
                                                    ? libreoffice::enableAutomation(userInstallation, getuid())
                                                    : libreoffice::disableAutomation(userInstallation);
        (result.ok ? std::cout : std::cerr) << (result.ok ? "" : "orbidesk: ") << result.message << '\n';
        return result.ok ? 0 : 1;
    }
    if (options->instanceRequest != LaunchOptions::InstanceRequest::None)
        return askRunningProgram(*options, std::cout, std::cerr);

    // One program of the session: a later start asks the running one instead.
    int claimExitCode = 0;
    const std::optional<SessionClaim> session =
        options->sessionProgram ? claimSession(*options, claimExitCode, std::cout, std::cerr) : std::nullopt;
    if (options->sessionProgram && !session)
        return claimExitCode;
    if (session && !options->desktopGiven)
        options->desktop = LaunchOptions::DesktopKind::Auto;

    if (options->checkProfile)
        return checkProfile(*options->checkProfile);
    if (options->recording)
        return recordInputDevice(*options->recording, std::cout, std::cerr);

    std::optional<ScriptMode> script;
    if (options->script && !(script = ScriptMode::load(*options->script, std::cerr)))
        return 2;

    // Before moving into the run directory: the device's or recording's path is the user's.
    DeviceDriver device;
    if (!device.start(*options, std::cerr))
        return 1;

    auto desktop = chooseDesktop(options->desktop);
    if (!desktop) {
        std::cerr << "orbidesk: " << desktop.error() << '\n';
        return 1;
    }
    if (!desktop->notice.empty())
        std::cout << desktop->notice << std::endl;
    LaunchOptions chosen = *options;
    chosen.desktop = desktop->kind;

    const InstallLayout layout = InstallLayout::ofThisLauncher(userfolders::installedRunDirectory());
    const fs::path runDirectory = fs::absolute(options->runDirectory.value_or(layout.defaultRunDirectory));
    // Before moving into the run directory: a profile folder given on the command line is the user's.
    const ProgramFolders folders = ProgramFolders::forLaunch(chosen, layout.profileFolder);
    if (const auto prepared = prepareRunDirectory(runDirectory, layout.pluginFolder, options->outlook); !prepared) {
        std::cerr << "orbidesk: " << prepared.error() << '\n';
        return 1;
    }
    std::error_code failure;
    fs::current_path(runDirectory, failure);
    if (failure) {
        std::cerr << "orbidesk: cannot enter " << runDirectory.string() << ": " << failure.message() << '\n';
        return 1;
    }

    const std::unique_ptr<RealDesktop> realDesktop = std::move(desktop->realDesktop);
    const int exitCode = run(chosen, script, runDirectory, layout, session, realDesktop.get(), folders);
    // The serve mode has said so itself, before its last line.
    if (realDesktop && realDesktop->serverGone() && !chosen.serve) {
        std::cerr << "orbidesk: " << realDesktop->goneMessage() << '\n';
        return 1;
    }
    return exitCode;
}
