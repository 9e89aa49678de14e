#pragma once
// What the person did on the page, as the page posts it: a JSON object {"kind": ..., ...}. The server
// thread only parses and checks it; the user-interface thread performs it through the platform's
// user-input API, exactly as a test or the desktop script would act.
//
//   activate/enter/escape/close/minimize/show {window}   click {control}     check {control, ticked}
//   pick {control, index}   drag {control, position}   key {control, key: left|right|up|down|pageup|
//   pagedown|home|end}   menu {window, command}   answer {answer}   chooseFile {path}   cancelFile {}
//   start {application, variant?}   stop {application}   cap {values: six integers}
//   focus {focused}: the page gained or lost the focus

#include "platform/Types.h"
#include "platform/errors/Expected.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {
class RunningStandIns;
}

namespace web {

class LiveDesktop;

struct UserAction {
    enum class Kind {
        Activate,
        Enter,
        Escape,
        Close,
        Minimize,
        Show,
        Click,
        Check,
        Pick,
        Drag,
        Key,
        Menu,
        Answer,
        ChooseFile,
        CancelFile,
        Start,
        Stop,
        Cap,
        Focus,
    };
    Kind kind = Kind::Activate;
    std::uint32_t window = 0;  // the window or control acted on
    int number = 0;            // index, position, command, answer or virtual key
    bool ticked = false;       // a check box's state, or whether the page has the focus
    std::string name;          // application name, or the chosen file's absolute path
    std::string variant;
    std::array<int, 6> cap{};
};

// The action, or a failure saying why: not JSON, an unknown kind, a missing or mistyped field, a file
// outside the run directory.
platform::Expected<UserAction> parseUserAction(std::string_view body, const std::filesystem::path& runDirectory);

// What actions act on besides the desktop itself.
struct ActionTargets {
    desktop::RunningStandIns& standIns;
    LiveDesktop& live;
};

// User-interface thread. Empty when the action was done; otherwise why it was not, in words for the
// person: the window is gone, hidden, disabled or behind a modal window, or the platform refused it.
// A person can only act on what is shown: hidden windows (the driver's, the program's own) stay out of
// reach, except that a hidden dialog of the program can be shown again, as from a task list.
std::string performUserAction(const UserAction& action, ActionTargets& targets);

}  // namespace web
