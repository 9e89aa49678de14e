#pragma once
// The lines of a recording in the text format of evemu-record, checked before libevemu reads them:
// libevemu skips or misreads a line it does not understand (a type of "3.9999999" becomes 9, "0x10"
// becomes 0) and prints its complaints, raw bytes and all, to standard error. Each check says what is
// wrong with one line (without its line end), or nothing when the line is sound.

#include <string>
#include <string_view>

namespace drivers {

// Seconds of an event's time; later ones are refused (their microseconds would not fit).
constexpr unsigned long long latestEventSecond = 4294967295ull;

// A line of the device's description: "# comment", "N: name", "I: bus vendor product version",
// "P: properties", "B: type bits", "A: code minimum maximum fuzz flat [resolution]", "L: led state",
// "S: switch state". Empty when sound.
std::string descriptionLineProblem(std::string_view line);

// An event line: "E: SECONDS.MICROSECONDS TYPE CODE VALUE", the microseconds six digits, type and code
// hexadecimal (up to four digits, the type no later than EV_MAX), the value a decimal int, then
// perhaps a "# comment". Empty when sound.
std::string eventLineProblem(std::string_view line);

// `text` with every byte that is not printable shown as \xNN, so that a message quoting a line of a
// binary file does not send raw bytes to the terminal.
std::string printable(std::string_view text);

}  // namespace drivers
