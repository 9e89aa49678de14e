// The program as a person installs it: installed into a temporary prefix below a DESTDIR, and packaged
// as a .deb and unpacked anywhere. Each copy is run from where it lies with a fresh home folder: the
// first start fills the per-user run directory, the settings land there, the build tree is untouched.

#include "tests/launch/TestBrowser.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

namespace fs = std::filesystem;

// The build tree, given by the build system as a macro. Packages and installations are made from
// it, and its run folder is watched for changes.
const fs::path build = ORBIDESK_BINARY_DIR;

// The files an installation has, relative to its prefix.
const char* const installedFiles[] = {
    "bin/orbidesk",
    "lib/orbidesk/plugins/PsNudge.dll",
    "lib/orbidesk/plugins/outlook97/outlook.dll",
    "lib/orbidesk/plugins/outlook2000/outlook.dll",
    "lib/orbidesk/plugins/plugins.list",
    "share/orbidesk/profiles/DocumentViewers.profile",
    "share/orbidesk/profiles/feh.profile",
    "share/orbidesk/profiles/pcmanfm.profile",
    "share/orbidesk/web/index.html",
    "share/orbidesk/web/main.js",
    "share/applications/orbidesk.desktop",
    "share/icons/hicolor/16x16/apps/orbidesk.png",
    "share/icons/hicolor/48x48/apps/orbidesk.png",
    "share/icons/hicolor/256x256/apps/orbidesk.png",
    "share/man/man1/orbidesk.1",
    "lib/udev/rules.d/60-orbidesk.rules",
    "lib/udev/orbidesk-six-axis-probe",
    "lib/systemd/user/orbidesk.service",
};

// Reads the version from the project's own CMake file, so the tests need no edit for a release. 25
// is the length of the text searched for, including its last space. The number runs up to the next
// space, so "VERSION 1.2.3 LANGUAGES" gives 1.2.3, and a space has to follow it there.
std::string version()
{
    std::string text = readBytes(fs::path(ORBIDESK_SOURCE_DIR) / "CMakeLists.txt");
    const auto start = text.find("project(Orbidesk VERSION ") + 25;
    return text.substr(start, text.find(' ', start) - start);
}

