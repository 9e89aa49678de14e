// LibreOffice Calc through UNO under Xvfb with Openbox: one routed motion event, claimed by the Calc
// handler and turned into one automation call (a row down or up) on the real Calc in front, timed
// from the routing to the call's answer. Routing asks the X server for the window in front, its class
// and its title; the call crosses the pipe to soffice and back.

#include "bench/support/Goals.h"
#include "bench/support/RoutedKeyMeasure.h"
#include "core/AppRegistry.h"
#include "handlers/libreoffice/LibreOfficeSuite.h"
#include "handlers/libreoffice/uno/UnoAutomation.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/RealLibreOffice.h"
#include "tests/support/session/RealSession.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Xvfb, Openbox, a set-up LibreOffice showing its three documents, our X11 desktop installed, and the
// LibreOffice handlers registered with Calc's "Weak Up/Down " on Z at every event.
class CalcDesktop {
public:
    bool start(std::string& error)
    {
        server = realtest::XvfbServer::start(error);
        if (!server)
            return false;
        observer = std::make_unique<realtest::Observer>(server->display());
        windowManager = realtest::ChildProcess::start({"openbox", "--sm-disable"}, server->display());
        if (!windowManager || !observer->waitForWindowManager(20s)) {
            error = "Openbox did not come up";
            return false;
        }
        office = realtest::RealLibreOffice::start({ORBIDESK_LAUNCHER, ORBIDESK_LIBREOFFICE_STATE, folder.path()},
                                                  *observer, server->display(), 180s, error);
        if (!office)
            return false;
        auto opened = platform::x11::X11Desktop::open(server->display().c_str());
        if (!opened) {
            error = std::move(opened.error());
            return false;
        }
        desktop = std::move(*opened);
        platform::installForeignWindows(desktop.get());
        calc = platform::foreignHandle(static_cast<std::uint32_t>(observer->findByClass("libreoffice-calc")));
        if (!SetForegroundWindow(calc) || !desktop->waitUntilInFront(calc, 5s)) {
            error = "Calc did not come to the front";
            return false;
        }
        suite = std::make_unique<LibreOfficeSuite>(libreoffice::makeUnoAutomation(office->userInstallation()));
        suite->registerWith(registry);
        registry.setAllowAppSwitch(true);
        CAppHandler& handler = *registry.getHandler(0);
        handler.assignAxisByName(2, "Weak Up/Down ", nullptr);
        handler.findFunctionByName("Weak Up/Down ")->rate.setReload(1);
        bool claimed = false;
        if (registry.receivingHandler(calc, claimed) != &handler || !claimed) {
            error = "the Calc handler does not claim Calc: automation is not reachable";
            return false;
        }
        return true;
    }

    ~CalcDesktop()
    {
        suite.reset();
        platform::installForeignWindows(nullptr);
        desktop.reset();
    }

    TemporaryDirectory folder;
    std::unique_ptr<realtest::XvfbServer> server;
    std::unique_ptr<realtest::Observer> observer;
    std::unique_ptr<realtest::ChildProcess> windowManager;
    std::unique_ptr<realtest::RealLibreOffice> office;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    HWND calc = nullptr;
    AppRegistry registry;
    std::unique_ptr<LibreOfficeSuite> suite;
};

void RoutedMotionToCalcScroll(benchmark::State& state)
{
    CalcDesktop real;
    std::string error;
    if (!real.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto before = real.office->view(realtest::RealLibreOffice::spreadsheet);
    std::vector<double> microseconds;
    int down = 0;
    for (auto _ : state) {
        // Down and up in turn, so that the sheet stays where it is.
        const int value = down++ % 2 == 0 ? 450 : -450;
        const auto routed = Clock::now();
        real.registry.routeMotion(0, 0, value, 0, 0, 0);
        const std::chrono::duration<double, std::micro> took = Clock::now() - routed;
        microseconds.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
    }
    // An odd count leaves the sheet one row down: proof that the calls were made, not skipped.
    real.registry.routeMotion(0, 0, 450, 0, 0, 0);
    const auto after = real.office->view(realtest::RealLibreOffice::spreadsheet);
    const bool evenCount = state.iterations() % 2 == 0;
    if (!before || !after || after->firstRow != before->firstRow + (evenCount ? 1 : 0)) {
        state.SkipWithError("the sheet did not move as the routed events asked");
        return;
    }
    state.counters["p50_us"] = bench::percentile(microseconds, 0.50);
    state.counters["p99_us"] = bench::percentile(microseconds, 0.99);
}

BENCHMARK(RoutedMotionToCalcScroll)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

std::vector<bench::Figure> calcFigures(const bench::FigureReporter& times)
{
    using bench::Figure;
    return {
        {"routed motion to a Calc scroll through UNO, p50 (wall time)",
         times.counter("RoutedMotionToCalcScroll", "p50_us"), "us"},
        {"routed motion to a Calc scroll through UNO, p99 (wall time)",
         times.counter("RoutedMotionToCalcScroll", "p99_us"), "us", Figure::Bound::AtMost, 5000},
        {"routed motion events with a Calc scroll each, per second",
         bench::perSecond(times.wallSeconds("RoutedMotionToCalcScroll")), "events/s"},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, calcFigures);
}
