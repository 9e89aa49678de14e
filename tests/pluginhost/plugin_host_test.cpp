/*
 * Runs the real plug-in host in a fresh start directory: the tests put prebuilt libraries or odd
 * files into the "Plugins" folder, load them, and compare the handler names in the registry with
 * the libraries still loaded in the process. Files have to be in place before loadAll, and names
 * with prefixes such as "a_" and "b_" decide the order in which it takes them. The fixture
 * registers one built-in handler first, so that name heads the expected lists. Several tests also
 * check that the working directory is unchanged afterwards.
 */
#include "pluginhost/PluginHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "tests/pluginhost/StartDirectory.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

fs::path testPlugin(const std::string& name)
{
    return fs::path(TEST_PLUGIN_DIRECTORY) / (name + ".dll");
}

// Registers itself on construction, so it holds index 0 ahead of whatever the host loads later. It
// matches no window.
class BuiltInHandler : public CAppHandler {
public:
    explicit BuiltInHandler(AppRegistry& registry)
    {
        setName("Built-in Application");
        registry.registerHandler(this);
    }
    void initialize() override {}
    bool match(HWND) override { return false; }
};

class PluginHostTest : public testing::Test {
protected:
    void install(const std::string& testPluginName, const std::string& fileName)
    {
        startDirectory.install(testPlugin(testPluginName), fileName);
    }

    void installText(const std::string& fileName, const std::string& content)
    {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the host looks at the file.
        std::ofstream(startDirectory.plugins() / fileName) << content;
    }

    // Follows the registry's own iteration order, so a comparison with this list checks
    // registration order as well as membership.
    std::vector<std::string> registeredNames() const
    {
        std::vector<std::string> names;
        for (const CAppHandler* handler : registry)
            names.push_back(handler->getName());
        return names;
    }

    // Whether the library of that file is still loaded in the process.
    static bool isLoaded(const fs::path& path)
    {
        // RTLD_NOLOAD yields a handle only if the library is already in the process; it never
        // loads it as a side effect of asking.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr)
            return false;
        // A successful dlopen takes a reference of its own. Without giving it back, the library
        // would stay loaded after the host frees it, and later checks would report a leak.
        dlclose(handle);
        return true;
    }

    // Declaration order matters: the registry must exist before the built-in handler and the host,
    // which both take it in their initialisers. Destruction runs backwards, so the host goes while
    // the registry and the start directory still exist.
    StartDirectory startDirectory;
    AppRegistry registry;
    BuiltInHandler builtIn{registry};
    PluginHost host{registry};
};

using Names = std::vector<std::string>;

// Installs the files out of order to show that names decide. Upper-case "C" (67) sorts before
// lower-case "a" (97), so "C_LONG.DLL" comes first, then "a_empty.dll", then "b_recorder.dll". It
// also shows that the extension is accepted in upper case, while "readme.txt" is ignored.
TEST_F(PluginHostTest, LoadsEveryPluginLibraryBehindTheBuiltInsInFileNameOrder)
{
    install("recorder", "b_recorder.dll");
    install("empty", "a_empty.dll");
    install("long_name", "C_LONG.DLL");
    installText("readme.txt", "not a plug-in");

    host.loadAll();

    EXPECT_EQ(registeredNames(),
              (Names{"Built-in Application", "A name of sixty-three characters, which is the longest one ok!!",
                     "Empty Application", "Recorder Application"}));
    ASSERT_EQ(host.getPlugins().size(), 3u);
    // The built-in handler takes registry index 0, so plug-in 2 of the host is handler 3 of the
    // registry.
    EXPECT_EQ(host.getPlugins()[2].get(), registry.getHandler(3));
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

// Three kinds of failure surround one good library: text that the loader rejects, a real library
// lacking an export, and a directory with a library's name. "c_empty.dll" sorts after two of them
// and must still load.
TEST_F(PluginHostTest, SkipsFilesThatAreNoPluginAndGoesOnWithTheNextOnes)
{
    installText("a_garbage.dll", "this is text, not a library");
    install("no_match", "b_no_match.dll");
    install("empty", "c_empty.dll");
    fs::create_directory(startDirectory.plugins() / "d_folder.dll");

    host.loadAll();

    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "Empty Application"}));
    // The library without all five exports was freed again.
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "b_no_match.dll"));
    EXPECT_TRUE(isLoaded(startDirectory.plugins() / "c_empty.dll"));
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

