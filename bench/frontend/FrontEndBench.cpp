// The served program, two ways. At rest, as a person leaves it: the launcher with its front end, two
// stand-ins running, a page following the events, and nobody doing anything; measured are the CPU the
// whole process uses over a stretch of idle time (its threads together, from the kernel's accounting)
// and how its resident memory moves meanwhile; then the cap is held for a while, and the bytes the
// page's event stream carries are counted against the motion events sent. Under attack: the
// hostile-client table of the server's tests run against it, one attack after the other, while a good
// client asks for the page; measured are the program's peak resident memory and the slowest page.

#include "bench/support/Goals.h"
#include "tests/web/HostileAttacks.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr auto idleStretch = std::chrono::seconds(10);
constexpr auto settling = std::chrono::seconds(2);
constexpr auto holdStretch = std::chrono::seconds(4);
// The page confirms a held cap this often.
constexpr auto holdConfirmation = std::chrono::milliseconds(200);

struct Served {
    pid_t process = -1;
    int port = 0;
    std::string token;
    std::filesystem::path folder;  // temporary, holding the run directory
};

// The launcher in serve mode, its address read from the first line it prints. None when it did not start.
std::optional<Served> launchServing(const std::filesystem::path& runDirectory)
{
    int output[2];
    if (pipe(output) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string runArgument = runDirectory.string();
    const char* arguments[] = {ORBIDESK_LAUNCHER, "--serve", "--port", "0", "--run-dir", runArgument.c_str(), nullptr};
    Served served;
    const int failed = posix_spawn(&served.process, ORBIDESK_LAUNCHER, &actions, nullptr,
                                   const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        return std::nullopt;
    }
    std::string line;
    char byte = 0;
    while (read(output[0], &byte, 1) == 1 && byte != '\n')
        line += byte;
    close(output[0]);  // the launcher's later lines go nowhere
    static const std::regex address(R"(^Orbidesk front end: http://127\.0\.0\.1:(\d+)/#token=([0-9a-f]{64})$)");
    std::smatch found;
    if (!std::regex_match(line, found, address)) {
        kill(served.process, SIGKILL);
        waitpid(served.process, nullptr, 0);
        return std::nullopt;
    }
    served.port = std::stoi(found[1]);
    served.token = found[2];
    return served;
}

// User and system CPU seconds of the process so far.
double cpuSeconds(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long user = 0;
    unsigned long system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stoul(field);
        if (index == 15)
            system = std::stoul(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A figure of the process's status in KiB: "VmRSS" resident now, "VmHWM" the peak so far.
double statusKiB(pid_t process, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0;
}

double residentKiB(pid_t process)
{
    return statusKiB(process, "VmRSS");
}

// The session key the launch's token trades for; empty when the trade failed.
std::string tradeToken(httplib::Client& client, const Served& served)
{
    const httplib::Headers fromPage = {{"Origin", "http://127.0.0.1:" + std::to_string(served.port)}};
    const auto traded =
        client.Post("/api/session", fromPage, nlohmann::json{{"token", served.token}}.dump(), "application/json");
    return traded && traded->status == 200 ? nlohmann::json::parse(traded->body)["session"] : "";
}

// The launcher serving with its run directory in a fresh temporary folder. None, the benchmark told
// why, when it did not start.
std::optional<Served> startServing(benchmark::State& state)
{
    char folder[] = "/tmp/orbidesk-bench-frontend-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return std::nullopt;
    }
    auto served = launchServing(std::filesystem::path(folder) / "run");
    if (!served) {
        state.SkipWithError("the launcher did not serve");
        std::filesystem::remove_all(folder);
        return std::nullopt;
    }
    served->folder = folder;
    return served;
}

void endServing(const Served& served)
{
    kill(served.process, SIGINT);
    waitpid(served.process, nullptr, 0);
    std::filesystem::remove_all(served.folder);
}

void BM_ServedProgramAtRest(benchmark::State& state)
{
    const auto served = startServing(state);
    if (!served)
        return;
    httplib::Client client("127.0.0.1", served->port);
    const std::string key = tradeToken(client, *served);
    const httplib::Headers withKey = {{"Origin", "http://127.0.0.1:" + std::to_string(served->port)},
                                      {"X-Orbidesk-Session", key}};
    for (const char* application : {"gsview", "navigator"})
        client.Post("/api/actions", withKey, nlohmann::json{{"kind", "start"}, {"application", application}}.dump(),
                    "application/json");
    // A page following the events, as an open tab does, over a plain socket so that every byte is
    // counted as it arrives.
    std::atomic<std::size_t> streamed{0};
    const int stream = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(served->port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(stream, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
        const std::string request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(served->port) +
                                    "\r\nX-Orbidesk-Session: " + key + "\r\n\r\n";
        send(stream, request.data(), request.size(), 0);
    }
    std::thread page([&] {
        char buffer[65536];
        for (ssize_t got; (got = recv(stream, buffer, sizeof buffer, 0)) > 0;)
            streamed += static_cast<std::size_t>(got);
    });
    const auto motionEventsSent = [&] {
        const auto snapshot = client.Get("/api/snapshot", withKey);
        return snapshot && snapshot->status == 200 ? nlohmann::json::parse(snapshot->body)["cap"]["sent"].get<double>()
                                                   : 0.0;
    };

    for (auto _ : state) {
        std::this_thread::sleep_for(settling);
        const double cpuBefore = cpuSeconds(served->process);
        const double residentBefore = residentKiB(served->process);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(idleStretch);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["idleCorePercent"] = 100.0 * (cpuSeconds(served->process) - cpuBefore) / elapsed;
        state.counters["residentGrowthKiB"] = residentKiB(served->process) - residentBefore;
        state.counters["residentKiB"] = residentKiB(served->process);

        // The Y axis held, with a stand-in in front that the default settings move on Y.
        const double sentBefore = motionEventsSent();
        const std::size_t bytesBefore = streamed;
        const auto holdEnd = std::chrono::steady_clock::now() + holdStretch;
        const std::string held = nlohmann::json{{"kind", "cap"}, {"values", {0, 600, 0, 0, 0, 0}}}.dump();
        while (std::chrono::steady_clock::now() < holdEnd) {
            client.Post("/api/actions", withKey, held, "application/json");
            std::this_thread::sleep_for(holdConfirmation);
        }
        client.Post("/api/actions", withKey, nlohmann::json{{"kind", "cap"}, {"values", {0, 0, 0, 0, 0, 0}}}.dump(),
                    "application/json");
        const double sent = motionEventsSent() - sentBefore;
        state.counters["motionEvents"] = sent;
        state.counters["bytesPerMotionEvent"] = sent > 0 ? static_cast<double>(streamed - bytesBefore) / sent : 0;
    }
    if (key.empty())
        state.SkipWithError("the token was not taken");

    endServing(*served);
    shutdown(stream, SHUT_RDWR);
    page.join();
    close(stream);
}
BENCHMARK(BM_ServedProgramAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ServedProgramUnderHostileClients(benchmark::State& state)
{
    const auto served = startServing(state);
    if (!served)
        return;
    httplib::Client client("127.0.0.1", served->port);
    web::fixtures::AttackTarget target;
    target.port = served->port;
    target.sessionKey = tradeToken(client, *served);
    // Starting and stopping a stand-in changes the snapshot, which the program then publishes.
    const httplib::Headers withKey = {{"Origin", "http://127.0.0.1:" + std::to_string(served->port)},
                                      {"X-Orbidesk-Session", target.sessionKey}};
    bool running = false;
    target.publish = [&] {
        running = !running;
        client.Post("/api/actions", withKey,
                    nlohmann::json{{"kind", running ? "start" : "stop"}, {"application", "gsview"}}.dump(),
                    "application/json");
    };
    double slowestPage = 0;
    int pagesMissed = 0;
    for (auto _ : state) {
        for (const auto& attack : web::fixtures::hostileAttacks()) {
            web::fixtures::Clients hostile = attack.mount(target);
            web::fixtures::RawClient good(served->port);
            const auto asked = std::chrono::steady_clock::now();
            if (good.send(target.pageRequest()) && good.readUntil("</html>"))
                slowestPage = std::max(
                    slowestPage,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
            else
                ++pagesMissed;
        }
    }
    state.counters["peakResidentKiB"] = statusKiB(served->process, "VmHWM");
    state.counters["slowestPageMs"] = slowestPage;
    state.counters["pagesMissed"] = pagesMissed;
    if (target.sessionKey.empty())
        state.SkipWithError("the token was not taken");
    endServing(*served);
}
BENCHMARK(BM_ServedProgramUnderHostileClients)->Iterations(1)->Unit(benchmark::kSecond);

std::vector<bench::Figure> frontEndFigures(const bench::FigureReporter& reporter)
{
    using Bound = bench::Figure::Bound;
    const std::string name = "BM_ServedProgramAtRest";
    const std::string attacked = "BM_ServedProgramUnderHostileClients";
    return {
        {"CPU of the served program at rest", reporter.counter(name, "idleCorePercent"), "% of a core", Bound::AtMost,
         0.2},
        {"bytes to the page per motion event, the cap held", reporter.counter(name, "bytesPerMotionEvent"), "bytes",
         Bound::AtMost, 1024},
        {"resident memory at rest", reporter.counter(name, "residentKiB"), "KiB", Bound::None, 0},
        {"resident memory growth over the idle stretch", reporter.counter(name, "residentGrowthKiB"), "KiB",
         Bound::None, 0},
        {"peak resident memory under the hostile-client table", reporter.counter(attacked, "peakResidentKiB"), "KiB",
         Bound::AtMost, 30 * 1024},
        {"slowest page while an attack held", reporter.counter(attacked, "slowestPageMs"), "ms", Bound::None, 0},
        {"pages not served while an attack held", reporter.counter(attacked, "pagesMissed"), "", Bound::AtMost, 0},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, frontEndFigures);
}
