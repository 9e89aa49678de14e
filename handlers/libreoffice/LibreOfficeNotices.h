#pragma once
// What the LibreOffice handlers tell the user, each at most once a run: that automation is not to be
// had and keys are used instead (with how to enable it), and that LibreOffice did not answer in time.
// The boxes are posted notices: they come up when the message loop next dispatches, on the terminal
// or the page as any box does.

#include "platform/dialog/PostedNotice.h"

#include <chrono>
#include <string>

class LibreOfficeNotices {
public:
    static constexpr const char* caption = "LibreOffice automation";

    // Keys are used: LibreOffice is not set up (`setUp` false), or does not answer on its pipe.
    void keysInstead(bool setUp);
    // A call took longer than `bound` and was skipped.
    void notAnswered(std::chrono::milliseconds bound);

    static std::string keysInsteadText(bool setUp);
    static std::string notAnsweredText(std::chrono::milliseconds bound);

private:
    platform::PostedNotice notice{"Orbidesk LibreOffice Notice"};
    bool toldKeys = false;
    bool toldNotAnswered = false;
};
