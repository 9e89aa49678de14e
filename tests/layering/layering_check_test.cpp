// The layering checks on small trees, so that a fault the repository does not have yet is still caught.

#include "LayerRules.h"
#include "LayeringCheck.h"
#include "TargetGraph.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Faults = std::vector<std::string>;

// A tree with the repository's top-level folders, empty until a test writes files into it.
class SmallTree : public ::testing::Test {
protected:
    SmallTree()
    {
        for (const char* folder : {"platform", "core", "device", "settings", "pluginhost", "handlers", "ui", "app",
                                   "plugins", "desktop", "web", "launch", "tests", "fuzz"})
            fs::create_directory(tree / folder);
    }

    // Creates the missing parent folders first, so a test can name a nested path such as
    // plugins/mail/Mail.cpp directly.
    void write(const std::string& file, const std::string& text) const
    {
        fs::create_directories((tree / file).parent_path());
        writeBytes(tree / file, text);
    }

    // A library made by <folder>/CMakeLists.txt from the given sources, linking `links`.
    layering::Target library(const std::string& folder, std::vector<std::string> sources,
                             std::vector<std::string> links) const
    {
        // The folder doubles as the target's name. A test that needs another name or type changes
        // the returned value, as the mail plugin does below.
        layering::Target target{folder, "STATIC_LIBRARY", tree / folder, {}, std::move(links)};
        for (const std::string& source : sources)
            target.sources.push_back(tree / source);
        return target;
    }

    // Googletest builds a new fixture for each test, so tests do not see each other's files. Cases
    // looped over inside one test do share the tree.
    TemporaryDirectory tree;
};

// Each case puts a single one-line file into the tree and expects either one fault or none.
TEST_F(SmallTree, IncludesThatRunUpALayerOrAcrossAreFaults)
{
    // The included files are never created, so the verdict has to come from the path as written.
    // The cases cover quoted and angled forms, blanks around the #, an include inside a comment, a
    // library header and a bare local name. For plugins the rule is finer than the folder:
    // pluginhost/PluginContract.h is allowed while pluginhost/PluginHost.h is not.
    const struct {
        const char* file;
        const char* line;
        bool fault;
    } cases[] = {
        {"core/Registry.cpp", "#include \"ui/Dialog.h\"", true},
        {"core/Registry.cpp", "#include <ui/Dialog.h>", true},
        {"core/Registry.cpp", "  #  include \"app/Program.h\"", true},
        {"settings/Store.cpp", "#include \"pluginhost/Host.h\"", true},
        {"desktop/StandIn.cpp", "#include \"core/Registry.h\"", true},
        {"web/Server.cpp", "#include \"ui/Dialog.h\"", true},
        {"platform/Window.h", "#include \"tests/support/Helper.h\"", true},
        {"plugins/mail/Mail.cpp", "#include \"pluginhost/PluginHost.h\"", true},
        {"ui/Dialog.cpp", "#include \"core/Registry.h\"", false},
        {"app/Program.cpp", "#include \"ui/Dialog.h\"", false},
        {"web/Server.cpp", "#include \"desktop/StandIn.h\"", false},
        {"launch/Launcher.cpp", "#include \"app/Program.h\"", false},
        {"plugins/mail/Mail.cpp", "#include \"pluginhost/PluginContract.h\"", false},
        {"tests/core/registry_test.cpp", "#include \"ui/Dialog.h\"", false},
        {"core/Registry.cpp", "#include <gtest/gtest.h>", false},
        {"core/Registry.cpp", "#include \"Local.h\"", false},
        {"core/Registry.cpp", "// #include \"ui/Dialog.h\" was here once", false},
    };
    for (const auto& example : cases) {
        write(example.file, std::string(example.line) + "\n");
        const Faults faults = layering::includeFaults(tree.path(), layering::LayerRules());
        EXPECT_EQ(faults.size(), example.fault ? 1u : 0u) << example.file << ": " << example.line;
        // EXPECT_EQ does not end the test, so front() needs this guard. Comparing rfind from
        // position 0 with 0 is a prefix test: the fault must begin with the path of the including
        // file.
        if (!faults.empty()) {
            EXPECT_EQ(faults.front().rfind(example.file, 0), 0u) << faults.front();
        }
        // The scan covers the whole tree. If core/Registry.cpp stayed behind with its bad include,
        // the settings/Store.cpp case would count two faults instead of one.
        fs::remove(tree / example.file);
    }
}

