// From a six-axis device's events to the driver link's values: scaling, clamping, mapping, rest,
// buttons and coalescing, on sequences of frames.

#include "tests/drivers/DeviceEvents.h"

#include "drivers/evdev/FrameTranslator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

using namespace drivertest;
using drivers::AxisMapping;
using drivers::AxisValues;
using drivers::ButtonChange;
using drivers::DeviceDescription;
using drivers::FrameTranslator;

// Events read at once, and what the translator makes of them.
struct Batch {
    // Taken one by one, with a single takeOutput() after the last; the list may hold several
    // frames or an unfinished one.
    std::vector<input_event> events;
    // Empty means that nothing is posted, which is different from six zeros: those are a return to
    // rest that has to be posted.
    std::optional<AxisValues> motion;
    std::vector<ButtonChange> buttons = {};
};

// The batches share one translator, so a later batch also checks what the earlier ones left
// behind, such as kept absolute values, held buttons and the last posted motion.
struct Case {
    const char* name;
    DeviceDescription device;
    std::vector<Batch> batches;
    std::string mapping = "x,y,z,rx,ry,rz";
};

AxisMapping mappingOf(const std::string& text)
{
    const auto mapping = AxisMapping::parse(text);
    EXPECT_TRUE(mapping) << mapping.error();
    return mapping.value_or(AxisMapping::standard());
}

void play(const Case& test)
{
    SCOPED_TRACE(test.name);
    // 350 is the relative deflection that counts as full scale; absolute devices are scaled by
    // their own range instead.
    FrameTranslator translator(test.device, {mappingOf(test.mapping), 350});
    for (std::size_t index = 0; index < test.batches.size(); ++index) {
        const Batch& batch = test.batches[index];
        for (const input_event& each : batch.events)
            translator.take(each);
        const drivers::DriverOutput output = translator.takeOutput();
        EXPECT_EQ(output.motion, batch.motion) << "batch " << index;
        EXPECT_EQ(output.buttons, batch.buttons) << "batch " << index;
    }
}

TEST(FrameTranslatorTest, ScalesIntoTheWireRangesAndClamps)
{
    // Results at index 2 and 5 have ten bits, -512..511, the others eleven, -1024..1023. So rel z
    // 105 gives 105 * 512 / 350 = 153.6, rounded to 154, and x 20 gives 58.5, rounded to 59.
    // INT_MAX times 1024 does not fit an int and must still clamp. Over 0..255 rest is 128: 191 is
    // 63 of the 127 steps above it, 508, and 64 is 64 of the 128 below, -512. The flat zone is not
    // subtracted: 11 gives 32, as 11 * 1024 / 350.
    const Case cases[] = {
        {"relative half scale", relativeCap(), {{{rel(REL_Y, 175), report()}, AxisValues{0, 512, 0, 0, 0, 0}}}},
        {"relative each axis",
         relativeCap(),
         {{{rel(REL_X, 35), rel(REL_Y, 70), rel(REL_Z, 105), rel(REL_RX, 140), rel(REL_RY, 175), rel(REL_RZ, 210),
            report()},
           AxisValues{102, 205, 154, 410, 512, 307}}}},
        {"relative rounds to the nearest value",
         relativeCap(),
         {{{rel(REL_X, 20), rel(REL_Y, -20), report()}, AxisValues{59, -59, 0, 0, 0, 0}}}},
        {"relative full scale clamps the top only",
         relativeCap(),
         {{{rel(REL_X, 350), rel(REL_Y, -350), rel(REL_Z, 350), rel(REL_RZ, -350), report()},
           AxisValues{1023, -1024, 511, 0, 0, -512}}}},
        {"relative beyond any scale",
         relativeCap(),
         {{{rel(REL_X, INT_MAX), rel(REL_Y, INT_MIN), rel(REL_Z, INT_MIN), rel(REL_RZ, INT_MAX), report()},
           AxisValues{1023, -1024, -512, 0, 0, 511}}}},
        {"absolute from its range",
         absoluteCap(),
         {{{abs(ABS_Y, 175), abs(ABS_RX, -350), abs(ABS_RZ, 350), report()}, AxisValues{0, 512, 0, -1024, 0, 511}}}},
        {"absolute range with an even count has an exact rest",
         absoluteCap(0, 1023),
         {{{abs(ABS_X, 1023), abs(ABS_Y, 0), abs(ABS_Z, 0), report()}, AxisValues{1023, -1024, -512, 0, 0, 0}},
          {{abs(ABS_X, 512), abs(ABS_Y, 512), abs(ABS_Z, 512), report()}, AxisValues{0, 0, 0, 0, 0, 0}}}},
        {"each side of the middle by its own half: both ends of 0..255",
         absoluteCap(0, 255),
         {{{abs(ABS_X, 255), abs(ABS_Y, 0), abs(ABS_Z, 128), abs(ABS_RX, 191), abs(ABS_RY, 64), report()},
           AxisValues{1023, -1024, 0, 508, -512, 0}}}},
        {"absolute within the flat zone is rest",
         absoluteCap(-350, 350, 10),
         {{{abs(ABS_X, 10), abs(ABS_Y, 11), report()}, AxisValues{0, 32, 0, 0, 0, 0}}}},
        {"absolute range of one value or upside down says nothing",
         absoluteCap(5, 5),
         {{{abs(ABS_X, 5), abs(ABS_Y, 900), report()}, std::nullopt}}},
        {"absolute range upside down", absoluteCap(350, -350), {{{abs(ABS_X, 100), report()}, std::nullopt}}},
    };
    for (const Case& test : cases)
        play(test);
}

