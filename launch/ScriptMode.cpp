/*
 * Loads a script and runs the program under it, streaming the trace to the given output and
 * reducing the result to one exit code.
 */
#include "launch/ScriptMode.h"

#include "desktop/script/ScriptParser.h"
#include "launch/RealDesktop.h"
#include "launch/ScriptSession.h"
#include "platform/time/Clock.h"

ScriptMode::ScriptMode(std::string fileName, std::vector<desktop::ScriptLine> lines)
    : fileName(std::move(fileName)), lines(std::move(lines))
{}

std::optional<ScriptMode> ScriptMode::load(const std::string& path, std::ostream& errors)
{
    try {
        return ScriptMode(path, desktop::parseScriptFile(path));
    } catch (const desktop::ScriptError& error) {
        errors << error.what() << '\n';
        return std::nullopt;
    }
}

int ScriptMode::run(desktop::SubstituteDriver::Mode driverMode, std::ostream& output, std::ostream& errors,
                    RealDesktop* realDesktop, const ProgramFolders& folders) const
{
    desktop::Trace trace;
    // Flushing each line lets a reader follow the run as it happens.
    trace.subscribe([&output](const std::string& line) { output << line << '\n' << std::flush; });
    if (realDesktop) {
        // The clock is switched before the program starts, so the whole run uses real time.
        platform::setClockMode(platform::ClockMode::Real);
        realDesktop->traceInto(trace);
    }
    const ScriptOutcome outcome = runScript(lines, fileName, driverMode, trace, folders);
    // The observer refers to the local trace, so it must be removed before this function returns.
    if (realDesktop)
        realDesktop->stopTracing();
    // A script error outranks the program's code: an exit code of 0 with an error gives 1.
    if (outcome.error) {
        errors << *outcome.error << '\n';
        return 1;
    }
    return outcome.exitCode;
}
