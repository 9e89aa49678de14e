// Arbitrary text as a desktop script. The parser either gives commands, each tagged with the line it
// came from, or throws a ScriptError naming a line of the text; anything else escaping is a fault.

#include "fuzz/FuzzTarget.h"

#include "desktop/script/ScriptParser.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// getline's count: a last line without a line end still counts.
int lineCount(const std::string& text)
{
    const auto ends = std::count(text.begin(), text.end(), '\n');
    return static_cast<int>(ends) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = lineCount(text);
    std::istringstream input(text);
    try {
        const std::vector<desktop::ScriptLine> commands = desktop::parseScript(input, "fuzz.script");
        int previous = 0;
        for (const desktop::ScriptLine& command : commands) {
            requireInvariant(command.lineNumber > previous && command.lineNumber <= lines,
                             "commands come in line order, each from a line of the text");
            previous = command.lineNumber;
        }
    } catch (const desktop::ScriptError& error) {
        requireInvariant(error.lineNumber() >= 1 && error.lineNumber() <= lines, "an error names a line of the text");
        requireInvariant(error.fileName() == "fuzz.script", "an error names the script");
    }
    return 0;
}
