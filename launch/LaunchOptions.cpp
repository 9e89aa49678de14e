#include "launch/LaunchOptions.h"

#include <map>
#include <stdexcept>

namespace {

using Mode = desktop::SubstituteDriver::Mode;

const std::map<std::string, Mode> driverModes = {
    {"present", Mode::Present}, {"absent", Mode::Absent}, {"rpc-failing", Mode::ServiceFailing}};

const std::map<std::string, LaunchOptions::DesktopKind> desktopKinds = {
    {"stand-in", LaunchOptions::DesktopKind::StandIn},
    {"x11", LaunchOptions::DesktopKind::X11},
    {"wayland", LaunchOptions::DesktopKind::Wayland},
    {"auto", LaunchOptions::DesktopKind::Auto}};

const std::map<std::string, bool> switches = {{"on", true}, {"off", false}};

const std::map<std::string, LaunchOptions::OutlookBuild> outlookBuilds = {
    {"97", LaunchOptions::OutlookBuild::Outlook97}, {"2000", LaunchOptions::OutlookBuild::Outlook2000}};

template <typename Value>
bool lookUp(const std::map<std::string, Value>& choices, const std::string& option, const std::string& text,
            Value& value, std::string& error)
{
    const auto found = choices.find(text);
    if (found == choices.end()) {
        error = "bad value \"" + text + "\" for " + option + "; expected one of:";
        for (const auto& [name, unused] : choices)
            error += " " + name;
        return false;
    }
    value = found->second;
    return true;
}

bool parsePort(const std::string& text, int& port, std::string& error)
{
    std::size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0 || value > 65535) {
        error = "bad value \"" + text + "\" for --port; expected 0 to 65535";
        return false;
    }
    port = value;
    return true;
}

// A driver for a real controller takes the substitute driver's place; otherwise the value is the
// substitute driver's mode.
bool chooseDriver(const std::string& value, LaunchOptions& options, std::string& error)
{
    if (!parseDeviceDriverChoice(value, options.deviceDriver, error))
        return false;
    if (!options.deviceDriver)
        return lookUp(driverModes, "--driver", value, options.driver, error);
    options.driver = Mode::Absent;
    return true;
}

bool parseAxisMapping(const std::string& text, drivers::AxisMapping& mapping, std::string& error)
{
    const auto parsed = drivers::AxisMapping::parse(text, error);
    if (!parsed) {
        error = "bad value for --axis-map: " + error;
        return false;
    }
    mapping = *parsed;
    return true;
}

}  // namespace

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions options;
    bool portGiven = false;
    bool axisMapGiven = false;
    std::size_t setupArguments = 0;
    // --version, --open, --quit, --autostart and --setup-libreoffice are errands of their own, given alone.
    std::optional<std::string> errand;
    const auto alone = [&](const std::string& option) {
        if (!errand)
            errand = option;
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& option = arguments[index];
        if (option == "--help" || option == "-h") {
            options.helpWanted = true;
            continue;
        }
        if (option == "--serve") {
            options.serve = true;
            continue;
        }
        if (option == "--hidden") {
            options.sessionProgram = options.serve = options.hidden = true;
            continue;
        }
        if (option == "--version" || option == "--open" || option == "--quit") {
            alone(option);
            options.versionWanted |= option == "--version";
            if (option != "--version")
                options.instanceRequest =
                    option == "--open" ? LaunchOptions::InstanceRequest::Open : LaunchOptions::InstanceRequest::Quit;
            continue;
        }
        if (option == "--setup-libreoffice") {
            alone(option);
            // The value is optional: on unless "off" follows.
            bool on = true;
            const bool valueGiven = index + 1 < arguments.size() && !arguments[index + 1].starts_with("-");
            if (valueGiven && !lookUp(switches, option, arguments[++index], on, error))
                return std::nullopt;
            options.setupLibreOffice = on;
            setupArguments = valueGiven ? 2 : 1;
            continue;
        }
        if (option == "--print-address") {
            options.printAddress = true;
            continue;
        }
        if (option == "--profiles") {
            options.profiles = true;
            continue;
        }
        if (option == "--record-device") {
            if (index + 2 >= arguments.size() || arguments[index + 1].empty() || arguments[index + 2].empty()) {
                error = "--record-device needs a device and a file (see --help)";
                return std::nullopt;
            }
            options.recording = DeviceRecordingRequest{arguments[index + 1], arguments[index + 2]};
            index += 2;
            continue;
        }
        if (option != "--run-dir" && option != "--driver" && option != "--outlook" && option != "--script" &&
            option != "--port" && option != "--desktop" && option != "--axis-map" && option != "--autostart" &&
            option != "--profile-folder" && option != "--check-profile") {
            error = "unknown option \"" + option + "\" (see --help)";
            return std::nullopt;
        }
        if (index + 1 == arguments.size() || arguments[index + 1].empty()) {
            error = option + " needs a value (see --help)";
            return std::nullopt;
        }
        const std::string& value = arguments[++index];
        bool understood = true;
        if (option == "--run-dir")
            options.runDirectory = value;
        else if (option == "--script")
            options.script = value;
        else if (option == "--profile-folder")
            options.profileFolder = value;
        else if (option == "--check-profile")
            options.checkProfile = value;
        else if (option == "--port")
            understood = portGiven = parsePort(value, options.port, error);
        else if (option == "--axis-map")
            understood = axisMapGiven = parseAxisMapping(value, options.axisMapping, error);
        else if (option == "--driver")
            understood = chooseDriver(value, options, error);
        else if (option == "--desktop")
            understood = options.desktopGiven = lookUp(desktopKinds, option, value, options.desktop, error);
        else if (option == "--autostart") {
            alone(option);
            bool on = false;
            understood = lookUp(switches, option, value, on, error);
            options.autostart = on;
        } else
            understood = lookUp(outlookBuilds, option, value, options.outlook, error);
        if (!understood)
            return std::nullopt;
    }
    if (arguments.empty())
        options.sessionProgram = options.serve = true;
    const bool openAndPrint = errand == "--open" && options.printAddress;
    const std::size_t errandArguments = !errand                                    ? 0
                                        : *errand == "--setup-libreoffice"         ? setupArguments
                                        : *errand == "--autostart" || openAndPrint ? 2
                                                                                   : 1;
    if (errand && arguments.size() != errandArguments) {
        error = *errand + " is given alone" + (*errand == "--open" ? " (or with --print-address)" : "");
        return std::nullopt;
    }
    if (options.printAddress && options.instanceRequest != LaunchOptions::InstanceRequest::Open) {
        error = "--print-address needs --open";
        return std::nullopt;
    }
    // Only a real device's driver has device axes to map; elsewhere the mapping would be ignored.
    if (axisMapGiven && !options.deviceDriver) {
        error = "--axis-map needs a real device's driver: --driver evdev, evdev:PATH or replay:FILE";
        return std::nullopt;
    }
    if (portGiven && !options.serve) {
        error = "--port needs --serve";
        return std::nullopt;
    }
    if (options.serve && options.script) {
        error = "--serve and --script cannot be used together";
        return std::nullopt;
    }
    return options;
}

