#pragma once
// Code that faults the way native code does: a null pointer read (SIGSEGV), an integer division by
// zero (SIGFPE) and a bus error (SIGBUS), for tests of what the program does when a function faults.

#include <csignal>
#include <cstdint>

namespace faults {

// Volatile so that the compiler can neither see the null pointer or the zero nor drop the accesses.
inline int* volatile nowhere = nullptr;
inline volatile std::int32_t zero = 0;
inline volatile std::int32_t sink = 0;

// The sanitizers would report these faults themselves before the hardware raised them.
__attribute__((no_sanitize("undefined"))) inline void dereferenceNull()
{
    sink = *nowhere;
}
__attribute__((no_sanitize("undefined"))) inline void divideByZero()
{
    sink = 7 / zero;
}
inline void raiseBusError()
{
    std::raise(SIGBUS);
}

}  // namespace faults
