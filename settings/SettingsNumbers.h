#pragma once
// Number scanning for the free-form lines of a settings file (the allow-switch line and the axis and
// button maps): blanks skipped, an optional sign, then digits. The value is kept modulo 2^32, so the
// unsigned 4294967295 that the writer puts down for "unassigned" reads back as -1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Scans one number starting at `position` and moves `position` past it. Returns nothing, and leaves
// `position` where it was, when no digits follow the blanks and the sign.
std::optional<std::int32_t> scanInteger(std::string_view text, std::size_t& position);

// Fills `entries` from the numbers at the start of `text`, in order, stopping at the first field that is
// not a number; entries beyond that keep their values. Returns how many were set.
std::size_t scanIntegers(std::string_view text, std::span<std::int32_t> entries);
