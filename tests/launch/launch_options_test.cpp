// The launcher's command line and the run directory it prepares.

#include "tests/support/AppTestSupport.h"

#include "launch/LaunchOptions.h"
#include "launch/RunDirectory.h"

#include <fstream>
#include <iterator>

namespace {

using Mode = desktop::SubstituteDriver::Mode;
using Outlook = LaunchOptions::OutlookBuild;
namespace fs = std::filesystem;

// The failure's message; empty when the command line was taken.
std::string errorOf(const platform::Expected<LaunchOptions>& options)
{
    // Reads error() only when there is one, so the tests can fetch the text before they assert
    // success and print it if the assertion fails.
    return options ? "" : options.error();
}

// Covers the defaults of an empty command line and what each option changes. When an option is
// repeated the last one counts: --outlook 97 followed by --outlook 2000 gives Outlook2000. --help
// does not discard what was read before it, so the driver in the last row is still Absent.
TEST(LaunchOptionsTest, AcceptedCommandLines)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<fs::path> runDirectory;
        Mode driver;
        Outlook outlook;
        bool help;
        // Has a default so that rows without a script can end after the help value.
        std::optional<std::string> script = std::nullopt;
    };
    const Case cases[] = {
        {{}, std::nullopt, Mode::Present, Outlook::Outlook2000, false},
        {{"--script", "demo.script", "--driver", "absent"},
         std::nullopt,
         Mode::Absent,
         Outlook::Outlook2000,
         false,
         "demo.script"},
        {{"--run-dir", "somewhere/else"}, fs::path("somewhere/else"), Mode::Present, Outlook::Outlook2000, false},
        {{"--driver", "absent"}, std::nullopt, Mode::Absent, Outlook::Outlook2000, false},
        {{"--driver", "rpc-failing", "--outlook", "97"}, std::nullopt, Mode::ServiceFailing, Outlook::Outlook97, false},
        {{"--outlook", "97", "--outlook", "2000", "--driver", "present"},
         std::nullopt,
         Mode::Present,
         Outlook::Outlook2000,
         false},
        {{"--driver", "absent", "--help"}, std::nullopt, Mode::Absent, Outlook::Outlook2000, true},
    };
    for (const Case& accepted : cases) {
        const auto options = parseLaunchOptions(accepted.arguments);
        const std::string error = errorOf(options);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->runDirectory, accepted.runDirectory);
        EXPECT_EQ(options->driver, accepted.driver);
        EXPECT_EQ(options->outlook, accepted.outlook);
        EXPECT_EQ(options->helpWanted, accepted.help);
        EXPECT_EQ(options->script, accepted.script);
        EXPECT_TRUE(error.empty());
    }
}

// Each name is parsed on its own and must give its kind. The refusal is compared as a whole text,
// unlike the other tests, so adding a desktop name or changing the order of the list means
// changing the expected message too.
TEST(LaunchOptionsTest, TheDesktopIsNamedOrChosenAutomatically)
{
    using Kind = LaunchOptions::DesktopKind;
    const std::pair<const char*, Kind> cases[] = {
        {"stand-in", Kind::StandIn}, {"x11", Kind::X11}, {"wayland", Kind::Wayland}, {"auto", Kind::Auto}};
    for (const auto& [name, kind] : cases) {
        const auto options = parseLaunchOptions({"--desktop", name});
        const std::string error = errorOf(options);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->desktop, kind) << name;
    }
    const auto refused = parseLaunchOptions({"--desktop", "mir"});
    EXPECT_FALSE(refused);
    const std::string error = errorOf(refused);
    EXPECT_EQ(error, "bad value \"mir\" for --desktop; expected one of: auto stand-in wayland x11");
}

// An empty value counts as a missing one, as the --run-dir row shows. The row with --outlook=97
// gets past its first option and fails at the second, which shows that the form with an equals
// sign is split into name and value. --record-device refuses that form because it takes two
// values.
TEST(LaunchOptionsTest, RejectedCommandLinesSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string errorMentions;
    };
    const Case cases[] = {
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"run"}, "unknown option \"run\""},
        {{"--driver"}, "--driver needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--run-dir", ""}, "--run-dir needs a value"},
        {{"--driver", "sleepy"}, "bad value \"sleepy\" for --driver"},
        {{"--outlook", "98"}, "bad value \"98\" for --outlook"},
        {{"--outlook=97", "--desktop=mars"}, "bad value \"mars\" for --desktop"},
        {{"--record-device=/dev/input/event3"}, "--record-device takes its values apart"},
        {{"-port"}, "unknown option \"-port\""},
    };
    for (const Case& rejected : cases) {
        const auto refused = parseLaunchOptions(rejected.arguments);
        EXPECT_FALSE(refused) << rejected.errorMentions;
        const std::string error = errorOf(refused);
        // Looks for a part of the message, so the wording around it may change without breaking a
        // row.
        EXPECT_NE(error.find(rejected.errorMentions), std::string::npos) << error;
    }
}