// Before pipes were skipped, the loader waited on "a_pipe.dll" for a writer and start-up hung until
// the test's time ran out.
TEST_F(PluginHostTest, EntriesThatAreNoRegularFileAreSkippedWithoutWaiting)
{
    const fs::path plugins = startDirectory.plugins();
    ASSERT_EQ(mkfifo((plugins / "a_pipe.dll").c_str(), 0600), 0);
    // This link points to itself and the next one to a file that does not exist, so neither leads
    // to a regular file. "f_link_to_recorder.dll" does lead to one and is loaded, which shows that
    // links as such are not refused.
    fs::create_symlink("b_loop.dll", plugins / "b_loop.dll");
    fs::create_symlink("missing.dll", plugins / "c_dangling.dll");
    installText("d_empty_file.dll", "");
    install("empty", "e_empty.dll");
    fs::create_symlink(testPlugin("recorder"), plugins / "f_link_to_recorder.dll");

    host.loadAll();

    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "Empty Application", "Recorder Application"}));
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

// Covers two separate cases on one host: a plug-in folder that is empty, then one that is gone.
// Neither adds a handler or counts as an error.
TEST_F(PluginHostTest, WithoutAPluginDirectoryOrPluginsOnlyTheBuiltInsStay)
{
    host.loadAll();
    EXPECT_EQ(registeredNames(), Names{"Built-in Application"});

    // Removes the folder only because it is empty; fs::remove does not delete a directory with
    // content.
    fs::remove(startDirectory.plugins());
    host.loadAll();
    EXPECT_EQ(registeredNames(), Names{"Built-in Application"});
    EXPECT_TRUE(host.getPlugins().empty());
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

TEST_F(PluginHostTest, PluginFunctionsFollowNoActionWithTheRecordsValues)
{
    install("recorder", "recorder.dll");
    host.loadAll();
    ASSERT_EQ(host.getPlugins().size(), 1u);
    const CPluginApp& plugin = *host.getPlugins()[0];

    // Two functions come from the plug-in and one is the host's "No Action" at index 0, so the
    // plug-in's own numbering is shifted by one.
    ASSERT_EQ(plugin.functionCount(), 3u);
    const AppFunction& noAction = plugin.functions[0];
    EXPECT_STREQ(noAction.name, "No Action");
    EXPECT_EQ(noAction.threshold, 0u);
    EXPECT_EQ(noAction.rate.current, 0u);
    EXPECT_EQ(noAction.rate.reload, 0u);
    EXPECT_EQ(noAction.handler, nullptr);
    EXPECT_EQ(noAction.pluginHandler, nullptr);

    const AppFunction& first = plugin.functions[1];
    EXPECT_STREQ(first.name, "First Function");
    EXPECT_STREQ(first.text, "");
    EXPECT_EQ(first.threshold, 40u);
    // The counter starts at the reload value, so a rate of 10 has its full count ahead of it right
    // after loading.
    EXPECT_EQ(first.rate.current, 10u);
    EXPECT_EQ(first.rate.reload, 10u);
    // The two pointers have different roles: the handler is the host's shared trampoline, while
    // pluginHandler is the library's own entry, which differs from function to function.
    EXPECT_EQ(first.handler, &pluginTrampoline);
    EXPECT_NE(first.pluginHandler, nullptr);

    // A name filling its field is kept whole; a text of 255 characters keeps 254.
    const AppFunction& second = plugin.functions[2];
    EXPECT_EQ(std::string(second.name), std::string(63, 'n'));
    EXPECT_EQ(std::string(second.text), std::string(254, 't'));
    EXPECT_EQ(second.rate.reload, 0u);
    EXPECT_NE(second.pluginHandler, first.pluginHandler);
    // Loading assigns nothing: -1 marks an axis without a function, and it stays so until an
    // assignment is made.
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(plugin.axisMap[axis], -1);
}

// Index 0 stays valid even for a plug-in that offers nothing, because "No Action" is added
// regardless of what the library reports.
TEST_F(PluginHostTest, APluginWithoutFunctionsHasOnlyNoAction)
{
    install("empty", "empty.dll");
    host.loadAll();
    ASSERT_EQ(host.getPlugins().size(), 1u);
    ASSERT_EQ(host.getPlugins()[0]->functionCount(), 1u);
    EXPECT_STREQ(host.getPlugins()[0]->functions[0].name, "No Action");
}

// "twin_a.dll" is installed last but sorts first, so it becomes plug-in 0. Both register under the
// same name, and a lookup by that name returns the one registered earlier.
TEST_F(PluginHostTest, TwoPluginsOfOneNameAreBothRegisteredAndLookupsReachTheFirst)
{
    install("twin_second", "twin_b.dll");
    install("twin_first", "twin_a.dll");
    host.loadAll();

    ASSERT_EQ(host.getPlugins().size(), 2u);
    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "Twin Application", "Twin Application"}));
    EXPECT_EQ(registry.findHandlerByName("Twin Application"), host.getPlugins()[0].get());
    EXPECT_EQ(host.getPlugins()[0]->functionCount(), 3u);
}

