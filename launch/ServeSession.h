#pragma once
// A launch with the browser front end: the stand-in applications the person can start and stop, the
// snapshots the user-interface thread publishes, and the HTTP server, around the program's run.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

class COrbideskApp;
class RealDesktop;

namespace desktop {
class SubstituteDriver;
}

namespace platform {
class QuitOnSignals;
}

namespace web {
class WebServer;
}

// What a launch attaches to its front end once it serves, before the program runs (the program of the
// session answers a second start with it); what it returns is released when the program has ended,
// before the server stops.
using FrontEndAttachment = std::function<std::shared_ptr<void>(web::WebServer& server)>;

// Runs the program until it ends and returns its exit code. Before it runs, prints the line
// "Orbidesk front end: <address with token>" and how to end it on `out`; when it has ended, tells the
// open pages why (`signals` says whether one asked) and prints, as the last line, the code it returns
// ("Orbidesk ended (exit code 0): settings saved to <file>."). 1, with the reason on `errors`, when the
// front end cannot start (no randomness for the token, the port is taken, the page is missing from
// `webFolder`), and when the real desktop's server went away (the reason on `errors` before that last
// line). With a real desktop, the trace shows what its windows got, and the page's cap passes over the
// browser window that shows the page.
int runServeSession(COrbideskApp& program, desktop::SubstituteDriver& driver, const std::filesystem::path& runDirectory,
                    const std::filesystem::path& webFolder, int port, std::ostream& out, std::ostream& errors,
                    RealDesktop* realDesktop = nullptr, const platform::QuitOnSignals* signals = nullptr,
                    const FrontEndAttachment& attach = {});
