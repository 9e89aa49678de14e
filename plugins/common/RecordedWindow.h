#pragma once
// The top-level window a plug-in last recognised. Each plug-in library holds one (it is linked into each
// library separately), and every function entry acts on it. Nothing checks that it is still alive: a
// closed application makes the target searches of the next call find nothing.

#include <string_view>

#include "platform/Types.h"

namespace plugin {

// A plug-in's window rule: which text of a top-level window it reads (the title, or the class, which on
// the real desktop is the class part of WM_CLASS) and the test that says the window belongs to the
// plug-in's application.
struct WindowRule {
    enum class Reads { Title, ClassName };
    Reads reads;
    bool (*holds)(std::string_view text);
};

constexpr WindowRule titleRule(bool (*holds)(std::string_view title))
{
    return {WindowRule::Reads::Title, holds};
}
constexpr WindowRule classRule(bool (*holds)(std::string_view className))
{
    return {WindowRule::Reads::ClassName, holds};
}

class RecordedWindow {
public:
    // Reads the window's title or class (at most 255 characters) and records the window when the rule
    // holds. A null window, or a text that fails the rule, gives false and keeps what was recorded before.
    bool match(HWND window, WindowRule rule);
    void forget() { window_ = nullptr; }
    HWND window() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The library's one remembered window.
RecordedWindow& recordedWindow();

inline bool contains(std::string_view title, std::string_view text)
{
    return title.find(text) != std::string_view::npos;
}

}