TEST(FrameTranslatorTest, TheMappingChoosesAndTurnsTheAxes)
{
    // The mapping picks the device axis first, and the scale then follows the output: rz 210 in
    // third place gives 210 * 512 / 350 = 307, y 70 turned in first place gives -205. Turning the
    // lowest value gives 1024 or 512, one more than the field holds; unclamped, it would wrap
    // round to full deflection the other way.
    const Case cases[] = {
        {"reordered and turned",
         relativeCap(),
         {{{rel(REL_X, 35), rel(REL_Y, 70), rel(REL_Z, 105), rel(REL_RX, 140), rel(REL_RY, 175), rel(REL_RZ, 210),
            report()},
           AxisValues{-205, 102, 307, 410, -512, 154}}},
         "-y,x,rz,rx,-ry,z"},
        {"turning the lowest value still fits the wire",
         relativeCap(),
         {{{rel(REL_X, -350), rel(REL_RZ, -350), report()}, AxisValues{1023, 0, 0, 0, 0, 511}}},
         "-x,y,z,rx,ry,-rz"},
    };
    for (const Case& test : cases)
        play(test);
}

// Rest is judged against the motion last handed out, not against the last frame: 175 and back to 0
// within one batch posts nothing if the batch began at rest. Only rest is held back as a repeat;
// an equal deflection is posted again.
TEST(FrameTranslatorTest, FramesCoalesceAndRestIsPostedOnce)
{
    // The drop cases rest on one rule: a frame takes effect at its report, and a drop throws away
    // everything from the last report to the next. With Y 175 reported, then Y 350, a drop, Y 0
    // and a report, Y stays at 175, so the following X frame gives 512 for both. A key press lost
    // this way does not count as held, which is why the same press in the next batch is still a
    // change.
    const Case cases[] = {
        {"a flood gives the newest frame",
         relativeCap(),
         {{{rel(REL_Y, 100), report(), rel(REL_Y, 150), report(), rel(REL_Y, 175), report()},
           AxisValues{0, 512, 0, 0, 0, 0}}}},
        {"a relative axis a frame does not mention is at rest",
         relativeCap(),
         {{{rel(REL_X, 175), rel(REL_Y, 175), report()}, AxisValues{512, 512, 0, 0, 0, 0}},
          {{rel(REL_Y, 175), report()}, AxisValues{0, 512, 0, 0, 0, 0}}}},
        {"an absolute axis keeps its value",
         absoluteCap(),
         {{{abs(ABS_X, 175), report()}, AxisValues{512, 0, 0, 0, 0, 0}},
          {{abs(ABS_Y, 175), report()}, AxisValues{512, 512, 0, 0, 0, 0}}}},
        {"an unfinished frame waits for its report",
         relativeCap(),
         {{{rel(REL_Y, 175)}, std::nullopt}, {{report()}, AxisValues{0, 512, 0, 0, 0, 0}}}},
        {"back to rest once, not again",
         absoluteCap(),
         {{{abs(ABS_Y, 175), report()}, AxisValues{0, 512, 0, 0, 0, 0}},
          {{abs(ABS_Y, 0), report()}, AxisValues{0, 0, 0, 0, 0, 0}},
          {{abs(ABS_X, 0), report()}, std::nullopt}}},
        {"rest at the start is nothing new", absoluteCap(), {{{abs(ABS_Z, 0), report()}, std::nullopt}}},
        {"a flood that ends at rest posts rest",
         absoluteCap(),
         {{{abs(ABS_Y, 175), report()}, AxisValues{0, 512, 0, 0, 0, 0}},
          {{abs(ABS_Y, 210), report(), abs(ABS_Y, 0), report()}, AxisValues{0, 0, 0, 0, 0, 0}}}},
        {"a flood from rest to rest posts nothing",
         absoluteCap(),
         {{{abs(ABS_Y, 175), report(), abs(ABS_Y, 0), report()}, std::nullopt}}},
        {"a held cap repeats its motion",
         relativeCap(),
         {{{rel(REL_Z, 175), report()}, AxisValues{0, 0, 256, 0, 0, 0}},
          {{rel(REL_Z, 175), report()}, AxisValues{0, 0, 256, 0, 0, 0}}}},
        {"dropped events discard the frame in progress",
         relativeCap(),
         {{{rel(REL_X, 175), event(EV_SYN, SYN_DROPPED, 0), report()}, std::nullopt}}},
        {"after dropped events everything up to the next report is skipped, and no stale value stays",
         absoluteCap(),
         {{{abs(ABS_Y, 350), event(EV_SYN, SYN_DROPPED, 0), abs(ABS_X, 350), report()}, std::nullopt},
          {{abs(ABS_Z, 35), report()}, AxisValues{0, 0, 51, 0, 0, 0}}}},
        {"an absolute axis keeps the value of the last frame before the drop",
         absoluteCap(),
         {{{abs(ABS_Y, 175), report(), abs(ABS_Y, 350), event(EV_SYN, SYN_DROPPED, 0), abs(ABS_Y, 0), report(),
            abs(ABS_X, 175), report()},
           AxisValues{512, 512, 0, 0, 0, 0}}}},
        {"relative motion after the drop counts from its first whole frame",
         relativeCap(),
         {{{rel(REL_X, 175), event(EV_SYN, SYN_DROPPED, 0), rel(REL_Y, 175), report(), rel(REL_Z, 175), report()},
           AxisValues{0, 0, 256, 0, 0, 0}}}},
        {"keys of a dropped frame are forgotten",
         relativeCap(),
         {{{key(BTN_0, 1), event(EV_SYN, SYN_DROPPED, 0), key(BTN_1, 1), report()}, std::nullopt},
          {{key(BTN_0, 1), report()}, std::nullopt, {{0, true}}}}},
        {"other event types pass by",
         relativeCap(),
         {{{event(EV_MSC, MSC_SCAN, 4), event(EV_REL, REL_WHEEL, 3), event(EV_ABS, ABS_X, 300), report()},
           std::nullopt}}},
    };
    for (const Case& test : cases)
        play(test);
}

