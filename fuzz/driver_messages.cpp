// Arbitrary sequences of messages posted to the driver link's hidden window, pumped now and then.
// Every input is a list of records: one byte choosing the message (a driver message, another registered
// one, a raw id, or "pump now"), then the message's wParam and lParam as 8 bytes each; a short last
// record is padded with zeros.
//
// After each pump: every button message came through once, in order; when motion was posted, it was
// reported once, drained down to the newest message's values, inside their axes' ranges; and nothing
// for the hidden window is left in the queue.

#include "fuzz/FuzzTarget.h"

#include "desktop/driver/SubstituteDriver.h"
#include "device/DriverLink.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Axes = std::array<std::int32_t, 6>;

struct ButtonReport {
    std::int32_t button;
    std::int32_t pressed;
    bool operator==(const ButtonReport&) const = default;
};

// What the callbacks reported since the last pump, next to what the messages posted since then predict.
struct Batch {
    std::vector<ButtonReport> expectedButtons;
    std::optional<Axes> expectedMotion;
    std::vector<ButtonReport> reportedButtons;
    std::optional<Axes> reportedMotion;
    int motionReports = 0;
    bool motionOutOfRange = false;
};

class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return position_ >= size_; }
    std::uint64_t take(std::size_t count)
    {
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint64_t byte = position_ < size_ ? data_[position_] : 0;
            ++position_;
            value |= byte << (8 * index);
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The wire format, worked out independently of the link: X, Y, Z (and A, B, C) in 11, 11 and 10 bits
// from the low end of the word, two's complement.
Axes expectedAxes(std::uint64_t wParam, std::uint64_t lParam)
{
    auto field = [](std::uint64_t parameter, int offset, int width) {
        const std::uint32_t word = static_cast<std::uint32_t>(parameter);
        const std::int32_t raw = static_cast<std::int32_t>((word >> offset) & ((1u << width) - 1));
        return raw >= (1 << (width - 1)) ? raw - (1 << width) : raw;
    };
    return {field(wParam, 0, 11), field(wParam, 11, 11), field(wParam, 22, 10),
            field(lParam, 0, 11), field(lParam, 11, 11), field(lParam, 22, 10)};
}

bool insideAxisRanges(const Axes& values)
{
    for (std::size_t axis = 0; axis < values.size(); ++axis) {
        const std::int32_t limit = axis == 2 || axis == 5 ? 512 : 1024;
        if (values[axis] < -limit || values[axis] >= limit)
            return false;
    }
    return true;
}

void pumpAndCheck(HWND hiddenWindow, Batch& batch)
{
    platform::pumpMessages();
    // A posted WM_CLOSE may have ended the window; what was queued for it is gone with it.
    if (IsWindow(hiddenWindow)) {
        requireInvariant(!batch.motionOutOfRange, "reported motion lies inside the axes' ranges");
        requireInvariant(batch.reportedButtons == batch.expectedButtons,
                         "every button message is reported once, in order");
        requireInvariant(batch.reportedMotion == batch.expectedMotion, "the newest motion message is the one reported");
        requireInvariant(batch.motionReports == (batch.expectedMotion ? 1 : 0),
                         "queued motion is reported once, drained");
        MSG left{};
        requireInvariant(!PeekMessageA(&left, hiddenWindow, 0, 0, PM_NOREMOVE),
                         "nothing is left queued for the window");
    }
    batch = Batch{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::resetDesktop();
    desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
    DriverLink link;
    requireInvariant(link.start(), "the link starts with the driver present");
    platform::pumpMessages();
    const HWND hiddenWindow = link.hiddenWindow();

    const UINT motionMessage = RegisterWindowMessageA("MotionEvent");
    const UINT pressMessage = RegisterWindowMessageA("ButtonPressEvent");
    const UINT releaseMessage = RegisterWindowMessageA("ButtonReleaseEvent");
    // Records 0 to 5 post motion, 6 to 10 the other registered messages, 11 to 13 a 16-bit id, 14 a
    // 32-bit id, 15 pumps.
    const UINT registeredMessages[] = {pressMessage, releaseMessage, RegisterWindowMessageA("CommandEvent"),
                                       RegisterWindowMessageA("__MOVECAP"),
                                       RegisterWindowMessageA("SomeoneElsesMessage")};

    Batch batch;
    link.setMotionCallback(
        [&batch](std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t a, std::int32_t b, std::int32_t c) {
            batch.reportedMotion = Axes{x, y, z, a, b, c};
            ++batch.motionReports;
            batch.motionOutOfRange |= !insideAxisRanges(*batch.reportedMotion);
        });
    link.setButtonCallback([&batch](std::int32_t button, std::int32_t pressed) {
        batch.reportedButtons.push_back({button, pressed});
    });

    InputBytes input(data, size);
    while (!input.atEnd() && IsWindow(hiddenWindow)) {
        const unsigned record = static_cast<unsigned>(input.take(1) % 16);
        if (record == 15) {
            pumpAndCheck(hiddenWindow, batch);
            continue;
        }
        UINT message = 0;
        if (record < 6)
            message = motionMessage;
        else if (record < 11)
            message = registeredMessages[record - 6];
        else
            message = static_cast<UINT>(input.take(record == 14 ? 4 : 2));
        // A posted WM_QUIT ends the program's loop, as anyone's can on the system we model: nothing after
        // it reaches the link.
        if (message == WM_QUIT)
            break;
        const std::uint64_t wParam = input.take(8);
        const std::uint64_t lParam = input.take(8);
        if (!PostMessageA(hiddenWindow, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)))
            continue;
        if (message == motionMessage)
            batch.expectedMotion = expectedAxes(wParam, lParam);
        else if (message == pressMessage || message == releaseMessage)
            batch.expectedButtons.push_back(
                {static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)), message == pressMessage ? 1 : 0});
    }
    pumpAndCheck(hiddenWindow, batch);
    return 0;
}
