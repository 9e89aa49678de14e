#include "drivers/evdev/FrameTranslator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drivers {

namespace {

// X, Y, A and B span -1024..1023 on the wire, Z and C -512..511.
constexpr AxisValues wireLimits = {1024, 1024, 512, 1024, 1024, 512};
constexpr AxisValues rest{};

}  // namespace

FrameTranslator::FrameTranslator(DeviceDescription description, TranslationSettings settings)
    : description_(std::move(description)),
      settings_(std::move(settings)),
      deviceValues_(restingValues()),
      reportedValues_(deviceValues_)
{}

// Relative axes rest at 0; absolute ones in the middle of their range, which is where they are taken to
// be until the device reports otherwise.
AxisValues FrameTranslator::restingValues() const
{
    AxisValues values{};
    if (description_.relative())
        return values;
    for (std::size_t axis = 0; axis < values.size(); ++axis)
        values[axis] = middle(description_.axes[axis]);
    return values;
}

// A whole value, so that a range with an even count of values still has an exact rest.
int FrameTranslator::middle(const SourceAxis& axis)
{
    return static_cast<int>(axis.minimum + std::floor((static_cast<double>(axis.maximum) - axis.minimum + 1) / 2));
}

void FrameTranslator::take(const input_event& event)
{
    // As the kernel documents SYN_DROPPED: everything up to and including the next SYN_REPORT belongs
    // to frames that were cut short, and the frame in progress is forgotten too.
    if (event.type == EV_SYN && event.code == SYN_DROPPED) {
        dropping_ = true;
        ++framesDropped_;
        startFrame();
        return;
    }
    if (dropping_) {
        dropping_ = !(event.type == EV_SYN && event.code == SYN_REPORT);
        return;
    }
    const unsigned axisType = description_.relative() ? EV_REL : EV_ABS;
    if (event.type == axisType && event.code < deviceValues_.size()) {
        deviceValues_[event.code] = event.value;
        frameHasAxis_ = true;
        return;
    }
    if (event.type == EV_KEY && event.value != 2) {
        const int button = description_.buttonNumber(event.code);
        if (button < 0)
            return;
        const bool pressed = event.value != 0;
        const auto found = std::find(frameHeld_.begin(), frameHeld_.end(), static_cast<unsigned>(button));
        if (pressed == (found != frameHeld_.end()))
            return;  // no change: a press of a held button, a release of one never pressed
        if (pressed)
            frameHeld_.push_back(button);
        else
            frameHeld_.erase(found);
        frameButtons_.push_back({static_cast<unsigned>(button), pressed});
        return;
    }
    if (event.type != EV_SYN || event.code != SYN_REPORT)
        return;
    if (frameHasAxis_)
        newestFrame_ = wireValues();
    reportedValues_ = deviceValues_;
    held_ = frameHeld_;
    buttons_.insert(buttons_.end(), frameButtons_.begin(), frameButtons_.end());
    startFrame();
}

// The next frame starts from what the last SYN_REPORT made of the device: relative axes at rest,
// absolute ones where they were reported, the buttons held then.
void FrameTranslator::startFrame()
{
    deviceValues_ = description_.relative() ? AxisValues{} : reportedValues_;
    frameHeld_ = held_;
    frameButtons_.clear();
    frameHasAxis_ = false;
}

unsigned FrameTranslator::takeFramesDropped()
{
    return std::exchange(framesDropped_, 0);
}

DriverOutput FrameTranslator::takeOutput()
{
    DriverOutput output;
    output.buttons.swap(buttons_);
    if (newestFrame_)
        output.motion = postable(*newestFrame_);
    newestFrame_.reset();
    return output;
}

std::optional<AxisValues> FrameTranslator::idle()
{
    if (!description_.relative())
        return std::nullopt;
    return postable(rest);
}

DriverOutput FrameTranslator::letGo()
{
    DriverOutput output;
    for (unsigned button : held_)
        output.buttons.push_back({button, false});
    held_.clear();
    buttons_.clear();
    newestFrame_.reset();
    dropping_ = false;
    reportedValues_ = restingValues();
    startFrame();
    output.motion = postable(rest);
    return output;
}

std::optional<AxisValues> FrameTranslator::postable(const AxisValues& motion)
{
    if (motion == rest && lastPosted_ == rest)
        return std::nullopt;
    lastPosted_ = motion;
    return motion;
}

AxisValues FrameTranslator::wireValues() const
{
    AxisValues wire{};
    for (std::size_t axis = 0; axis < wire.size(); ++axis) {
        const AxisMapping::Source source = settings_.mapping.sources[axis];
        const int limit = wireLimits[axis];
        const int value = scaled(source.axis, limit);
        wire[axis] = std::clamp(source.negated ? -value : value, -limit, limit - 1);
    }
    return wire;
}

// The device's value as a share of its full deflection, times the wire axis's limit. The share is
// bounded so that no value a device or a recording can send overflows on the way to the clamp.
int FrameTranslator::scaled(int deviceAxis, int wireLimit) const
{
    const double value = deviceValues_[deviceAxis];
    double share = 0;
    if (description_.relative()) {
        if (settings_.relativeFullScale > 0)
            share = value / settings_.relativeFullScale;
    } else {
        const SourceAxis& axis = description_.axes[deviceAxis];
        const double centre = middle(axis);
        // Each side by its own half: a range with an even count of values has one more value below
        // its middle than above, and both ends are full deflection.
        const double half = value >= centre ? axis.maximum - centre : centre - axis.minimum;
        // A side without values says nothing about deflection; within the flat zone the cap is at rest.
        if (half > 0 && std::abs(value - centre) > axis.flat)
            share = (value - centre) / half;
    }
    return static_cast<int>(std::lround(std::clamp(share, -2.0, 2.0) * wireLimit));
}

}  // namespace drivers
