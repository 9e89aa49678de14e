// Arbitrary bytes as a settings file, read into the program's handlers: the four built-in ones and
// handlers shaped like the shipped plug-ins. Whatever the reader made of the bytes, writing it out and
// reading that back into fresh handlers must give the same file again.
//
// The plug-in-like handlers leave out the outlook plug-in on purpose: one of its function names is
// contained in an earlier one, which the format's name lookup cannot tell apart, so its settings do not
// survive a round trip by design.

#include "fuzz/FuzzTarget.h"

#include "core/AppRegistry.h"
#include "handlers/automation/DispatchRegistry.h"
#include "handlers/excel/CExcelApp.h"
#include "handlers/navigator/CNavigatorApp.h"
#include "handlers/powerpoint/CPowerPointApp.h"
#include "handlers/word/CWordApp.h"
#include "pluginhost/CPluginApp.h"
#include "settings/SettingsFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PluginShape {
    const char* name;
    std::initializer_list<const char*> functions;
};

const PluginShape pluginShapes[] = {
    {"Ghostview", {"No Action", "Weak Up/ Down", "Strong Up/ Down", "Left / Right"}},
    {"Internet Explorer 5.0", {"No Action", "Browse", "Move Up / Down", "Move Left / Right", "History back / forward"}},
    {"Acrobat Reader", {"No Action", "Weak Up/ Down", "Strong Up/ Down", "Discrete Zoom "}},
    {"Netscape[EN] Mail 4.75",
     {"No Action", "Next/ Previous Message", "Next/ Previous Unread", "Reply Message", "Zoom Message",
      "Weak move in Message ", "Strong move in Message "}},
};

// The handlers in the program's registration order, built afresh for every read.
struct Handlers {
    AppRegistry registry;
    DispatchRegistry dispatchRegistry;
    CExcelApp excel{registry, dispatchRegistry};
    CPowerPointApp powerPoint{registry, dispatchRegistry};
    CWordApp word{registry, dispatchRegistry};
    CNavigatorApp navigator{registry, &dispatchRegistry};
    std::vector<std::unique_ptr<CPluginApp>> plugins;

    Handlers()
    {
        for (const PluginShape& shape : pluginShapes) {
            auto plugin = std::make_unique<CPluginApp>();
            plugin->setName(shape.name);
            for (const char* functionName : shape.functions) {
                AppFunction function;
                function.setName(functionName);
                function.handler = pluginTrampoline;
                plugin->addFunction(function);
            }
            registry.registerHandler(plugin.get());
            plugins.push_back(std::move(plugin));
        }
    }
};

// A folder of this process's own, removed when the process ends. The writer syncs every file it
// writes; in shared memory, where there is one, that costs nothing and the fuzzer runs many times faster.
class ScratchFolder {
public:
    ScratchFolder() : path_(baseFolder() / ("orbidesk-fuzz-settings-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path baseFolder()
    {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error))
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

const std::filesystem::path& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path();
}

void writeBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    requireInvariant(static_cast<bool>(file), "the input could be written to the scratch folder");
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string readThenWrite(const std::filesystem::path& input, const std::filesystem::path& output)
{
    Handlers handlers;
    loadSettingsFile(input, handlers.registry);
    saveSettingsFile(output, handlers.registry);
    return readBytes(output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = scratchFolder();
    const std::filesystem::path input = folder / "input.pdk";
    const std::filesystem::path first = folder / "first.pdk";
    const std::filesystem::path second = folder / "second.pdk";
    writeBytes(input, data, size);

    const std::string firstWrite = readThenWrite(input, first);
    requireInvariant(!firstWrite.empty(), "the first write produced a file");
    const std::string secondWrite = readThenWrite(first, second);
    requireInvariant(secondWrite == firstWrite,
                     "reading back a written file and writing it again gives the same bytes");
    return 0;
}
