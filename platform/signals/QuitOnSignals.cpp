#include "platform/signals/QuitOnSignals.h"

#include "platform/desktop/Desktop.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char signalArrived = 's';
constexpr char stopWatching = 'x';

// What the handler may touch: the pipe's write end, and the flag that the first signal sets. Signal
// dispositions are process-wide, so this is too.
std::atomic<int> handlerPipe{-1};
std::atomic<bool> quitSignalled{false};

void onQuitSignal(int)
{
    const int savedErrno = errno;
    quitSignalled.store(true);
    const int pipe = handlerPipe.load();
    if (pipe >= 0) {
        // A full pipe already holds a request; losing this byte loses nothing.
        [[maybe_unused]] const auto written = write(pipe, &signalArrived, 1);
    }
    errno = savedErrno;
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::initializer_list<int> signals)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    // The handler must never wait for the watcher.
    fcntl(writeEnd.get(), F_SETFL, fcntl(writeEnd.get(), F_GETFL) | O_NONBLOCK);

    // The watcher starts with every signal blocked, so that it is never the thread a signal is handled
    // on; the caller's mask is put back at once.
    sigset_t callerMask;
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &callerMask);
    try {
        watcher = std::thread([this] { watch(); });
    } catch (const std::system_error&) {
    }
    pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
    if (!watcher.joinable()) {
        readEnd.reset();
        writeEnd.reset();
        return;
    }

    quitSignalled.store(false);
    handlerPipe.store(writeEnd.get());
    struct sigaction handler {};
    handler.sa_handler = onQuitSignal;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (const int signal : signals) {
        Caught entry{signal, {}};
        if (sigaction(signal, &handler, &entry.previous) == 0)
            caught.push_back(entry);
    }
}

QuitOnSignals::~QuitOnSignals()
{
    if (!watcher.joinable())
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    const bool quitting = quitRequested();
    for (const Caught& entry : caught)
        sigaction(entry.signal, quitting ? &ignore : &entry.previous, nullptr);
    handlerPipe.store(-1);

    // Blocking this time: the stop byte must arrive even when signal bytes filled the pipe.
    fcntl(writeEnd.get(), F_SETFL, fcntl(writeEnd.get(), F_GETFL) & ~O_NONBLOCK);
    while (write(writeEnd.get(), &stopWatching, 1) < 0 && errno == EINTR) {
    }
    watcher.join();
}

bool QuitOnSignals::quitRequested() const
{
    return quitSignalled.load();
}

void QuitOnSignals::watch()
{
    bool posted = false;
    for (;;) {
        char byte = 0;
        const auto count = read(readEnd.get(), &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || byte == stopWatching)
            return;
        if (!posted) {
            detail::Desktop::sharedWithThreads()->queue.postQuit(0);
            posted = true;
        }
    }
}

}  // namespace platform
