#include "platform/fault/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <memory>

namespace platform {

namespace {

constexpr int guardedSignals[] = {SIGSEGV, SIGFPE, SIGBUS};
constexpr std::size_t guardedSignalCount = std::size(guardedSignals);

// Large enough for the handler and for the libc frames of siglongjmp, with room to spare.
constexpr std::size_t alternateStackSize = std::size_t{64} * 1024;

struct ArmedGuard {
    sigjmp_buf jump;
    volatile std::sig_atomic_t signal = 0;
};

thread_local ArmedGuard* armedGuard = nullptr;

// The dispositions found when the handlers were installed, handed back a fault outside any guard.
struct sigaction previousActions[guardedSignalCount];

// A thread that already has an alternate stack (a sanitizer's runtime gives every thread one) keeps it;
// otherwise the thread gets one that lives as long as the thread.
class AlternateStack {
public:
    AlternateStack()
    {
        stack_t current{};
        if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0)
            return;
        memory = std::make_unique<char[]>(alternateStackSize);
        stack_t ours{};
        ours.ss_sp = memory.get();
        ours.ss_size = alternateStackSize;
        if (sigaltstack(&ours, nullptr) != 0)
            memory.reset();
    }

    ~AlternateStack()
    {
        if (!memory)
            return;
        stack_t disabled{};
        disabled.ss_flags = SS_DISABLE;
        sigaltstack(&disabled, nullptr);
    }

    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;

private:
    std::unique_ptr<char[]> memory;
};

// Not a fault of a guarded call: the former disposition takes over. A fault the hardware raised strikes
// again when the handler returns and meets it; a signal that was sent is sent again.
void passOn(int signal, const siginfo_t* info)
{
    for (std::size_t index = 0; index < guardedSignalCount; ++index) {
        if (guardedSignals[index] == signal)
            sigaction(signal, &previousActions[index], nullptr);
    }
    if (info == nullptr || info->si_code <= 0)
        std::raise(signal);
}

void onFault(int signal, siginfo_t* info, void*)
{
    ArmedGuard* const guard = armedGuard;
    if (guard == nullptr) {
        passOn(signal, info);
        return;
    }
    guard->signal = signal;
    // The signal is blocked while its handler runs, and the jump does not restore the mask.
    sigset_t faultSignal;
    sigemptyset(&faultSignal);
    sigaddset(&faultSignal, signal);
    pthread_sigmask(SIG_UNBLOCK, &faultSignal, nullptr);
    siglongjmp(guard->jump, 1);
}

bool installHandlers()
{
    struct sigaction handler {};
    handler.sa_sigaction = onFault;
    handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&handler.sa_mask);
    for (std::size_t index = 0; index < guardedSignalCount; ++index)
        sigaction(guardedSignals[index], &handler, &previousActions[index]);
    return true;
}

void prepareThisThread()
{
    [[maybe_unused]] static const bool installed = installHandlers();
    thread_local AlternateStack stack;
}

}  // namespace

int callWithFaultGuard(void (*call)(void*), void* context)
{
    prepareThisThread();
    ArmedGuard guard;
    ArmedGuard* const outer = armedGuard;
    // The mask is not saved: that would cost a system call on every call, and the handler unblocks
    // the one signal it changes.
    if (sigsetjmp(guard.jump, 0) == 0) {
        armedGuard = &guard;
        try {
            call(context);
        } catch (...) {
            armedGuard = outer;
            throw;
        }
    }
    armedGuard = outer;
    return guard.signal;
}

}  // namespace platform
