#pragma once
// The stand-in desktop's record of what happened, one line per event in the order the events happened.
// Stand-in applications write to it; tests read the lines afterwards, and a subscriber (the desktop
// script's printer) sees each line as it is written.

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class Trace {
public:
    using Subscriber = std::function<void(const std::string& line)>;

    // Appends the line and hands it to every subscriber, in the order they subscribed.
    void write(std::string line);
    void subscribe(Subscriber subscriber);

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines written since the given count of lines, e.g. since a test's action began.
    std::vector<std::string> linesSince(std::size_t count) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<Subscriber> subscribers;
};

}
