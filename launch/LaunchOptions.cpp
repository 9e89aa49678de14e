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
        if (option != "--run-dir" && option != "--driver" && option != "--outlook" && option != "--script" &&
            option != "--port" && option != "--desktop") {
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
        else if (option == "--port")
            understood = portGiven = parsePort(value, options.port, error);
        else if (option == "--driver")
            understood = lookUp(driverModes, option, value, options.driver, error);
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
           "Runs Orbidesk on the stand-in desktop with a substitute controller driver.\n"
           "\n"
           "  --run-dir DIR      run in DIR (default: build/run); its Plugins folder is refilled from\n"
           "                     the build and a Settings folder is made when missing\n"
           "  --driver MODE      the substitute driver: present (default), absent, rpc-failing\n"
           "  --outlook BUILD    which outlook plug-in to install: 97 or 2000 (default)\n"
           "  --desktop KIND     where the applications Orbidesk drives are: stand-in (default: the\n"
           "                     stand-in applications) or x11 (the windows of the X session named by\n"
           "                     DISPLAY; a script then runs on the real clock)\n"
           "  --script FILE      run the desktop script FILE on the virtual clock and print what\n"
           "                     happened; only the script answers message boxes, and when it runs\n"
           "                     out the program is exited (settings saved). Exits non-zero when the\n"
           "                     script has an error\n"
           "  --serve            use Orbidesk in a browser: serve the front end on 127.0.0.1 and print\n"
           "                     its address (with this launch's access token)\n"
           "  --port N           the front end's port (default 0: any free port)\n"
           "  --help             show this text\n";
}
