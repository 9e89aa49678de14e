#pragma once
// The stand-in desktop's record of what happened, one line per event in the order the events happened.
// Stand-in applications write to it; tests read the lines afterwards, and a subscriber (the desktop
// script's printer) sees each line as it is written. It keeps the most recent lines only, so a desktop
// that runs for days holds a bounded amount, and counts every line ever written.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

class Trace {
public:
    using Subscriber = std::function<void(const std::string& line)>;

    static constexpr std::size_t defaultLinesKept = 10000;

    explicit Trace(std::size_t linesKept = defaultLinesKept);

    // Appends the line (dropping the oldest kept one when full) and hands it to every subscriber, in the
    // order they subscribed.
    void write(std::string line);
    void subscribe(Subscriber subscriber);

    // The kept lines, oldest first.
    std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
    // Every line written since the start, kept or not; a mark for linesSince.
    std::uint64_t written() const { return written_; }
    // The kept lines among those written after the first `count` lines, e.g. since a test's action began.
    std::vector<std::string> linesSince(std::uint64_t count) const;
    // Forgets the kept lines; the count of lines written goes on.
    void clear() { lines_.clear(); }

private:
    std::size_t linesKept;
    std::deque<std::string> lines_;
    std::uint64_t written_ = 0;
    std::vector<Subscriber> subscribers;
};

}