// Three files are written but just one fault is expected, so the exact comparison also proves that
// the other two were not scanned.
TEST_F(SmallTree, AFolderWithoutAPlaceIsAFaultButBuildFoldersArePassedOver)
{
    write("scripts/Tool.cpp", "#include \"core/Registry.h\"\n");
    // ui including app would be a fault if this folder were entered. The next file makes the same
    // check for a hidden folder nested inside a layer.
    write("build/ui/Generated.cpp", "#include \"app/Program.h\"\n");
    write("core/.cache/Old.cpp", "#include \"app/Program.h\"\n");
    EXPECT_EQ(layering::includeFaults(tree.path(), layering::LayerRules()),
              Faults{"scripts/ has no place in the layers (scripts/Tool.cpp)"});
}

// Holds the files fixed and varies only the links of ui, so each case's faults come from the
// difference between its link list and the includes.
TEST_F(SmallTree, EachTargetLinksExactlyWhatItsFilesInclude)
{
    write("core/Registry.cpp", "#include \"platform/Window.h\"\n");
    write("settings/Store.cpp", "#include \"core/Registry.h\"\n");
    write("handlers/Excel.cpp", "#include \"core/Registry.h\"\n");
    // Together with the header below, ui uses three folders: core and settings through the .cpp,
    // and platform through Dialog.h alone. That makes settings, core and platform the exact link
    // list.
    write("ui/Dialog.cpp", "#include \"core/Registry.h\"\n#include \"settings/Store.h\"\n");
    // A header beside the sources is the target's own file too.
    write("ui/Dialog.h", "#include \"platform/Window.h\"\n");
    write("plugins/mail/Mail.cpp", "#include \"pluginhost/PluginContract.h\"\n#include \"platform/Window.h\"\n");
    // platform/Window.cpp, like app/Program.cpp further down, is listed as a source but never
    // written to the tree. With no links either, these targets are expected to add no fault.
    const layering::Target platform = library("platform", {"platform/Window.cpp"}, {});
    const layering::Target core = library("core", {"core/Registry.cpp"}, {"platform"});
    const layering::Target settings = library("settings", {"settings/Store.cpp"}, {"core"});
    const layering::Target handlers = library("handlers", {"handlers/Excel.cpp"}, {"core"});
    // The mail target includes pluginhost/PluginContract.h, yet links only platform and is
    // expected to bring no fault. No pluginhost target is in the list passed to linkFaults.
    layering::Target mail = library("plugins", {"plugins/mail/Mail.cpp"}, {"platform"});
    mail.name = "mail";
    // A module is not linkable by Target::isLinkable, unlike the static libraries that library()
    // makes.
    mail.type = "MODULE_LIBRARY";

    // In "one missing", settings itself links core, yet ui is still at fault: a target must link
    // what it includes directly and not lean on another's links. The last case earns two faults
    // for one link, and because whole vectors are compared, their order matters too.
    const struct {
        const char* what;
        std::vector<std::string> uiLinks;
        Faults faults;
    } cases[] = {
        {"exact", {"settings", "core", "platform"}, {}},
        {"one more", {"settings", "handlers", "core", "platform"}, {"ui links handlers but includes nothing of it"}},
        {"one missing", {"settings", "platform"}, {"ui includes core without linking it"}},
        {"up a layer and unused",
         {"settings", "core", "platform", "app"},
         {"ui (ui/) links app: ui/ may not use app/", "ui links app but includes nothing of it"}},
    };
    const layering::Target app = library("app", {"app/Program.cpp"}, {});
    for (const auto& example : cases) {
        const layering::Target ui = library("ui", {"ui/Dialog.cpp"}, example.uiLinks);
        EXPECT_EQ(layering::linkFaults(tree.path(), {platform, core, settings, handlers, app, ui, mail},
                                       layering::LayerRules()),
                  example.faults)
            << example.what;
    }
}