TEST(FrameTranslatorTest, KeysBecomeButtonsNumberedInTheDevicesKeyOrder)
{
    // Changes keep the order of the events, so BTN_LEFT before BTN_0 gives 2, then 0. Of the stray
    // events, value 2 is the kernel's autorepeat, the second press finds button 0 already held,
    // button 1 was never pressed, and the device has no KEY_A.
    const Case cases[] = {
        {"press and release",
         relativeCap(),
         {{{key(BTN_1, 1), report()}, std::nullopt, {{1, true}}},
          {{key(BTN_1, 0), report()}, std::nullopt, {{1, false}}}}},
        {"other key codes count after the numbered buttons",
         relativeCap(),
         {{{key(BTN_LEFT, 1), key(BTN_0, 1), report()}, std::nullopt, {{2, true}, {0, true}}}}},
        {"repeats, double presses and strays change nothing",
         relativeCap(),
         {{{key(BTN_0, 1), key(BTN_0, 2), key(BTN_0, 1), key(BTN_1, 0), key(KEY_A, 1), report()},
           std::nullopt,
           {{0, true}}}}},
        {"a button comes before the motion read with it",
         relativeCap(),
         {{{rel(REL_Y, 175), report(), key(BTN_0, 1), rel(REL_Y, -175), report()},
           AxisValues{0, -512, 0, 0, 0, 0},
           {{0, true}}}}},
    };
    for (const Case& test : cases)
        play(test);
}