// An empty command line already serves, yet --port without --serve is refused. The number must
// fill the whole value: "80x" and " 80" fail, 65535 is the highest port taken and 65536 is
// refused. In the --run-dir row the word --port is consumed as the folder's name, so no port is
// set and it stays 0.
TEST(LaunchOptionsTest, ServingTheFrontEndOnAPort)
{
    struct Case {
        std::vector<std::string> arguments;
        // Not looked at in rows that expect an error, nor is the port; they are filled in there
        // just to reach errorMentions.
        bool serve;
        int port;
        std::string errorMentions;  // empty: accepted
    };
    const Case cases[] = {
        {{}, true, 0, ""},
        {{"--serve"}, true, 0, ""},
        {{"--serve", "--port", "8080"}, true, 8080, ""},
        {{"--port", "0", "--serve"}, true, 0, ""},
        {{"--serve", "--port", "65535"}, true, 65535, ""},
        {{"--port", "8080"}, false, 0, "--port needs --serve"},
        {{"--serve", "--port", "65536"}, false, 0, "bad value \"65536\" for --port"},
        {{"--serve", "--port", "-1"}, false, 0, "bad value \"-1\" for --port"},
        {{"--serve", "--port", "80x"}, false, 0, "bad value \"80x\" for --port"},
        {{"--serve", "--port", " 80"}, false, 0, "bad value \" 80\" for --port"},
        {{"--serve", "--port=8080"}, true, 8080, ""},
        {{"--port=", "--serve"}, false, 0, "--port needs a value"},
        {{"--serve=yes"}, false, 0, "--serve takes no value"},
        {{"--serve", "--port"}, false, 0, "--port needs a value"},
        {{"--run-dir", "--port", "--serve"}, true, 0, ""},
        {{"--serve", "--script", "demo.script"}, false, 0, "--serve and --script cannot be used together"},
    };
    for (const Case& c : cases) {
        const auto options = parseLaunchOptions(c.arguments);
        const std::string error = errorOf(options);
        if (!c.errorMentions.empty()) {
            EXPECT_FALSE(options) << c.errorMentions;
            EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
            // A refused command line holds no options, so the checks below must not be reached.
            continue;
        }
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->serve, c.serve);
        EXPECT_EQ(options->port, c.port);
    }
}