// The include makes the link to ui a used one, so the only fault left is its direction. The upward
// include itself adds no entry to linkFaults.
TEST_F(SmallTree, ALinkUpALayerIsAFaultEvenWhenItIsUsed)
{
    write("core/Registry.cpp", "#include \"ui/Dialog.h\"\n");
    const layering::Target ui = library("ui", {"ui/Dialog.cpp"}, {});
    const layering::Target core = library("core", {"core/Registry.cpp"}, {"ui"});
    EXPECT_EQ(layering::linkFaults(tree.path(), {ui, core}, layering::LayerRules()),
              Faults{"core (core/) links ui: core/ may not use ui/"});
}

// The table pins the rule by place: capitalised names in the layers, lower case with a _test
// ending for tests, and capitalised helpers beside them. The same name can pass in one folder and
// fail in another, so registry_test.cpp is wrong in core and registry.cpp is wrong in tests/core.
// main is accepted as a .cpp but not as a header, and a .js file is not judged.
TEST_F(SmallTree, FileNamesFollowTheOneRule)
{
    const struct {
        const char* file;
        bool named;
    } cases[] = {
        {"core/AppRegistry.cpp", true},
        {"platform/framework/CDC.h", true},
        {"launch/launcher/main.cpp", true},
        {"tests/core/app_registry_test.cpp", true},
        {"tests/support/TemporaryDirectory.h", true},
        {"tests/plugins/PluginUnderTest.cpp", true},
        {"fuzz/settings_reader.cpp", true},
        {"web/static/main.js", true},
        {"core/app_registry.cpp", false},
        {"platform/window/window_api.h", false},
        {"device/driverRpcStub.cpp", false},
        {"core/registry_test.cpp", false},
        {"tests/core/registry.cpp", false},
        {"tests/core/test_helpers.h", false},
        {"tests/pluginhost/plugins/test_plugin.c", false},
        {"core/main.h", false},
    };
    for (const auto& example : cases) {
        // The content does not matter here, only the path.
        write(example.file, "\n");
        const Faults faults = layering::fileNameFaults(tree.path());
        EXPECT_EQ(faults.empty(), example.named) << example.file;
        // A badly named file left behind would keep the fault list non-empty and hide a later bad
        // name that the check had missed.
        fs::remove(tree / example.file);
    }
}

// Covers the accepted line kinds and both ways of failing: a line out of place and a file that
// cannot be opened.
TEST(TargetGraph, ReadsTargetsWithTheirSourcesAndLinksAndRefusesOtherLines)
{
    TemporaryDirectory folder;
    // The second target line ends the first record. The second target has no source or link lines,
    // which is valid and leaves both its lists empty.
    writeBytes(folder / "graph.txt", "target\tui\tSTATIC_LIBRARY\t/src/ui\nsource\t/src/ui/Dialog.cpp\nlink\tcore\n"
                                     "target\torbidesk\tEXECUTABLE\t/src/launch\n");
    const std::vector<layering::Target> targets = layering::readTargetGraph(folder / "graph.txt");
    // ASSERT rather than EXPECT, since the lines below index both entries.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].name, "ui");
    EXPECT_EQ(targets[0].folder, "/src/ui");
    EXPECT_EQ(targets[0].sources, std::vector<fs::path>{"/src/ui/Dialog.cpp"});
    EXPECT_EQ(targets[0].links, std::vector<std::string>{"core"});
    EXPECT_TRUE(targets[0].isLinkable());
    EXPECT_FALSE(targets[1].isLinkable());

    // A well-formed source line is still refused when no target line came before it, as there is
    // no record to add it to.
    writeBytes(folder / "stray.txt", "source\t/src/ui/Dialog.cpp\n");
    EXPECT_THROW(layering::readTargetGraph(folder / "stray.txt"), std::runtime_error);
    EXPECT_THROW(layering::readTargetGraph(folder / "missing.txt"), std::runtime_error);
}

}  // namespace
