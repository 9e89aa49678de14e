#pragma once
// The launcher's --script mode: the script is read first (its path is the user's, before the launcher
// moves into the run directory), then run on the virtual clock with the trace on standard output and
// errors on standard error.

#include "desktop/driver/SubstituteDriver.h"
#include "desktop/script/ScriptCommand.h"
#include "launch/ProgramFolders.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

class RealDesktop;

class ScriptMode {
public:
    // Reads and checks the script; none, after the parse error has gone to `errors`, when it is not a
    // script.
    static std::optional<ScriptMode> load(const std::string& path, std::ostream& errors);

    // Runs the program under the script. Returns the program's exit code, or 1 after a runtime error.
    // With a real desktop the script runs on the real clock and the trace shows what its windows got.
    // The program reads its profiles and the user's plug-ins from `folders`.
    int run(desktop::SubstituteDriver::Mode driverMode, std::ostream& output, std::ostream& errors,
            RealDesktop* realDesktop = nullptr, const ProgramFolders& folders = {}) const;

private:
    ScriptMode(std::string fileName, std::vector<desktop::ScriptLine> lines);

    std::string fileName;
    std::vector<desktop::ScriptLine> lines;
};
