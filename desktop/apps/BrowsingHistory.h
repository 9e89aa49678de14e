#pragma once
// A stand-in browser's history: the pages it has shown and which one it shows now. Going back or
// forward past either end stays at the end.

#include <string>
#include <vector>

namespace desktop {

class BrowsingHistory {
public:
    // Shows `current` of the given pages.
    BrowsingHistory(std::vector<std::string> pages, std::size_t current);

    void back();
    void forward();
    const std::string& currentPage() const { return pages[current]; }
    std::size_t currentIndex() const { return current; }
    std::size_t size() const { return pages.size(); }

private:
    std::vector<std::string> pages;
    std::size_t current;
};

}
