#pragma once
// Turns termination requests from outside (SIGTERM, SIGINT, SIGHUP...) into a quit request on the
// user-interface thread, so that the program ends the orderly way rather than being killed on the spot.
//
// A quit request (WM_QUIT) ends every running modal loop, innermost first: an open message box, file
// dialog or nested dialog gives way, then the main dialog's loop ends, and the program goes on with
// whatever follows its main loop (saving, unloading...) exactly as after a normal end.
//
// A signal handler may do almost nothing safely, so the handler only writes a byte to a pipe; a watcher
// thread reads it and posts the quit request (the queue is the one part of the desktop other threads may
// touch). Only the first signal counts: once the way down has begun, further ones are absorbed, so a
// second Ctrl-C cannot cut the save short. There is one such object at a time.

#include "platform/files/UniqueFd.h"

#include <initializer_list>
#include <thread>
#include <vector>

#include <csignal>

namespace platform {

class QuitOnSignals {
public:
    // Catches `signals` from now on. Failing to set up (no pipe, no thread) leaves the signals as they
    // were: the program then simply dies on them as before.
    explicit QuitOnSignals(std::initializer_list<int> signals);
    // Stops the watcher. Signals that have not asked to quit get their former disposition back; once one
    // did, all of them stay ignored for the rest of the process, which is on its way out.
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // True once one of the signals has asked the program to quit (the request may still be on its way
    // to the queue).
    bool quitRequested() const;

private:
    void watch();

    struct Caught {
        int signal;
        struct sigaction previous;
    };
    std::vector<Caught> caught;
    UniqueFd readEnd;
    UniqueFd writeEnd;
    std::thread watcher;
};

}  // namespace platform
