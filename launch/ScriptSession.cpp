#include "launch/ScriptSession.h"

#include "app/COrbideskApp.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "desktop/script/ScriptRunner.h"
#include "launch/ScriptedOrbidesk.h"

ScriptOutcome runScript(const std::vector<desktop::ScriptLine>& lines, const std::string& fileName,
                        desktop::SubstituteDriver::Mode driverMode, desktop::Trace& trace,
                        const ProgramFolders& folders)
{
    desktop::StandInCatalog catalog;
    desktop::addPostedMessageStandIns(catalog);
    desktop::addOfficeStandIns(catalog);
    desktop::RunningStandIns apps(catalog, trace);
    desktop::SubstituteDriver driver(driverMode);
    COrbideskApp program;
    folders.giveTo(program);
    ScriptedOrbidesk view;

    ScriptOutcome outcome;
    {
        desktop::ScriptRunner runner(fileName, {apps, driver, view, trace});
        runner.start(lines);
        outcome.exitCode = AfxWinMain();
        outcome.error = runner.error();
    }
    // What ended the program from inside (a message box at exit after the script ran out) is the
    // script's error as well: the run did not go as written.
    if (!outcome.error && program.escapedFailure())
        outcome.error = fileName + ": " + *program.escapedFailure();
    trace.write("exit " + std::to_string(outcome.exitCode));
    return outcome;
}
