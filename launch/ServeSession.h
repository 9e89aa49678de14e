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

namespace web {
class WebServer;
}

// What a launch attaches to its front end once it serves, before the program runs (the program of the
// session answers a second start with it); what it returns is released when the program has ended,
// before the server stops.
using FrontEndAttachment = std::function<std::shared_ptr<void>(web::WebServer& server)>;

// Runs the program until it ends and returns its exit code. Before it runs, prints the line
// "Orbidesk front end: <address with token>" and how to end it on `out`; when it has ended, tells the
// open pages and prints what happened ("Orbidesk ended (exit code 0): settings saved to <file>."). 1,
// with the reason on `errors`, when the front end cannot start (no randomness for the token, the port
// is taken, the page is missing from `webFolder`).
// With a real desktop, the trace shows what its windows got.
int runServeSession(COrbideskApp& program, desktop::SubstituteDriver& driver, const std::filesystem::path& runDirectory,
                    const std::filesystem::path& webFolder, int port, std::ostream& out, std::ostream& errors,
                    RealDesktop* realDesktop = nullptr, const FrontEndAttachment& attach = {});