// Tells the plain start, with or without --hidden, from the commands that are given alone.
// --hidden serves without being told to: it accepts --port with no --serve, and together with
// --script it gets the message about --serve.
TEST(LaunchOptionsTest, TheInstalledProgramsWays)
{
    using Request = LaunchOptions::InstanceRequest;
    // The order of the members matters: the first rows fill them by position, so a member inserted
    // in the middle would shift their values. Later rows name the members they set and leave the
    // rest at these defaults.
    struct Case {
        std::vector<std::string> arguments;
        // True for the rows with no arguments or with --hidden; an explicit --serve leaves it
        // false.
        bool sessionProgram = false;
        bool hidden = false;
        Request request = Request::None;
        bool printAddress = false;
        // Three states: nullopt when the option is not given, true for on and false for off.
        std::optional<bool> autostart = std::nullopt;
        bool version = false;
        std::string errorMentions = "";  // empty: accepted
        // Three states like autostart, but here the option may stand without a value, which means
        // on. --autostart without one is an error.
        std::optional<bool> setupLibreOffice = std::nullopt;
    };
    const Case cases[] = {
        {{}, true},
        {{"--hidden"}, true, true},
        {{"--hidden", "--port", "8080", "--desktop", "stand-in"}, true, true},
        {{"--serve"}, false},
        {{"--open"}, false, false, Request::Open},
        {{"--print-address", "--open"}, false, false, Request::Open, true},
        {{"--quit"}, false, false, Request::Quit},
        {{"--autostart", "on"}, false, false, Request::None, false, true},
        {{"--autostart", "off"}, false, false, Request::None, false, false},
        {{"--version"}, false, false, Request::None, false, std::nullopt, true},
        {.arguments = {"--setup-libreoffice"}, .setupLibreOffice = true},
        {.arguments = {"--setup-libreoffice", "on"}, .setupLibreOffice = true},
        {.arguments = {"--setup-libreoffice", "off"}, .setupLibreOffice = false},
        {.arguments = {"--setup-libreoffice", "off", "--serve"}, .errorMentions = "--setup-libreoffice is given alone"},
        {.arguments = {"--desktop", "x11", "--setup-libreoffice"},
         .errorMentions = "--setup-libreoffice is given alone"},
        {.arguments = {"--setup-libreoffice", "maybe"}, .errorMentions = "bad value \"maybe\" for --setup-libreoffice"},
        {.arguments = {"--autostart", "maybe"}, .errorMentions = "bad value \"maybe\" for --autostart"},
        {.arguments = {"--autostart"}, .errorMentions = "--autostart needs a value"},
        {.arguments = {"--open", "--quit"}, .errorMentions = "--open is given alone (or with --print-address)"},
        {.arguments = {"--quit", "--run-dir", "x"}, .errorMentions = "--quit is given alone"},
        {.arguments = {"--version", "--serve"}, .errorMentions = "--version is given alone"},
        {.arguments = {"--print-address"}, .errorMentions = "--print-address needs --open"},
        {.arguments = {"--quit", "--print-address"}, .errorMentions = "--quit is given alone"},
        {.arguments = {"--hidden", "--script", "x"}, .errorMentions = "--serve and --script cannot be used together"},
    };
    for (const Case& each : cases) {
        const auto options = parseLaunchOptions(each.arguments);
        const std::string error = errorOf(options);
        // Printed with each check, since a failure inside the loop would not otherwise tell which
        // row it belongs to.
        const std::string line = ::testing::PrintToString(each.arguments);
        if (!each.errorMentions.empty()) {
            EXPECT_FALSE(options) << line;
            EXPECT_NE(error.find(each.errorMentions), std::string::npos) << line << ": " << error;
            continue;
        }
        ASSERT_TRUE(options) << line << ": " << error;
        EXPECT_EQ(options->sessionProgram, each.sessionProgram) << line;
        // Checked in this direction only: the session program must serve, but a row that is not
        // the session program may serve too, as --serve does.
        if (each.sessionProgram) {
            EXPECT_TRUE(options->serve) << line;
        }
        EXPECT_EQ(options->hidden, each.hidden) << line;
        EXPECT_EQ(options->instanceRequest, each.request) << line;
        EXPECT_EQ(options->printAddress, each.printAddress) << line;
        EXPECT_EQ(options->autostart, each.autostart) << line;
        EXPECT_EQ(options->versionWanted, each.version) << line;
        EXPECT_EQ(options->setupLibreOffice, each.setupLibreOffice) << line;
    }
}

// The list is kept by hand, so a new option is not covered until it is added here. It also holds
// some values, the two driver forms that take a path or file, and an environment variable.
TEST(LaunchOptionsTest, UsageNamesEveryOption)
{
    for (const char* option : {"--run-dir",
                               "--driver",
                               "--outlook",
                               "--script",
                               "--help",
                               "rpc-failing",
                               "97",
                               "--serve",
                               "--port",
                               "evdev:PATH",
                               "replay:FILE",
                               "--axis-map",
                               "--record-device",
                               "--hidden",
                               "--open",
                               "--print-address",
                               "--quit",
                               "--autostart",
                               "--version",
                               "--setup-libreoffice",
                               "ORBIDESK_LIBREOFFICE_PROFILE"})
        EXPECT_NE(launchUsage().find(option), std::string::npos) << option;
}

// Builds small plug-in folders and reads the results back. The files hold short texts instead of
// real libraries, so a test can tell from the content which one was copied.
class RunDirectoryTest : public apptest::TemporaryRunDirectoryTest {
protected:
    void write(const fs::path& file, const std::string& text)
    {
        // Makes the folders above the file first, because ofstream creates a file but no folders.
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the next step reads or copies it. An existing file is replaced.
        std::ofstream(file) << text;
    }

