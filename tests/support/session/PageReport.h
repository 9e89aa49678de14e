#pragma once
// What the browser fixture page (tests/fixtures/browser/position_report.html) reports in its title:
// "<name> x=<scrollX> y=<scrollY> history=<position>/<entries> zoom=<devicePixelRatio>", whatever the
// browser adds after it.

#include <cstdio>
#include <string>
#include <vector>

namespace realtest {

struct PageReport {
    bool read = false;  // false for any other title
    std::string name;
    int x = 0;
    int y = 0;
    int historyPosition = 0;
    double zoom = 0;
};

inline PageReport pageReport(const std::string& title)
{
    PageReport report;
    char name[64] = {};
    int entries = 0;
    report.read = std::sscanf(title.c_str(), "%63s x=%d y=%d history=%d/%d zoom=%lf", name, &report.x, &report.y,
                              &report.historyPosition, &entries, &report.zoom) == 6;
    report.name = name;
    return report;
}

// One browser function driven one way: the cap moved on the axis the shipped defaults give the function
// (B reversed, as the factory blocks reverse it), as many events as the function's rate: one key. In
// the order of browserFunctionCases() every move is possible (down before up, back before forward) on
// three tabs named one, two and three with the first in front. `pageStep` is how far page down moved.
struct BrowserFunctionCase {
    const char* function;
    const char* cap;
    bool (*moved)(const PageReport& before, const PageReport& after, int pageStep);
};

inline const std::vector<BrowserFunctionCase>& browserFunctionCases()
{
    static const std::vector<BrowserFunctionCase> cases = {
        {"page down", "cap 0 0 0 0 -450 0 x12", [](auto& before, auto& after, int) { return after.y > before.y; }},
        {"page up", "cap 0 0 0 0 450 0 x12", [](auto& before, auto& after, int) { return after.y < before.y; }},
        {"line down", "cap 0 0 450 0 0 0 x4",
         [](auto& before, auto& after, int pageStep) { return after.y > before.y && after.y - before.y < pageStep; }},
        {"line up", "cap 0 0 -450 0 0 0 x4",
         [](auto& before, auto& after, int pageStep) { return after.y < before.y && before.y - after.y < pageStep; }},
        {"right", "cap 450 0 0 0 0 0 x5", [](auto& before, auto& after, int) { return after.x > before.x; }},
        {"left", "cap -450 0 0 0 0 0 x5", [](auto& before, auto& after, int) { return after.x < before.x; }},
        {"history back", "cap 0 0 0 -450 0 0 x19",
         [](auto& before, auto& after, int) { return after.historyPosition == before.historyPosition - 1; }},
        {"history forward", "cap 0 0 0 450 0 0 x19",
         [](auto& before, auto& after, int) { return after.historyPosition == before.historyPosition + 1; }},
        {"zoom in", "cap 0 450 0 0 0 0 x12", [](auto& before, auto& after, int) { return after.zoom > before.zoom; }},
        {"zoom out", "cap 0 -450 0 0 0 0 x12", [](auto& before, auto& after, int) { return after.zoom < before.zoom; }},
        {"next tab", "cap 0 0 0 0 0 450 x19",
         [](auto& before, auto& after, int) { return before.name == "one" && after.name == "two"; }},
        {"previous tab", "cap 0 0 0 0 0 -450 x19",
         [](auto& before, auto& after, int) { return before.name == "two" && after.name == "one"; }},
    };
    return cases;
}

}  // namespace realtest
