#pragma once
// The open message boxes and the log of the boxes shown. Internal to the platform layer.
//
// The log keeps the most recent boxes only, so a program that runs for days holds a bounded amount;
// a box still open is never dropped from it.

#include "platform/dialog/MessageBox.h"
#include "platform/window/ModalLoop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace platform::detail {

class MessageBoxBoard {
public:
    static MessageBoxBoard& instance();

    static constexpr std::size_t boxesKept = 1000;

    struct OpenBox {
        HWND window;
        UINT type;
        ModalLoop* loop;
    };

    // Logs the box and tells the observer; returns its number, for answered().
    std::uint64_t opened(const MessageBoxRecord& record, ModalLoop& loop);
    void answered(std::uint64_t number, int answer);
    void closed(HWND window);
    const OpenBox* topmost() const;
    const OpenBox* find(HWND window) const;

    std::vector<MessageBoxRecord> log() const;
    void setObserver(std::function<void(const MessageBoxRecord&)> observer) { observer_ = std::move(observer); }

private:
    void tell(const MessageBoxRecord& record) const;

    struct LoggedBox {
        std::uint64_t number;
        MessageBoxRecord record;
    };

    std::vector<OpenBox> open_;
    std::deque<LoggedBox> log_;
    std::uint64_t boxesShown_ = 0;
    std::function<void(const MessageBoxRecord&)> observer_;
};

}  // namespace platform::detail
