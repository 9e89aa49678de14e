/*
 * Turns the launcher's arguments into a LaunchOptions or one error text, and builds the usage from
 * the same table. parseLaunchOptions has readOption take one option at a time: it finds the
 * option's row, gathers the values the row asks for and calls the row's apply, which writes into a
 * shared Parsing. Rules between options are checked after the last argument, so the order in which
 * options are given does not matter to them. The first error ends the parsing, and no partly
 * filled options are returned.
 */
#include "launch/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>

namespace {

using Mode = desktop::SubstituteDriver::Mode;

// The map is sorted by name, so a bad --driver value is answered with "absent present
// rpc-failing", not in the order written here.
const std::map<std::string, Mode> driverModes = {
    {"present", Mode::Present}, {"absent", Mode::Absent}, {"rpc-failing", Mode::ServiceFailing}};

const std::map<std::string, LaunchOptions::DesktopKind> desktopKinds = {
    {"stand-in", LaunchOptions::DesktopKind::StandIn},
    {"x11", LaunchOptions::DesktopKind::X11},
    {"wayland", LaunchOptions::DesktopKind::Wayland},
    {"auto", LaunchOptions::DesktopKind::Auto}};

// Shared by --autostart and --setup-libreoffice, so both accept the same two words.
const std::map<std::string, bool> switches = {{"on", true}, {"off", false}};

const std::map<std::string, LaunchOptions::OutlookBuild> outlookBuilds = {
    {"97", LaunchOptions::OutlookBuild::Outlook97}, {"2000", LaunchOptions::OutlookBuild::Outlook2000}};

// Finds the text by exact, case-sensitive match and writes the value only on success, so a refused
// text leaves the earlier setting alone. On failure the error lists the map's names in string
// order: "98" for --outlook gives: bad value "98" for --outlook; expected one of: 2000 97.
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

// Writes the port only when the whole text is a number in range; 0 is accepted and stands for any
// free port.
bool parsePort(const std::string& text, int& port, std::string& error)
{
    int value = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit and reports no error for it, so
    // "80x" yields 80 and only the comparison with the end of the text refuses it. An empty text
    // or a number too big for an int sets the error code, while "-1" and "65536" parse well and
    // fall to the range test.
    if (failure != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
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
    // There are three outcomes: an error, a driver for a real controller, or an empty choice,
    // which means the text has to be one of the substitute driver's modes.
    auto choice = parseDeviceDriverChoice(value);
    if (!choice) {
        error = std::move(choice.error());
        return false;
    }
    // Stored before it is tested, so that an empty choice also clears what an earlier --driver
    // left: after "--driver evdev --driver present" no device driver remains and the mode is
    // Present.
    options.deviceDriver = std::move(*choice);
    if (!options.deviceDriver)
        return lookUp(driverModes, "--driver", value, options.driver, error);
    options.driver = Mode::Absent;
    return true;
}

// Puts the option's name before the parser's own message and leaves the mapping as it was when the
// text is refused.
bool parseAxisMapping(const std::string& text, drivers::AxisMapping& mapping, std::string& error)
{
    const auto parsed = drivers::AxisMapping::parse(text);
    if (!parsed) {
        error = "bad value for --axis-map: " + parsed.error();
        return false;
    }
    mapping = *parsed;
    return true;
}

// What parsing keeps beside the options themselves.
struct Parsing {
    // Starts with the defaults of LaunchOptions and is filled by the rows. The two flags below are
    // needed because a default cannot be told from the same value given by hand: "--port 0" leaves
    // the port as it was, yet still needs a served page.
    LaunchOptions options;
    bool portGiven = false;
    bool axisMapGiven = false;
    // --version, --open, --quit, --autostart and --setup-libreoffice are errands of their own, given alone.
    std::optional<std::string> errand;
    // Counts options, not their values: "--autostart on" counts one, "--quit --quit" counts two
    // and is therefore refused.
    std::size_t optionsGiven = 0;

    // Keeps the first errand only, so the error for "--quit --open" names --quit. It refuses
    // nothing itself, since options that would break the rule may still follow.
    void alone(const std::string& option)
    {
        if (!errand)
            errand = option;
    }
};

using Values = std::vector<std::string>;

// What follows an option: nothing, one value, one value that may be left out (then the next argument
// is taken only when it is no option), or two values.
enum class Takes { Nothing, Value, OptionalValue, TwoValues };

// One option of the command line: its name, what it takes, its lines in the usage and what it does.
// The usage, and the man page made from it, come from this table alone.
struct OptionRow {
    // Written with its dashes, because rowNamed compares it with the argument's name as typed.
    const char* name;
    const char* valueName;  // as the usage shows it; empty: the option takes no value
    // Must agree with what apply reads from its values, as readOption goes by this alone when it
    // gathers them.
    Takes takes;
    const char* help;  // its lines in the usage, '\n' between them
    // Called by readOption once the number of values fits `takes`, so a row may use values[0], or
    // values[1] after TwoValues, without a test; only an OptionalValue row can find the list
    // empty. Returns false with the error filled in to end the parsing. It is a plain function
    // pointer, so the lambdas in the table cannot capture and reach everything through `parsing`.
    bool (*apply)(Parsing& parsing, const Values& values, std::string& error);
};

// The usage lists the options in this order. A new option needs only a row here, plus a check in
// parseLaunchOptions if it depends on other options.
const OptionRow optionRows[] = {
    {"--run-dir", "DIR", Takes::Value,
     "run in DIR (default: build/run in the build, $XDG_DATA_HOME/orbidesk\n"
     "once installed); its Plugins folder is refilled from the shipped\n"
     "plug-ins and a Settings folder is made when missing",
     [](Parsing& parsing, const Values& values, std::string&) {
         parsing.options.runDirectory = values[0];
         return true;
     }},
    {"--driver", "MODE", Takes::Value,
     "the substitute driver: present (default), absent, rpc-failing;\n"
     "or a real controller: evdev (the first six-axis input device),\n"
     "evdev:PATH (that device node), replay:FILE (play a recording)",
     [](Parsing& parsing, const Values& values, std::string& error) {
         return chooseDriver(values[0], parsing.options, error);
     }},
    {"--axis-map", "MAP", Takes::Value,
     "which device axis drives X,Y,Z,A,B,C, \"-\" turning its direction\n"
     "round (default x,y,z,rx,ry,rz); with evdev, evdev:PATH, replay:FILE",
     [](Parsing& parsing, const Values& values, std::string& error) {
         // The assignment passes the parser's result on: a good mapping sets the flag and lets
         // parsing continue, a bad one leaves it false and ends it.
         return parsing.axisMapGiven = parseAxisMapping(values[0], parsing.options.axisMapping, error);
     }},
    {"--record-device", "PATH FILE", Takes::TwoValues, "record the input device PATH into FILE until Ctrl-C, then exit",
     [](Parsing& parsing, const Values& values, std::string&) {
         // The device comes first and the file second, in the order the usage shows them.
         parsing.options.recording = DeviceRecordingRequest{values[0], values[1]};
         return true;
     }},
    {"--outlook", "BUILD", Takes::Value, "which outlook plug-in to install: 97 or 2000 (default)",
     [](Parsing& parsing, const Values& values, std::string& error) {
         return lookUp(outlookBuilds, "--outlook", values[0], parsing.options.outlook, error);
     }},
    {"--desktop", "KIND", Takes::Value,
     "where the applications Orbidesk drives are: stand-in (default: the\n"
     "stand-in applications), x11 (the windows of the X session named by\n"
     "DISPLAY), wayland (the windows of the Wayland compositor named by\n"
     "WAYLAND_DISPLAY; it must offer the foreign-toplevel and virtual-keyboard\n"
     "protocols), or auto (Wayland, else X11, else the stand-in desktop,\n"
     "saying which and why); on a real desktop a script runs on the real clock",
     [](Parsing& parsing, const Values& values, std::string& error) {
         return parsing.options.desktopGiven =
                    lookUp(desktopKinds, "--desktop", values[0], parsing.options.desktop, error);
     }},
    {"--script", "FILE", Takes::Value,
     "run the desktop script FILE on the virtual clock and print what\n"
     "happened; only the script answers message boxes, and when it runs\n"
     "out the program is exited (settings saved). Exits non-zero when the\n"
     "script has an error",
     [](Parsing& parsing, const Values& values, std::string&) {
         parsing.options.script = values[0];
         return true;
     }},
    {"--profiles", "", Takes::Nothing,
     "read the profiles on the stand-in desktop too (a real desktop always\n"
     "reads them): the shipped ones and the user's own, from\n"
     "$XDG_CONFIG_HOME/orbidesk/profiles (else ~/.config/orbidesk/profiles)",
     [](Parsing& parsing, const Values&, std::string&) {
         parsing.options.profiles = true;
         return true;
     }},
    {"--profile-folder", "DIR", Takes::Value, "read the user's profiles from DIR instead (implies --profiles)",
     [](Parsing& parsing, const Values& values, std::string&) {
         parsing.options.profileFolder = values[0];
         return true;
     }},
    {"--check-profile", "FILE", Takes::Value,
     "check the profile FILE: print what is wrong (FILE:LINE: ...) and exit 1,\n"
     "or print the table it gives and exit 0",
     [](Parsing& parsing, const Values& values, std::string&) {
         parsing.options.checkProfile = values[0];
         return true;
     }},
    {"--serve", "", Takes::Nothing,
     "use Orbidesk in a browser: serve the front end on 127.0.0.1 and print\n"
     "its address (with this launch's access token)",
     [](Parsing& parsing, const Values&, std::string&) {
         parsing.options.serve = true;
         return true;
     }},
    {"--port", "N", Takes::Value, "the front end's port (default 0: any free port)",
     [](Parsing& parsing, const Values& values, std::string& error) {
         return parsing.portGiven = parsePort(values[0], parsing.options.port, error);
     }},
    {"--hidden", "", Takes::Nothing,
     "run as the one Orbidesk of the session without opening the browser\n"
     "(for starting at login)",
     [](Parsing& parsing, const Values&, std::string&) {
         // Also turns serving on, so "--hidden --port 8080" passes the later check for --port, and
         // --hidden together with --script is refused as --serve would be.
         parsing.options.sessionProgram = parsing.options.serve = parsing.options.hidden = true;
         return true;
     }},
    {"--open", "", Takes::Nothing,
     "open the page of the running Orbidesk in the browser, with an\n"
     "address good for one use",
     [](Parsing& parsing, const Values&, std::string&) {
         parsing.alone("--open");
         parsing.options.instanceRequest = LaunchOptions::InstanceRequest::Open;
         return true;
     }},
    {"--print-address", "", Takes::Nothing, "with --open: print that address instead of opening it",
     [](Parsing& parsing, const Values&, std::string&) {
         // Not marked as an errand: it only goes with --open, and parseLaunchOptions checks that
         // pair once both can have been read.
         parsing.options.printAddress = true;
         return true;
     }},
    {"--quit", "", Takes::Nothing,
     "end the running Orbidesk the orderly way (settings saved) and wait\n"
     "until it has ended",
     [](Parsing& parsing, const Values&, std::string&) {
         parsing.alone("--quit");
         parsing.options.instanceRequest = LaunchOptions::InstanceRequest::Quit;
         return true;
     }},
    {"--autostart", "on|off", Takes::Value,
     "start Orbidesk hidden at login (an entry in the autostart folder of\n"
     "$XDG_CONFIG_HOME), or no longer",
     [](Parsing& parsing, const Values& values, std::string& error) {
         parsing.alone("--autostart");
         // lookUp needs a plain bool to write to. The option itself stays empty until the word is
         // accepted, so an empty autostart means that --autostart was not given.
         bool on = false;
         if (!lookUp(switches, "--autostart", values[0], on, error))
             return false;
         parsing.options.autostart = on;
         return true;
     }},
    {"--setup-libreoffice", "[on|off]", Takes::OptionalValue,
     "let Orbidesk zoom and scroll LibreOffice Calc, Writer and Impress through\n"
     "automation: their user profile ($ORBIDESK_LIBREOFFICE_PROFILE, a folder\n"
     "or file:// URL as -env:UserInstallation takes it; else\n"
     "$XDG_CONFIG_HOME/libreoffice/4) accepts connections on a pipe private to\n"
     "this user from LibreOffice's next start; off takes that back",
     [](Parsing& parsing, const Values& values, std::string& error) {
         parsing.alone("--setup-libreoffice");
         // Given without a word, the option means on; lookUp replaces this only when a word is
         // there.
         bool on = true;
         if (!values.empty() && !lookUp(switches, "--setup-libreoffice", values[0], on, error))
             return false;
         parsing.options.setupLibreOffice = on;
         return true;
     }},
    {"--version", "", Takes::Nothing, "print the version",
     [](Parsing& parsing, const Values&, std::string&) {
         parsing.alone("--version");
         parsing.options.versionWanted = true;
         return true;
     }},
    {"--help", "", Takes::Nothing, "show this text",
     [](Parsing& parsing, const Values&, std::string&) {
         // Not an errand, so it may stand beside ordinary options, but their values and
         // combinations are still checked: "--help --port 80" ends in the error about --serve.
         parsing.options.helpWanted = true;
         return true;
     }},
};

// Wants the full name, without abbreviations, and returns a pointer into the static table, or null
// for an unknown name. "-h" is turned into the long name first and so needs no row of its own.
const OptionRow* rowNamed(std::string_view name)
{
    if (name == "-h")
        name = "--help";
    for (const OptionRow& row : optionRows)
        if (name == row.name)
            return &row;
    return nullptr;
}

// Reads the option at `index` with its values, moving `index` past them: "--port 8080" or
// "--port=8080".
bool readOption(const std::vector<std::string>& arguments, std::size_t& index, Parsing& parsing, std::string& error)
{
    // Moves on before anything is checked, so each call uses up at least one argument and the
    // caller's loop comes to an end.
    const std::string& argument = arguments[index++];
    // Only the first "=" splits, so "--driver=replay:a=b" gives the name "--driver" and the value
    // "replay:a=b". Without leading "--" nothing is split and the whole argument is the name.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const OptionRow* row = rowNamed(name);
    if (!row) {
        error = "unknown option \"" + argument + "\" (see --help)";
        return false;
    }
    Values values;
    if (equals != std::string::npos) {
        // The "=" form can carry just one value, which fits Value and OptionalValue; the message
        // says which of the other two cases it was.
        if (row->takes == Takes::Nothing || row->takes == Takes::TwoValues) {
            error =
                name + (row->takes == Takes::Nothing ? " takes no value" : " takes its values apart") + " (see --help)";
            return false;
        }
        values.push_back(argument.substr(equals + 1));
        // "--port=" is refused here. With OptionalValue too, an "=" promises a value, so
        // "--setup-libreoffice=" does not count as the bare option.
        if (values.front().empty()) {
            error = name + " needs a value (see --help)";
            return false;
        }
    } else if (row->takes == Takes::OptionalValue) {
        // "--setup-libreoffice off" takes the word, while in "--setup-libreoffice --help" the
        // second argument stays in place and is read as an option on the next call. The bound is
        // tested first because the option may be the last argument.
        if (index < arguments.size() && !arguments[index].starts_with("-"))
            values.push_back(arguments[index++]);
    } else {
        // Values are taken here even when they begin with "-", which "--axis-map -x,y,z,rx,ry,rz"
        // depends on. The loop stops at the end of the arguments, leaving fewer values than
        // wanted.
        const std::size_t wanted = row->takes == Takes::TwoValues ? 2 : row->takes == Takes::Value ? 1 : 0;
        for (std::size_t taken = 0; taken < wanted && index < arguments.size(); ++taken)
            values.push_back(arguments[index++]);
        // Too few values and empty ones are refused alike. An option without values wants 0 and
        // has none, and none_of holds for an empty list, so it passes.
        const bool complete =
            values.size() == wanted && std::none_of(values.begin(), values.end(), std::mem_fn(&std::string::empty));
        if (!complete) {
            error = name + (wanted == 2 ? " needs a device and a file" : " needs a value") + " (see --help)";
            return false;
        }
    }
    // Counted for every known option with acceptable values; the rule that errands are given alone
    // is checked against this number.
    ++parsing.optionsGiven;
    return row->apply(parsing, values, error);
}

// The usage's line for one option: its name and value in a column of their own, wrapped when longer.
void describe(const OptionRow& row, std::string& usage)
{
    constexpr std::size_t helpColumn = 21;
    std::string head = std::string("  ") + row.name + (*row.valueName ? std::string(" ") + row.valueName : "");
    // The strict comparison leaves at least one space before the help. "  --port N" has 10
    // characters and gets 11 spaces; "  --record-device PATH FILE" has 27, so its help starts on
    // the next line, below 21 spaces.
    head += head.size() < helpColumn ? std::string(helpColumn - head.size(), ' ') : "\n" + std::string(helpColumn, ' ');
    usage += head;
    // Copies the help line by line, ending each with a newline. The first line follows the head,
    // and each later one is indented by the column's width after the line before it is written.
    for (const char* line = row.help; *line;) {
        const char* end = std::strchr(line, '\n');
        usage.append(line, end ? end : line + std::strlen(line)).append("\n");
        // The last line has no newline after it, so there is no next start to compute from the
        // null `end`.
        if (!end)
            break;
        line = end + 1;
        usage.append(helpColumn, ' ');
    }
}

}  // namespace

// Reads all arguments, then checks the combinations; where several rules are broken, the first in
// the order below gives the message.
platform::Expected<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments)
{
    std::string error;
    Parsing parsing;
    // Refers into `parsing`, so what the rows write shows up here at once.
    LaunchOptions& options = parsing.options;
    // The loop has no step of its own: readOption moves the index past the option and its values.
    for (std::size_t index = 0; index < arguments.size();)
        if (!readOption(arguments, index, parsing, error))
            return platform::failure(error);
    // Tests the arguments and not the options, because any option, even one that repeats a
    // default, means something other than the plain start.
    if (arguments.empty())
        options.sessionProgram = options.serve = true;
    const std::optional<std::string>& errand = parsing.errand;
    // An errand may have one companion: "--open --print-address", in either order, counts two
    // options. "--open --open" also counts two but has no --print-address, so one is expected and
    // it is refused.
    const bool openAndPrint = errand == "--open" && options.printAddress;
    if (errand && parsing.optionsGiven != (openAndPrint ? 2u : 1u)) {
        return platform::failure(*errand + " is given alone" +
                                 (*errand == "--open" ? " (or with --print-address)" : ""));
    }
    // Reached without an errand, as for "--print-address" by itself; "--quit --print-address" has
    // already failed above for not being alone.
    if (options.printAddress && options.instanceRequest != LaunchOptions::InstanceRequest::Open) {
        return platform::failure("--print-address needs --open");
    }
    // Only a real device's driver has device axes to map; elsewhere the mapping would be ignored.
    if (parsing.axisMapGiven && !options.deviceDriver) {
        return platform::failure("--axis-map needs a real device's driver: --driver evdev, evdev:PATH or replay:FILE");
    }
    // `serve` is also set by --hidden, so the port may be given with either.
    if (parsing.portGiven && !options.serve) {
        return platform::failure("--port needs --serve");
    }
    if (options.serve && options.script) {
        return platform::failure("--serve and --script cannot be used together");
    }
    return options;
}

// The opening lines are written by hand and the options come from the table, so a new errand needs
// its form added here as well as a row.
std::string launchUsage()
{
    std::string usage = "Usage: orbidesk [options]\n"
                        "  or:  orbidesk --open [--print-address] | --quit | --autostart on|off | --version\n"
                        "  or:  orbidesk --setup-libreoffice [on|off]\n"
                        "Runs Orbidesk on the stand-in desktop with a substitute controller driver, or with a real\n"
                        "controller (see --driver).\n"
                        "Without options it runs as the one Orbidesk of this user's session, on the desktop the\n"
                        "session offers (as --desktop auto), and opens its page in the browser; started again, it\n"
                        "opens the running one's page instead.\n"
                        "\n";
    for (const OptionRow& row : optionRows)
        describe(row, usage);
    return usage;
}