// A null path, a missing file and a library without the needed export all give a null result and
// leave the registry as it was. The relative paths work because the start directory is the working
// directory.
TEST_F(PluginHostTest, LoadPluginRefusesWhatIsNoPluginAndFreesTheLibrary)
{
    EXPECT_EQ(host.loadPlugin(nullptr), nullptr);
    EXPECT_EQ(host.loadPlugin("Plugins/missing.dll"), nullptr);
    install("no_match", "no_match.dll");
    EXPECT_EQ(host.loadPlugin("Plugins/no_match.dll"), nullptr);
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "no_match.dll"));
    EXPECT_EQ(registeredNames(), Names{"Built-in Application"});
}

TEST_F(PluginHostTest, EachSkippedLibraryGetsOneLineNamingTheFileAndWhyAndTheOthersLoad)
{
    installText("a_garbage.dll", "this is text, not a library");
    install("no_match", "b_no_match.dll");
    install("next_contract", "c_next_contract.dll");
    install("this_contract", "d_this_contract.dll");
    install("empty", "e_empty.dll");
    std::ostringstream diagnostics;
    // Has to be set before loadAll, since the lines are written while the files are being loaded.
    host.setDiagnostics(diagnostics);

    host.loadAll();

    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "This Contract", "Empty Application"}));
    std::vector<std::string> lines;
    std::istringstream text(diagnostics.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // An assertion that stops the test, because the checks below index into the lines. Three of
    // the five files are skipped, and their lines come in file name order.
    ASSERT_EQ(lines.size(), 3u) << diagnostics.str();
    // The loader's own reason names the file it was given.
    EXPECT_TRUE(lines[0].starts_with("orbidesk: plug-in Plugins/a_garbage.dll skipped: ./a_garbage.dll: ")) << lines[0];
    // This reason and the next are the host's own words and are compared whole, whereas the
    // loader's message above is checked only up to the file name.
    EXPECT_EQ(lines[1], "orbidesk: plug-in Plugins/b_no_match.dll skipped: it does not export match");
    EXPECT_EQ(lines[2], "orbidesk: plug-in Plugins/c_next_contract.dll skipped: it was built for plug-in contract "
                        "version 2; this Orbidesk loads version 1");
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "c_next_contract.dll"));
}

// One of the two user folders does not exist; it is passed over and the other still loads. The
// recorder comes last because the user folders follow the "Plugins" folder.
TEST_F(PluginHostTest, TheUsersPluginFoldersLoadAfterThePluginDirectoryAndKeepTheirFiles)
{
    install("empty", "empty.dll");
    TemporaryDirectory userFolder;
    std::filesystem::copy_file(testPlugin("recorder"), userFolder / "mine.dll");
    host.setUserPluginFolders({userFolder.path(), userFolder / "missing"});

    host.loadAll();

    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "Empty Application", "Recorder Application"}));
    host.unloadAll();
    // Unloading releases the library but must leave the user's file on disk.
    EXPECT_TRUE(fs::exists(userFolder / "mine.dll"));
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

