#pragma once
// A message box to be shown later: what finds a reason to tell the user something inside the routing of
// an event or a timer's focus poll, where a modal box would stop the routing it interrupts, posts the
// notice to a hidden window of its own, and the box (OK alone) comes up when the message loop next
// dispatches, as any other message does.

#include "platform/Types.h"
#include "platform/dialog/MessageBox.h"

#include <deque>
#include <string>
#include <utility>

namespace platform {

class PostedNotice {
public:
    // `windowClass` names the hidden window's class: one per kind of notice.
    explicit PostedNotice(std::string windowClass) : windowClass(std::move(windowClass)) {}
    PostedNotice(const PostedNotice&) = delete;
    PostedNotice& operator=(const PostedNotice&) = delete;
    // Notices not yet shown are dropped with the window.
    ~PostedNotice();

    // Queues a box with that text and caption. Shows nothing when the hidden window cannot be made.
    void post(std::string text, std::string caption, UINT icon = MB_ICONEXCLAMATION);

private:
    struct Notice {
        std::string text;
        std::string caption;
        UINT icon;
    };
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool makeWindow();
    void showNext();

    std::string windowClass;
    HWND window = nullptr;
    bool classRegistered = false;
    std::deque<Notice> pending;
};

}  // namespace platform
