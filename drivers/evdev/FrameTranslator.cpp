#include "drivers/evdev/FrameTranslator.h"

#include <algorithm>
#include <cmath>

namespace drivers {

namespace {

// X, Y, A and B span -1024..1023 on the wire, Z and C -512..511.
constexpr AxisValues wireLimits = {1024, 1024, 512, 1024, 1024, 512};
constexpr AxisValues rest{};

}  // namespace

FrameTranslator::FrameTranslator(DeviceDescription description, TranslationSettings settings)
    : description_(std::move(description)), settings_(std::move(settings)), deviceValues_(restingValues())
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
        const auto found = std::find(held_.begin(), held_.end(), static_cast<unsigned>(button));
        if (pressed == (found != held_.end()))
            return;  // no change: a press of a held button, a release of one never pressed
        if (pressed)
            held_.push_back(button);
        else
            held_.erase(found);
        buttons_.push_back({static_cast<unsigned>(button), pressed});
        return;
    }
    if (event.type != EV_SYN)
        return;
    if (event.code == SYN_REPORT && frameHasAxis_)
        newestFrame_ = wireValues();
    if (event.code == SYN_REPORT || event.code == SYN_DROPPED) {
        frameHasAxis_ = false;
        if (description_.relative())
            deviceValues_ = {};
    }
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
    frameHasAxis_ = false;
    deviceValues_ = restingValues();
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
        const double halfRange = (static_cast<double>(axis.maximum) - axis.minimum) / 2;
        // A range of one value says nothing about deflection; within the flat zone the cap is at rest.
        if (halfRange > 0 && std::abs(value - middle(axis)) > axis.flat)
            share = (value - middle(axis)) / halfRange;
    }
    return static_cast<int>(std::lround(std::clamp(share, -2.0, 2.0) * wireLimit));
}

}  // namespace drivers
