#pragma once
// The one entry point every fuzz target defines. libFuzzer calls it with generated inputs; the replay
// program calls it with the files of a corpus folder. A target reports a broken invariant by aborting,
// which both of them treat as a failure.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Aborts with the target's name and what went wrong when `holds` is false.
void requireInvariant(bool holds, const char* what);
