#pragma once
// One run of the program driven by a desktop script: the stand-in applications, the substitute driver,
// the program object and the script runner, on the desktop's virtual clock, with nobody but the script
// to answer message boxes. Runs in the working directory as it is (the launcher has made it the run
// directory).

#include "desktop/Trace.h"
#include "desktop/driver/SubstituteDriver.h"
#include "desktop/script/ScriptCommand.h"
#include "launch/ProgramFolders.h"

#include <optional>
#include <string>
#include <vector>

struct ScriptOutcome {
    int exitCode = 0;  // the program's own
    // The script's first runtime error, "<file>:<line>: <what>"; or "<file>: <what>" for a failure that
    // ended the program from inside, such as a message box shown after the script had run out.
    std::optional<std::string> error;
};

// Runs the program once under the script, with its profiles and the user's plug-ins from `folders`.
// Every line of the run goes to `trace` as it happens, the last one "exit <code>".
ScriptOutcome runScript(const std::vector<desktop::ScriptLine>& lines, const std::string& fileName,
                        desktop::SubstituteDriver::Mode driverMode, desktop::Trace& trace,
                        const ProgramFolders& folders = {});