std::string launchUsage()
{
    return "Usage: orbidesk [options]\n"
           "  or:  orbidesk --open [--print-address] | --quit | --autostart on|off | --version\n"
           "  or:  orbidesk --setup-libreoffice [off]\n"
           "Runs Orbidesk on the stand-in desktop with a substitute controller driver, or with a real\n"
           "controller (see --driver).\n"
           "Without options it runs as the one Orbidesk of this user's session, on the desktop the\n"
           "session offers (as --desktop auto), and opens its page in the browser; started again, it\n"
           "opens the running one's page instead.\n"
           "\n"
           "  --run-dir DIR      run in DIR (default: build/run in the build, $XDG_DATA_HOME/orbidesk\n"
           "                     once installed); its Plugins folder is refilled from the shipped\n"
           "                     plug-ins and a Settings folder is made when missing\n"
           "  --driver MODE      the substitute driver: present (default), absent, rpc-failing;\n"
           "                     or a real controller: evdev (the first six-axis input device),\n"
           "                     evdev:PATH (that device node), replay:FILE (play a recording)\n"
           "  --axis-map MAP     which device axis drives X,Y,Z,A,B,C, \"-\" turning its direction\n"
           "                     round (default x,y,z,rx,ry,rz); with evdev, evdev:PATH, replay:FILE\n"
           "  --record-device PATH FILE\n"
           "                     record the input device PATH into FILE until Ctrl-C, then exit\n"
           "  --outlook BUILD    which outlook plug-in to install: 97 or 2000 (default)\n"
           "  --desktop KIND     where the applications Orbidesk drives are: stand-in (default: the\n"
           "                     stand-in applications), x11 (the windows of the X session named by\n"
           "                     DISPLAY), wayland (the windows of the Wayland compositor named by\n"
           "                     WAYLAND_DISPLAY; it must offer the foreign-toplevel and virtual-keyboard\n"
           "                     protocols), or auto (Wayland, else X11, else the stand-in desktop,\n"
           "                     saying which and why); on a real desktop a script runs on the real clock\n"
           "  --script FILE      run the desktop script FILE on the virtual clock and print what\n"
           "                     happened; only the script answers message boxes, and when it runs\n"
           "                     out the program is exited (settings saved). Exits non-zero when the\n"
           "                     script has an error\n"
           "  --profiles         read the profiles on the stand-in desktop too (a real desktop always\n"
           "                     reads them): the shipped ones and the user's own, from\n"
           "                     $XDG_CONFIG_HOME/orbidesk/profiles (else ~/.config/orbidesk/profiles)\n"
           "  --profile-folder DIR\n"
           "                     read the user's profiles from DIR instead (implies --profiles)\n"
           "  --check-profile FILE\n"
           "                     check the profile FILE: print what is wrong (FILE:LINE: ...) and exit 1,\n"
           "                     or print the table it gives and exit 0\n"
           "  --serve            use Orbidesk in a browser: serve the front end on 127.0.0.1 and print\n"
           "                     its address (with this launch's access token)\n"
           "  --port N           the front end's port (default 0: any free port)\n"
           "  --hidden           run as the one Orbidesk of the session without opening the browser\n"
           "                     (for starting at login)\n"
           "  --open             open the page of the running Orbidesk in the browser, with an\n"
           "                     address good for one use\n"
           "  --print-address    with --open: print that address instead of opening it\n"
           "  --quit             end the running Orbidesk the orderly way (settings saved) and wait\n"
           "                     until it has ended\n"
           "  --autostart on|off start Orbidesk hidden at login (an entry in the autostart folder of\n"
           "                     $XDG_CONFIG_HOME), or no longer\n"
           "  --setup-libreoffice [off]\n"
           "                     let Orbidesk zoom and scroll LibreOffice Calc, Writer and Impress through\n"
           "                     automation: their user profile ($ORBIDESK_LIBREOFFICE_PROFILE, a folder\n"
           "                     or file:// URL as -env:UserInstallation takes it; else\n"
           "                     $XDG_CONFIG_HOME/libreoffice/4) accepts connections on a pipe private to\n"
           "                     this user from LibreOffice's next start; off takes that back\n"
           "  --version          print the version\n"
           "  --help             show this text\n";
}
