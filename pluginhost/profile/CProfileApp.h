#pragma once
// A profile seen as an application handler, beside the compiled plug-ins: its functions are listed,
// assigned, saved and dispatched as theirs are ("No Action" first, with the profile's thresholds and
// rates), and each presses the keys the profile gives for the class of the window it last recognised.

#include "core/CAppHandler.h"
#include "pluginhost/profile/Profile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CProfileApp : public CAppHandler {
public:
    // `file` is where the profile came from, for the messages that name it.
    CProfileApp(Profile profile, std::string file);

    // Forgets the window recognised last.
    void initialize() override;
    // True for a window of one of the profile's classes that is not taken elsewhere, which is then the
    // one the functions press their keys in. Otherwise false, and the window before is kept.
    bool match(HWND window) override;

    // The first-start assignment: each axis gets the function the profile gives it (the others "No
    // Action", the buttons nothing), and every function its default threshold and rate and, on its
    // axis, the direction the profile gives.
    void applyFirstStartSettings();

    // Presses, in the window recognised last, the keys its class takes for the function at
    // `functionIndex` of the profile: those for a value above 0, else those for 0 and below. What the
    // last PostMessageA returned; 0 with nothing posted when no window is recognised, it is gone or now
    // of another class.
    std::int32_t press(std::size_t functionIndex, std::int32_t value) const;

    // Asked about each window of the profile's classes: true leaves that window to another handler (a
    // built-in one that drives the program better while it can); none asks nobody.
    std::function<bool(HWND window)> windowTakenElsewhere;

    // Serves windows of that class no longer (another handler has them).
    void dropClass(std::string_view className);

    const Profile& profile() const { return profile_; }
    const std::string& file() const { return file_; }

private:
    Profile profile_;
    std::string file_;
    HWND recognised = nullptr;
};

// The handler of every profile function, following the call protocol: on every N-th call it presses the
// function's keys for the sign of the triggering axis value.
void profileFunctionHandler(AppFunction* function);