TEST(FrameTranslatorTest, IdleLetsARelativeDeviceComeToRest)
{
    FrameTranslator relative(relativeCap(), {});
    EXPECT_EQ(relative.idle(), std::nullopt) << "nothing was moving";
    relative.take(rel(REL_Y, 175));
    relative.take(report());
    // idle() answers from the last motion handed out, so the output has to be taken first.
    ASSERT_TRUE(relative.takeOutput().motion);
    EXPECT_EQ(relative.idle(), (AxisValues{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(relative.idle(), std::nullopt) << "rest is posted once";

    FrameTranslator absolute(absoluteCap(), {});
    absolute.take(abs(ABS_Y, 175));
    absolute.take(report());
    // An absolute device sends nothing while its value stays the same, so silence must not be read
    // as rest.
    ASSERT_TRUE(absolute.takeOutput().motion);
    EXPECT_EQ(absolute.idle(), std::nullopt) << "a quiet absolute device is held still";
}

TEST(FrameTranslatorTest, LettingGoReleasesHeldButtonsAndRests)
{
    FrameTranslator translator(absoluteCap(), {});
    translator.take(key(BTN_0, 1));
    translator.take(abs(ABS_X, 175));
    translator.take(report());
    ASSERT_TRUE(translator.takeOutput().motion);
    translator.take(abs(ABS_X, 200));  // a frame cut off by the unplugging

    // The unfinished frame with X 200 must not show up: letting go gives the release and rest
    // only, whatever was in progress.
    const drivers::DriverOutput output = translator.letGo();
    EXPECT_EQ(output.buttons, (std::vector<ButtonChange>{{0, false}}));
    EXPECT_EQ(output.motion, (AxisValues{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(translator.letGo().motion) << "already at rest";
}

// Reports exactly the listed codes. The range and the flat zone differ with the code, so a
// description that asked for the wrong axis would show it in its numbers.
class ListedCapabilities : public drivers::DeviceCapabilities {
public:
    std::vector<std::pair<unsigned, unsigned>> codes;
    bool has(unsigned type, unsigned code) const override
    {
        return std::find(codes.begin(), codes.end(), std::pair{type, code}) != codes.end();
    }
    int absoluteMinimum(unsigned code) const override { return -100 - static_cast<int>(code); }
    int absoluteMaximum(unsigned code) const override { return 100 + static_cast<int>(code); }
    int absoluteFlat(unsigned code) const override { return static_cast<int>(code); }
};

TEST(DeviceDescriptionTest, SixAxesOfOneKindMakeAController)
{
    using Kind = drivers::SourceAxis::Kind;
    struct Case {
        const char* name;
        std::vector<unsigned> relative;
        std::vector<unsigned> absolute;
        Kind kind;
    };
    const std::vector<unsigned> six{0, 1, 2, 3, 4, 5};
    // Six axes of one kind are needed. In the last case the relative set lacks code 5 and the
    // absolute set lacks code 0; the two are not joined, and axis 5 counts as missing although its
    // absolute code is there.
    const Case cases[] = {
        {"relative", six, {}, Kind::Relative},
        {"absolute", {}, six, Kind::Absolute},
        {"both: absolute wins", six, six, Kind::Absolute},
        {"a mouse", {REL_X, REL_Y, REL_WHEEL}, {}, Kind::Missing},
        {"five of each", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, Kind::Missing},
    };
    for (const Case& test : cases) {
        ListedCapabilities capabilities;
        for (unsigned code : test.relative)
            capabilities.codes.push_back({EV_REL, code});
        for (unsigned code : test.absolute)
            capabilities.codes.push_back({EV_ABS, code});
        // Listed with the higher code first on purpose: BTN_0 must still become button 0 and
        // BTN_LEFT button 1, so the numbers do not follow the order of this list.
        capabilities.codes.push_back({EV_KEY, BTN_LEFT});
        capabilities.codes.push_back({EV_KEY, BTN_0});
        const DeviceDescription description = drivers::describeDevice(test.name, capabilities);
        EXPECT_EQ(description.hasSixAxes(), test.kind != Kind::Missing) << test.name;
        EXPECT_EQ(description.axes[5].kind, test.kind) << test.name;
        EXPECT_EQ(description.buttonNumber(BTN_0), 0) << test.name;
        EXPECT_EQ(description.buttonNumber(BTN_LEFT), 1) << test.name;
        EXPECT_EQ(description.buttonNumber(BTN_1), -1) << test.name;
        if (test.kind == Kind::Absolute) {
            // Axis 5 asks with code 5, which gives -100 - 5, 100 + 5 and 5.
            EXPECT_EQ(description.axes[5].minimum, -105);
            EXPECT_EQ(description.axes[5].maximum, 105);
            EXPECT_EQ(description.axes[5].flat, 5);
        }
    }
}

}  // namespace
