#pragma once
// The fault guard: runs one call so that a hardware fault inside it (a null or wild pointer, an integer
// division by zero, a bus error, a stack overflow) ends that call instead of the process, as a failed
// call that the caller can recover from.
//
// The guard is armed only for the duration of the call. Its handlers for SIGSEGV, SIGFPE and SIGBUS are
// installed on the first guarded call and stay, since installing them for every call would cost more
// than most calls themselves; but a fault while no guard is armed on the faulting thread puts the
// disposition that was there before back and lets it take the fault, so a fault anywhere else still
// crashes the process (or reaches a sanitizer) as it would without the guard. The handlers run on an
// alternate signal stack, so a call that overflowed its stack is caught as well.
//
// Limits, which are those of any such guard:
//   - Nothing between the faulting instruction and the guard is unwound: no destructor runs, no lock is
//     released, nothing allocated there is freed. Code that faulted while holding a lock that the
//     caller needs again (the allocator's, say) can still hang the program later.
//   - The faulting function's own state (its statics, the object it was working on) may be left half
//     changed; the caller must treat it as it would after any failed call.
//   - Only the thread that armed the guard is covered; a fault on another thread is passed on as above.
//   - Code that installs its own handlers for these signals after the first guarded call replaces the
//     guard's.
// Guards nest: a guarded call inside a guarded call is caught by the innermost guard.

namespace platform {

// Runs call(context). Returns 0 when the call returned, or the number of the signal (SIGSEGV, SIGFPE,
// SIGBUS) that ended it. A C++ exception thrown by the call passes through unchanged, after the guard
// is disarmed.
int callWithFaultGuard(void (*call)(void*), void* context);

// The same for any callable object.
template <class Callable> int callWithFaultGuard(Callable& callable)
{
    return callWithFaultGuard([](void* context) { (*static_cast<Callable*>(context))(); }, &callable);
}

// Runs outside code (a handler's, a plug-in's) for which an exception and a fault are the same failure.
// True when the call returned; false when it threw or faulted.
template <class Callable> bool callCompletes(Callable& callable)
{
    try {
        return callWithFaultGuard(callable) == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace platform