// A snapshot of the build's run folder: every file with its time, to see that nothing there changed.
std::vector<std::pair<std::string, fs::file_time_type>> buildRunFolder()
{
    std::vector<std::pair<std::string, fs::file_time_type>> files;
    std::error_code failure;
    // The error code keeps a run folder that does not exist from throwing: the list is then empty,
    // before and after alike, and the comparison still holds.
    for (fs::recursive_directory_iterator it(build / "run", failure), end; !failure && it != end; it.increment(failure))
        files.emplace_back(it->path().string(), it->last_write_time());
    // Directory iteration promises no order, so the entries are sorted to make two snapshots
    // comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the launcher at `prefix` as a user whose home is fresh: --version, --help against the man page,
// and a first start with a script.
void runAsAFreshUser(const fs::path& prefix, const fs::path& folder)
{
    const std::string launcher = (prefix / "bin" / "orbidesk").string();
    // The folder is not created here. The first start has to make it along with everything below
    // it.
    const fs::path home = folder / "home";
    // With no XDG_DATA_HOME the program falls back to .local/share below HOME, which is where the
    // run directory is looked for further down. The display variables get no value either, so the
    // run does not depend on the desktop of whoever starts the tests.
    const childprocess::Environment user = {{"HOME", home.string()},
                                            {"XDG_DATA_HOME", std::nullopt},
                                            {"XDG_CONFIG_HOME", std::nullopt},
                                            {"DISPLAY", std::nullopt},
                                            {"WAYLAND_DISPLAY", std::nullopt}};

    const auto shown = childprocess::run({launcher, "--version"}, user, folder);
    EXPECT_EQ(shown.exitCode, 0) << shown.errors;
    EXPECT_EQ(shown.output, "orbidesk " + version() + "\n");
    const auto help = childprocess::run({launcher, "--help"}, user, folder);
    const std::string manPage = readBytes(prefix / "share" / "man" / "man1" / "orbidesk.1");
    EXPECT_NE(manPage.find("orbidesk \\- drive ordinary desktop applications"), std::string::npos);
    // A manual page writes a literal hyphen as \-, so the options are searched for in that
    // spelling and not as a person types them.
    for (const char* option : {"\\-\\-hidden", "\\-\\-open", "\\-\\-quit", "\\-\\-autostart", "\\-\\-version"}) {
        EXPECT_NE(manPage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.output.find("--autostart on|off"), std::string::npos);

    // Taken directly before the first real start and compared after it, so whatever the start
    // writes into the build tree is noticed.
    const auto before = buildRunFolder();
    writeBytes(folder / "first.script", "start excel\nshow\n");
    const auto started = childprocess::run({launcher, "--script", (folder / "first.script").string()}, user, folder);
    EXPECT_EQ(started.exitCode, 0) << started.output << started.errors;
    EXPECT_NE(started.output.find("exit 0"), std::string::npos) << started.output;

    // Everything expected below was put here by the start above. The installation has two
    // outlook.dll files in folders of their own, while the run directory has one directly in
    // Plugins.
    const fs::path runDirectory = home / ".local" / "share" / "orbidesk";
    EXPECT_TRUE(fs::exists(runDirectory / "Plugins" / "PsNudge.dll"));
    EXPECT_TRUE(fs::exists(runDirectory / "Plugins" / "outlook.dll"));
    EXPECT_TRUE(fs::exists(runDirectory / "factory.pdk"));
    std::vector<fs::path> settings;
    // The name of the folder below Settings is left open, so the search goes through all levels. A
    // missing Settings folder makes the iterator throw, which fails the test as well.
    for (const auto& entry : fs::recursive_directory_iterator(runDirectory / "Settings"))
        if (entry.path().filename() == "appsettings.pdk")
            settings.push_back(entry.path());
    EXPECT_EQ(settings.size(), 1u) << "the settings land in the user's run directory";
    EXPECT_EQ(buildRunFolder(), before) << "the build's run folder was touched";

    // The shipped profiles each read cleanly where they were installed, and a launch finds them there.
    for (const auto& entry : fs::directory_iterator(prefix / "share" / "orbidesk" / "profiles")) {
        const auto checked = childprocess::run({launcher, "--check-profile", entry.path().string()}, user, folder);
        EXPECT_EQ(checked.exitCode, 0) << entry.path() << checked.output << checked.errors;
    }
    // This is the second start in the same home, so it also runs with a run directory that is
    // already filled.
    const auto withProfiles =
        childprocess::run({launcher, "--profiles", "--script", (folder / "first.script").string()}, user, folder);
    EXPECT_EQ(withProfiles.exitCode, 0) << withProfiles.errors;
    EXPECT_NE(withProfiles.output.find("\"Document Viewers\""), std::string::npos) << withProfiles.output;
}

TEST(InstalledProgram, RunsFromATemporaryPrefixBelowADestdirWithAFreshHome)
{
    TemporaryDirectory folder;
    const fs::path stage = folder.path() / "stage";
    // The place the installed files are told they will live in. They are really written below
    // `stage`, as a packager does it.
    const fs::path prefix = "/opt/orbidesk-test";
    const auto installed = childprocess::run({"cmake", "--install", build.string(), "--prefix", prefix.string()},
                                             {{"DESTDIR", stage.string()}}, folder.path());
    ASSERT_EQ(installed.exitCode, 0) << installed.output << installed.errors;
    // The leading slash has to go first: joining a path with an absolute one discards the left
    // side, and `root` would be /opt/orbidesk-test itself.
    const fs::path root = stage / prefix.relative_path();
    for (const char* file : installedFiles)
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    EXPECT_FALSE(fs::exists(prefix)) << "DESTDIR was not honoured";
    // The unit must name the final prefix. The staging folder in this line would make the service
    // useless once the files are moved to their place.
    EXPECT_NE(readBytes(root / "lib/systemd/user/orbidesk.service")
                  .find("\nExecStart=/opt/orbidesk-test/bin/orbidesk --hidden\n"),
              std::string::npos);
    // The menu entry names the program without a folder, so it is found through PATH and does not
    // depend on the prefix.
    const std::string entry = readBytes(root / "share/applications/orbidesk.desktop");
    EXPECT_NE(entry.find("\nExec=orbidesk\n"), std::string::npos) << entry;
    EXPECT_NE(readBytes(root / "lib/udev/rules.d/60-orbidesk.rules").find("TAG+=\"uaccess\""), std::string::npos);

    // The program runs from the staging folder, although it was installed for /opt/orbidesk-test.
    // It therefore has to find its files from its own location and not from the configured prefix.
    runAsAFreshUser(root, folder.path());
}

// What a person does: runs `orbidesk`. The page opens in the browser, and the program runs in the
// person's data folder until asked to end.
TEST(InstalledProgram, APlainStartOpensThePageAndRunsInTheUsersFolderUntilQuit)
{
    TemporaryDirectory folder;
    const fs::path prefix = folder.path() / "prefix";
    const auto installed =
        childprocess::run({"cmake", "--install", build.string(), "--prefix", prefix.string()}, {}, folder.path());
    ASSERT_EQ(installed.exitCode, 0) << installed.output << installed.errors;
    const fs::path runtime = folder.path() / "runtime";
    fs::create_directory(runtime);
    // The XDG base directory rules demand a runtime directory that only its owner can enter, and
    // `create_directory` alone would leave that to the umask.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const TestBrowser browser(folder.path());
    const childprocess::Environment user = {{"HOME", (folder.path() / "home").string()},
                                            {"XDG_DATA_HOME", (folder.path() / "data").string()},
                                            {"XDG_RUNTIME_DIR", runtime.string()},
                                            {"PATH", browser.path()},
                                            {"DISPLAY", std::nullopt},
                                            {"WAYLAND_DISPLAY", std::nullopt},
                                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
    const std::string launcher = (prefix / "bin" / "orbidesk").string();
    childprocess::ChildProcess program({launcher}, user, folder.path() / "program.out", folder.path() / "program.err");
    // The program runs beside the test, so the address is known only once the browser has been
    // called. The checks after this line rely on it.
    ASSERT_TRUE(program.waitUntil([&] { return !browser.opened().empty(); })) << program.errors();
    EXPECT_NE(program.output().find("Orbidesk front end: " + browser.opened() + "\n"), std::string::npos);
    EXPECT_TRUE(TestBrowser::trade(browser.opened()));

    // A second launcher with the same environment asks the first one to end. The shared
    // environment matters, as it is what makes both belong to the same user and folders.
    const auto quit = childprocess::run({launcher, "--quit"}, user, folder.path());
    EXPECT_EQ(quit.exitCode, 0) << quit.errors;
    const auto ended = program.finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    // XDG_DATA_HOME is set in this test, so the settings belong below it and not below HOME as in
    // the fresh-user runs.
    EXPECT_NE(ended.output.find("settings saved to " + (folder.path() / "data" / "orbidesk" / "Settings").string()),
              std::string::npos)
        << ended.output;
}

TEST(InstalledProgram, ThePackageListsItsFilesAndRunsUnpackedAnywhere)
{
    TemporaryDirectory folder;
    // With -B the package is made in the temporary folder and not in the build tree.
    const auto packed = childprocess::run(
        {"cpack", "--config", (build / "CPackConfig.cmake").string(), "-B", (folder.path() / "package").string()}, {},
        folder.path());
    ASSERT_EQ(packed.exitCode, 0) << packed.output << packed.errors;
    std::optional<fs::path> debian;
    // The file name contains the version and the architecture, so the package is found by its
    // extension.
    for (const auto& entry : fs::directory_iterator(folder.path() / "package"))
        if (entry.path().extension() == ".deb")
            debian = entry.path();
    ASSERT_TRUE(debian) << packed.output;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the package and version.
    EXPECT_EQ(debian->filename().string().rfind("orbidesk_" + version() + "_", 0), 0u) << *debian;

    const auto contents = childprocess::run({"dpkg-deb", "--contents", debian->string()}, {}, folder.path());
    ASSERT_EQ(contents.exitCode, 0) << contents.errors;
    for (const char* file : installedFiles)
        EXPECT_NE(contents.output.find(" ./usr/" + std::string(file) + "\n"), std::string::npos) << file;
    const auto fields = childprocess::run({"dpkg-deb", "--field", debian->string(), "Depends"}, {}, folder.path());
    EXPECT_NE(fields.output.find("libc6"), std::string::npos) << "no library dependencies: " << fields.output;

    const fs::path unpacked = folder.path() / "unpacked";
    // Unpacks the files without installing the package, so neither root rights nor the
    // dependencies are needed and the system's package database stays as it is.
    ASSERT_EQ(childprocess::run({"dpkg", "-x", debian->string(), unpacked.string()}, {}, folder.path()).exitCode, 0);
    // The package places its files below /usr, so that folder inside the unpacked tree is the
    // prefix here.
    runAsAFreshUser(unpacked / "usr", folder.path());
}

}  // namespace