    static std::string read(const fs::path& file)
    {
        // A file that cannot be opened reads as empty text, so a missing file shows up as a
        // mismatch with the expected content.
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A build's plug-in folder: two plug-ins, a file that is none, and both outlook builds.
    fs::path pluginBuild()
    {
        const fs::path build = runDirectory / "build-plugins";
        write(build / "PsNudge.dll", "ps");
        write(build / "WebNudge.dll", "web");
        write(build / "notes.txt", "not a plug-in");
        // Left by an older build: not on the list.
        write(build / "Moved.dll", "stale");
        // This list, not the folder's content, decides which plug-ins are copied. The outlook
        // libraries are not on it; they share one file name in two folders, and the argument of
        // prepareRunDirectory picks between them.
        write(build / builtPluginListName, "PsNudge.dll\nWebNudge.dll\n");
        write(build / "outlook97" / "outlook.dll", "outlook 97");
        write(build / "outlook2000" / "outlook.dll", "outlook 2000");
        return build;
    }
};

// Prepares the same target twice, first from nothing and then over what the first launch and the
// user left there.
TEST_F(RunDirectoryTest, FillsPluginsWithTheBuildAndTheChosenOutlookAndMakesSettings)
{
    const fs::path build = pluginBuild();
    const fs::path target = runDirectory / "new" / "run";
    const auto prepared = prepareRunDirectory(target, build, Outlook::Outlook97);
    ASSERT_TRUE(prepared) << prepared.error();
    EXPECT_TRUE(fs::is_directory(target / "Settings"));
    // The paths are relative to the test's run directory. The full comparison also proves what is
    // absent: notes.txt and Moved.dll were in the build folder but must not arrive.
    EXPECT_EQ(filesBelow("new/run/Plugins"),
              (std::vector<std::string>{"new/run/Plugins/PsNudge.dll", "new/run/Plugins/WebNudge.dll",
                                        "new/run/Plugins/outlook.dll"}));
    EXPECT_EQ(read(target / "Plugins" / "outlook.dll"), "outlook 97");

    // A second launch switches the outlook build, drops libraries the build no longer has (named in any
    // case, as the program loads them in any case) and keeps the user's settings and other files.
    for (const char* stale : {"Removed.dll", "STALE.DLL", "Mixed.Dll"})
        write(target / "Plugins" / stale, "old");
    // Not a library, so the clean-up that removes the stale .dll files must leave it alone.
    write(target / "Plugins" / "readme.txt", "kept");
    write(target / "Settings" / "someone" / "appsettings.pdk", "kept");
    const auto preparedAgain = prepareRunDirectory(target, build, Outlook::Outlook2000);
    ASSERT_TRUE(preparedAgain) << preparedAgain.error();
    EXPECT_EQ(filesBelow("new/run/Plugins"),
              (std::vector<std::string>{"new/run/Plugins/PsNudge.dll", "new/run/Plugins/WebNudge.dll",
                                        "new/run/Plugins/outlook.dll", "new/run/Plugins/readme.txt"}));
    // Same file name as after the first launch, so only the content shows that the library was
    // replaced.
    EXPECT_EQ(read(target / "Plugins" / "outlook.dll"), "outlook 2000");
    EXPECT_EQ(read(target / "Settings" / "someone" / "appsettings.pdk"), "kept");
}

TEST_F(RunDirectoryTest, FailsWithAReasonWhenTheFoldersCannotBeMadeOrRead)
{
    // A complete build, so the first failure below can come only from the target.
    const fs::path build = pluginBuild();
    write(runDirectory / "a-file", "in the way");
    const auto blocked = prepareRunDirectory(runDirectory / "a-file", build, Outlook::Outlook2000);
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().find("cannot make"), std::string::npos) << blocked.error();

    // Here the target can be made, but the build folder does not exist, so its list of plug-ins
    // cannot be read.
    const auto unbuilt = prepareRunDirectory(runDirectory / "run", runDirectory / "no-build", Outlook::Outlook2000);
    ASSERT_FALSE(unbuilt);
    EXPECT_NE(unbuilt.error().find("cannot read"), std::string::npos) << unbuilt.error();

    // A listed library the build folder lacks.
    write(build / builtPluginListName, "PsNudge.dll\nGone.dll\n");
    // The list was just replaced by one that names Gone.dll, which the build folder never had, so
    // copying fails although PsNudge.dll is there.
    const auto lacking = prepareRunDirectory(runDirectory / "run", build, Outlook::Outlook2000);
    ASSERT_FALSE(lacking);
    EXPECT_NE(lacking.error().find("cannot copy"), std::string::npos) << lacking.error();
}