// dlsym searches the libraries a plug-in depends on as well: the "match" of this one's dependency must
// not stand in for the plug-in's own.
TEST_F(PluginHostTest, AnExportOfALibraryThePluginDependsOnIsNotThePlugins)
{
    // Establishes the premise first: a plain dlsym on this library does find "match", so a host
    // that merely tested for a non-null symbol would accept it.
    void* direct = dlopen(testPlugin("match_in_dependency").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(direct, nullptr) << dlerror();
    EXPECT_NE(dlsym(direct, "match"), nullptr) << "the dependency's export is within reach";
    // Drops the test's own reference before the host is asked to load its copy.
    dlclose(direct);

    install("match_in_dependency", "a_match_in_dependency.dll");
    install("empty", "b_empty.dll");
    host.loadAll();
    EXPECT_EQ(registeredNames(), (Names{"Built-in Application", "Empty Application"}));
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "a_match_in_dependency.dll"));
    ASSERT_EQ(host.getPlugins().size(), 1u);
    EXPECT_NE(host.getPlugins()[0]->library.symbol("match"), nullptr) << "a plug-in's own export is found";
}

// For a name without a slash dlopen searches the library path and not the working directory.
// Handing "empty.dll" to it unchanged would therefore pass over the copy placed here.
TEST_F(PluginHostTest, ABareFileNameIsTakenFromTheWorkingDirectoryNotTheLibraryPath)
{
    fs::copy_file(testPlugin("empty"), startDirectory.path() / "empty.dll");
    const CPluginApp* plugin = host.loadPlugin("empty.dll");
    ASSERT_NE(plugin, nullptr);
    EXPECT_STREQ(plugin->getName(), "Empty Application");
}

TEST_F(PluginHostTest, MatchAndInitializeReachThePlugin)
{
    install("recorder", "recorder.dll");
    host.loadAll();
    ASSERT_EQ(host.getPlugins().size(), 1u);
    CPluginApp& plugin = *host.getPlugins()[0];
    // These exports exist for the tests and are not part of the contract. The casts must agree
    // with the functions' real signatures, as the compiler cannot check a symbol looked up by
    // name.
    const auto acceptWindow = reinterpret_cast<void (*)(HWND)>(plugin.library.symbol("testAcceptWindow"));
    const auto initializeCalls = reinterpret_cast<int (*)()>(plugin.library.symbol("testInitializeCalls"));
    ASSERT_NE(acceptWindow, nullptr);
    ASSERT_NE(initializeCalls, nullptr);

    // The handle is just a number to compare, not a real window: after 42 is accepted, 42 matches
    // while null and 43 do not.
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(42));
    acceptWindow(window);
    EXPECT_TRUE(plugin.match(window));
    EXPECT_FALSE(plugin.match(nullptr));
    EXPECT_FALSE(plugin.match(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(43))));

    // Loading does not initialise the plug-in; the handler's initialize does.
    EXPECT_EQ(initializeCalls(), 0);
    plugin.initialize();
    EXPECT_EQ(initializeCalls(), 1);
}

// An object created without a library has no entries to call, so match answers false and
// initialize must return without doing anything.
TEST_F(PluginHostTest, AHandlerWithoutPluginEntriesMatchesNothing)
{
    CPluginApp bare;
    EXPECT_FALSE(bare.match(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(42))));
    bare.initialize();
}

TEST_F(PluginHostTest, UnloadAllFreesEveryLibraryAndTheWorkingDirectoryStays)
{
    install("recorder", "recorder.dll");
    install("empty", "empty.dll");
    host.loadAll();
    ASSERT_TRUE(isLoaded(startDirectory.plugins() / "recorder.dll"));

    host.unloadAll();

    EXPECT_TRUE(host.getPlugins().empty());
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "recorder.dll"));
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "empty.dll"));
    EXPECT_EQ(fs::current_path(), startDirectory.path());
}

// The fixture's own host loads nothing here, so the scoped host holds the only reference and its
// destructor alone must free the library.
TEST_F(PluginHostTest, DestroyingTheHostFreesWhatIsStillLoaded)
{
    install("empty", "empty.dll");
    {
        PluginHost scoped(registry);
        scoped.loadAll();
        ASSERT_TRUE(isLoaded(startDirectory.plugins() / "empty.dll"));
    }
    EXPECT_FALSE(isLoaded(startDirectory.plugins() / "empty.dll"));
}

}
