#pragma once
// The program's motion path as start-up assembles it, without the dialog: every handler (four
// built-ins, all shipped plug-ins), COM initialised, the substitute driver, and the driver link started
// and routing each decoded event through the registry. Stand-in applications are started on demand;
// the one started last is in front.

#include "bench/support/ProgramHandlers.h"
#include "bench/support/RunFolder.h"
#include "desktop/Trace.h"
#include "desktop/apps/StandInCatalog.h"
#include "desktop/driver/SubstituteDriver.h"
#include "device/DriverLink.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

// Resets the desktop when made and when gone, so each measurement starts from an empty one.
class FreshDesktop {
public:
    FreshDesktop();
    FreshDesktop(const FreshDesktop&) = delete;
    FreshDesktop& operator=(const FreshDesktop&) = delete;
    ~FreshDesktop();
};

// Initialises COM on this thread for the object's life, as start-up does for the program's.
class ComSession {
public:
    // Throws std::runtime_error when COM was initialised already.
    ComSession();
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;
    ~ComSession();
};

class MotionDesktop {
public:
    // Throws std::runtime_error when a part does not come up.
    MotionDesktop();
    MotionDesktop(const MotionDesktop&) = delete;
    MotionDesktop& operator=(const MotionDesktop&) = delete;
    ~MotionDesktop();

    ProgramHandlers& handlers() { return handlers_; }
    desktop::SubstituteDriver& driver() { return driver_; }
    const DriverLink& link() const { return link_; }
    desktop::Trace& trace() { return trace_; }

    // Starts the stand-in of that desktop-script name and brings it to the front.
    desktop::StandInApp& startInFront(const std::string& name);
    // The stand-in started last, which is in front.
    desktop::StandInApp& frontApp() { return *apps.back(); }
    // Stand-ins log every message they receive and the trace keeps every line, without end; over a long
    // measurement that growing memory, not the program, would set the pace. This starts the stand-ins
    // afresh, in the same order, and empties the trace; call it outside the timing.
    void restartStandIns();
    // Trace lines written since the desktop was made, restarts included.
    std::size_t linesTraced() const { return linesTraced_; }
    // Posts one "MotionEvent" with the values X, Y, Z, A, B, C and then works off the queue as the main
    // dialog's loop would: the link's window, the stand-ins' windows, until nothing is left.
    void deliverMotion(const std::array<int, 6>& values);

private:
    FreshDesktop fresh;
    RunFolder folder{"motion"};
    ComSession com;
    ProgramHandlers handlers_;
    desktop::SubstituteDriver driver_{desktop::SubstituteDriver::Mode::Present};
    DriverLink link_;
    desktop::Trace trace_;
    desktop::StandInCatalog catalog;
    std::vector<std::unique_ptr<desktop::StandInApp>> apps;
    std::vector<std::string> appNames;
    std::size_t linesTraced_ = 0;
};

}