// Choosing a real device or a replay sets the substitute driver to Absent. The last --driver
// counts for both: evdev followed by present leaves no device driver and gives Present. --axis-map
// may come before or after the driver it belongs to.
TEST(LaunchOptionsTest, DriversForARealControllerTakeTheSubstituteDriversPlace)
{
    using Kind = DeviceDriverChoice::Kind;
    struct Case {
        std::vector<std::string> arguments;
        // Nullopt when no device driver is expected; the path is then not compared.
        std::optional<Kind> kind;
        std::optional<std::string> path;
        Mode substitute;
        // The mapping when --axis-map is not given: each axis stands for itself.
        std::string mapping = "x,y,z,rx,ry,rz";
    };
    const Case cases[] = {
        {{"--driver", "evdev"}, Kind::Evdev, std::nullopt, Mode::Absent},
        {{"--driver", "evdev:/dev/input/by-id/cap"}, Kind::Evdev, "/dev/input/by-id/cap", Mode::Absent},
        {{"--driver", "replay:bug.evemu", "--axis-map", "x,-z,y,rx,ry,-rz"},
         Kind::Replay,
         "bug.evemu",
         Mode::Absent,
         "x,-z,y,rx,ry,-rz"},
        {{"--driver", "evdev", "--driver", "present"}, std::nullopt, std::nullopt, Mode::Present},
        {{"--axis-map", "-x,y,z,rx,ry,rz", "--driver", "evdev:/dev/input/event5"},
         Kind::Evdev,
         "/dev/input/event5",
         Mode::Absent,
         "-x,y,z,rx,ry,rz"},
    };
    for (const Case& accepted : cases) {
        const auto options = parseLaunchOptions(accepted.arguments);
        const std::string error = errorOf(options);
        ASSERT_TRUE(options) << error;
        // Compares presence first, so that a driver that is missing or unexpected fails here and
        // is not passed over by the condition below.
        EXPECT_EQ(options->deviceDriver.has_value(), accepted.kind.has_value());
        if (options->deviceDriver) {
            EXPECT_EQ(options->deviceDriver->kind, accepted.kind);
            EXPECT_EQ(options->deviceDriver->path, accepted.path);
        }
        EXPECT_EQ(options->driver, accepted.substitute);
        // The mapping is written back as text and must match what was typed, signs and order
        // included.
        EXPECT_EQ(options->axisMapping.text(), accepted.mapping);
        EXPECT_FALSE(options->recording);
    }
}

// --record-device takes the two arguments after it, first the device and then the file to write.
TEST(LaunchOptionsTest, RecordingADeviceAndTheWrongWaysToAskForADriver)
{
    const auto recording = parseLaunchOptions({"--record-device", "/dev/input/event3", "cap.evemu"});
    const std::string error = errorOf(recording);
    ASSERT_TRUE(recording) << error;
    // Stops the test here when no recording was stored, as the next lines read through the
    // optional.
    ASSERT_TRUE(recording->recording);
    EXPECT_EQ(recording->recording->devicePath, "/dev/input/event3");
    EXPECT_EQ(recording->recording->recordingPath, "cap.evemu");

    struct Case {
        std::vector<std::string> arguments;
        std::string errorMentions;
    };
    // Whether --axis-map fits is judged by the driver left at the end of the line: evdev replaced
    // by absent is refused, and recording a device does not count as having its driver. A
    // malformed mapping is reported first: "x,y,z" has no driver either, but the message is about
    // the six axes. Without its colon, evdev/dev/input/event0 is just an unknown driver name.
    const Case cases[] = {
        {{"--driver", "evdev:"}, "--driver evdev: needs a device after the colon"},
        {{"--driver", "replay:"}, "--driver replay: needs a file after the colon"},
        {{"--driver", "evdev/dev/input/event0"}, "bad value \"evdev/dev/input/event0\" for --driver"},
        {{"--axis-map", "x,y,z"}, "bad value for --axis-map: six axes needed"},
        {{"--axis-map"}, "--axis-map needs a value"},
        {{"--axis-map", "x,-y,z,rx,ry,rz"}, "--axis-map needs a real device's driver"},
        {{"--driver", "evdev", "--axis-map", "x,-y,z,rx,ry,rz", "--driver", "absent"},
         "--axis-map needs a real device's driver"},
        {{"--record-device", "/dev/input/event3", "cap.evemu", "--axis-map", "x,-y,z,rx,ry,rz"},
         "--axis-map needs a real device's driver"},
        {{"--record-device", "/dev/input/event3"}, "--record-device needs a device and a file"},
        {{"--record-device", "", "cap.evemu"}, "--record-device needs a device and a file"},
    };
    for (const Case& rejected : cases) {
        const auto refused = parseLaunchOptions(rejected.arguments);
        EXPECT_FALSE(refused) << rejected.errorMentions;
        const std::string error = errorOf(refused);
        EXPECT_NE(error.find(rejected.errorMentions), std::string::npos) << error;
    }
}

}  // namespace
