#include "launch/LaunchOptions.h"

#include <map>
#include <stdexcept>

namespace {

using Mode = desktop::SubstituteDriver::Mode;

const std::map<std::string, Mode> driverModes = {
    {"present", Mode::Present}, {"absent", Mode::Absent}, {"rpc-failing", Mode::ServiceFailing}};

const std::map<std::string, LaunchOptions::DesktopKind> desktopKinds = {
    {"stand-in", LaunchOptions::DesktopKind::StandIn}, {"x11", LaunchOptions::DesktopKind::X11}};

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
            option != "--port" && option != "--desktop" && option != "--axis-map" && option != "--profile-folder" &&
            option != "--check-profile") {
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
            understood = parseAxisMapping(value, options.axisMapping, error);
        else if (option == "--driver")
            understood = chooseDriver(value, options, error);
        else if (option == "--desktop")
            understood = lookUp(desktopKinds, option, value, options.desktop, error);
        else
            understood = lookUp(outlookBuilds, option, value, options.outlook, error);
        if (!understood)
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
           "Runs Orbidesk on the stand-in desktop with a substitute controller driver, or with a real\n"
           "controller (see --driver).\n"
           "\n"
           "  --run-dir DIR      run in DIR (default: build/run); its Plugins folder is refilled from\n"
           "                     the build and a Settings folder is made when missing\n"
           "  --driver MODE      the substitute driver: present (default), absent, rpc-failing;\n"
           "                     or a real controller: evdev (the first six-axis input device),\n"
           "                     evdev:PATH (that device node), replay:FILE (play a recording)\n"
           "  --axis-map MAP     which device axis drives X,Y,Z,A,B,C, \"-\" turning its direction\n"
           "                     round (default x,y,z,rx,ry,rz)\n"
           "  --record-device PATH FILE\n"
           "                     record the input device PATH into FILE until Ctrl-C, then exit\n"
           "  --outlook BUILD    which outlook plug-in to install: 97 or 2000 (default)\n"
           "  --desktop KIND     where the applications Orbidesk drives are: stand-in (default: the\n"
           "                     stand-in applications) or x11 (the windows of the X session named by\n"
           "                     DISPLAY; a script then runs on the real clock)\n"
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
           "  --help             show this text\n";
}
