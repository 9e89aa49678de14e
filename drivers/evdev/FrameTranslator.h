#pragma once
// Turns a six-axis device's events into what the driver posts: each SYN_REPORT frame becomes the six
// values of the driver link (scaled, mapped, clamped), keys become button presses and releases.
//
// Absolute axes keep their value until the device reports another; they are scaled from the device's
// range, its middle being rest. Relative axes report the cap's deflection anew in every frame, and the
// kernel passes on no relative event of value 0: an axis that a frame does not mention is at rest, and
// a device that sends no frame for a while has been let go (see idle()). Their full scale is a setting.
//
// Frames are coalesced: what takeOutput() hands back is the newest frame since the last call, so a
// driver that reads a flood of frames at once posts one motion. A frame that only repeats rest once rest
// has been posted, or that carries no axis at all (keys alone), posts no motion.

#include "drivers/evdev/AxisMapping.h"
#include "drivers/evdev/DeviceDescription.h"

#include <linux/input.h>

#include <optional>
#include <vector>

namespace drivers {

struct TranslationSettings {
    AxisMapping mapping = AxisMapping::standard();
    // The relative deflection that reaches the end of a wire axis's range.
    int relativeFullScale = 350;
};

struct ButtonChange {
    unsigned button = 0;
    bool pressed = false;
    bool operator==(const ButtonChange&) const = default;
};

// What to post, in this order: the buttons, then the motion.
struct DriverOutput {
    std::vector<ButtonChange> buttons;
    std::optional<AxisValues> motion;
};

class FrameTranslator {
public:
    FrameTranslator(DeviceDescription description, TranslationSettings settings);

    // Takes one event. Unknown codes and key repeats are ignored. Axes and keys count when their frame
    // ends (SYN_REPORT); SYN_DROPPED forgets the frame in progress and everything up to and including
    // the next SYN_REPORT.
    void take(const input_event& event);
    // How many SYN_DROPPED came since the last call.
    unsigned takeFramesDropped();
    // What the events taken since the last call give; empty when there is nothing to post.
    DriverOutput takeOutput();
    // No frame came for the device's idle period: a relative device has been let go, so all-zero motion
    // once, when the last motion posted was not that. Absolute devices only go quiet when held still.
    std::optional<AxisValues> idle();
    // The device is gone: every held button released and all-zero motion, as far as not posted yet.
    DriverOutput letGo();

    const DeviceDescription& description() const { return description_; }

private:
    AxisValues restingValues() const;
    static int middle(const SourceAxis& axis);
    AxisValues wireValues() const;
    int scaled(int deviceAxis, int wireLimit) const;
    std::optional<AxisValues> postable(const AxisValues& motion);

    DeviceDescription description_;
    TranslationSettings settings_;
    void startFrame();

    AxisValues deviceValues_{};    // X, Y, Z, RX, RY, RZ as the frame in progress has them
    AxisValues reportedValues_{};  // as the last SYN_REPORT left them
    bool frameHasAxis_ = false;    // the frame in progress reported an axis
    bool dropping_ = false;        // after SYN_DROPPED, until the next SYN_REPORT
    unsigned framesDropped_ = 0;
    std::optional<AxisValues> newestFrame_;
    std::vector<ButtonChange> buttons_;       // of the frames ended since the last takeOutput
    std::vector<ButtonChange> frameButtons_;  // of the frame in progress
    std::vector<unsigned> held_;              // buttons pressed and not released, as of the last frame
    std::vector<unsigned> frameHeld_;         // the same, with the frame in progress
    AxisValues lastPosted_{};
};

}  // namespace drivers
