#include "desktop/PostLine.h"

#include "desktop/MessageNames.h"
#include "platform/window/Window.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace desktop {

namespace {

// " wParam=<decimal> lParam=0x<8 upper-case hex digits>". Every keystroke a stand-in receives is traced,
// so this is on the benchmarked path; it avoids the cost of a printf format.
void appendParameters(std::string& line, WPARAM wParam, LPARAM lParam)
{
    char digits[24];
    line += " wParam=";
    line.append(digits,
                std::to_chars(std::begin(digits), std::end(digits), static_cast<unsigned long long>(wParam)).ptr);
    line += " lParam=0x";
    const auto low = static_cast<std::uint32_t>(lParam);
    for (int shift = 28; shift >= 0; shift -= 4)
        line += "0123456789ABCDEF"[(low >> shift) & 0xF];
}

}  // namespace

std::string postTraceLine(const std::string& app, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    char className[256] = {};
    char title[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    const std::string name = messageName(message);
    // Room for the usual line at once, instead of a new string for every piece.
    std::string line;
    line.reserve(app.size() + std::strlen(className) + std::strlen(title) + name.size() + 64);
    line.append("post ").append(app).append(" ").append(className).append(" \"").append(title).append("\" ");
    line.append(name);
    appendParameters(line, wParam, lParam);
    return line;
}

}  // namespace desktop
