#pragma once
// Reads a desktop script: one command a line, '#' starts a comment, blank lines are skipped.
// Any line it does not understand stops the parse with a ScriptError naming the file, the line and
// what was expected there.

#include "desktop/script/ScriptCommand.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& fileName, int lineNumber, const std::string& expected);
    const std::string& fileName() const { return fileName_; }
    int lineNumber() const { return lineNumber_; }

private:
    std::string fileName_;
    int lineNumber_;
};

// Throws ScriptError on the first line that is not a command.
std::vector<ScriptLine> parseScript(std::istream& input, const std::string& fileName);

// The same for a file on disk; a path that is no readable regular file (missing, a folder, a pipe) is a
// ScriptError on line 0.
std::vector<ScriptLine> parseScriptFile(const std::string& path);

}  // namespace desktop
