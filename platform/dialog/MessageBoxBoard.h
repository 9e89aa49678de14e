#pragma once
// The open message boxes and the log of every box shown. Internal to the platform layer.

#include "platform/dialog/MessageBox.h"
#include "platform/window/ModalLoop.h"

#include <functional>
#include <vector>

namespace platform::detail {

class MessageBoxBoard {
public:
    static MessageBoxBoard& instance();

    struct OpenBox {
        HWND window;
        UINT type;
        ModalLoop* loop;
    };

    // Logs the box and tells the observer; returns its place in the log.
    std::size_t opened(const MessageBoxRecord& record, ModalLoop& loop);
    void answered(std::size_t logIndex, int answer);
    void closed(HWND window);
    const OpenBox* topmost() const;
    const OpenBox* find(HWND window) const;

    std::vector<MessageBoxRecord> log() const { return log_; }
    void setObserver(std::function<void(const MessageBoxRecord&)> observer) { observer_ = std::move(observer); }

private:
    void tell(const MessageBoxRecord& record) const;

    std::vector<OpenBox> open_;
    std::vector<MessageBoxRecord> log_;
    std::function<void(const MessageBoxRecord&)> observer_;
};

}  // namespace platform::detail
