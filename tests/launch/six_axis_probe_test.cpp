// The udev helper of the device access rule, run as udev runs it on an event device's sysfs folder:
// it marks devices with all six relative or all six absolute axes, whoever made them, and nothing else.
// The folders are written here in the kernel's own format: from the device descriptions of the
// recordings, and from descriptions of other kinds of devices.

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include "drivers/evdev/SysfsCapabilities.h"

#include <evemu.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

const std::string probe = std::string(ORBIDESK_BINARY_DIR) + "/bin/orbidesk-six-axis-probe";

// The capability files ("ev", "key", "rel", "abs") of an input device; a missing file is left out.
using CapabilityTexts = std::map<std::string, std::string>;

// A bitmap as the kernel prints it: 64-bit words in hexadecimal, highest first, leading zero words
// left out.
std::string kernelBitmapText(const std::vector<bool>& bits)
{
    std::vector<unsigned long> words((bits.size() + 63) / 64 + 1, 0);
    for (std::size_t bit = 0; bit < bits.size(); ++bit)
        if (bits[bit])
            words[bit / 64] |= 1UL << (bit % 64);
    while (words.size() > 1 && words.back() == 0)
        words.pop_back();
    std::string text;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%lx", *word);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text + "\n";
}

CapabilityTexts capabilitiesOfRecording(const fs::path& recording)
{
    std::unique_ptr<evemu_device, decltype(&evemu_delete)> device(evemu_new(nullptr), evemu_delete);
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(recording.c_str(), "r"), std::fclose);
    EXPECT_TRUE(file && evemu_read(device.get(), file.get()) > 0) << recording;
    const auto bitmap = [&](int type, int last) {
        std::vector<bool> bits(last + 1);
        for (int code = 0; code <= last; ++code)
            bits[code] =
                type < 0 ? evemu_has_bit(device.get(), code) > 0 : evemu_has_event(device.get(), type, code) > 0;
        return kernelBitmapText(bits);
    };
    return {{"ev", bitmap(-1, EV_MAX)},
            {"key", bitmap(EV_KEY, KEY_MAX)},
            {"rel", bitmap(EV_REL, REL_MAX)},
            {"abs", bitmap(EV_ABS, ABS_MAX)}};
}

// Runs the helper on an event folder whose input device has `texts`; what it prints.
childprocess::Finished probeDevice(const CapabilityTexts& texts, const TemporaryDirectory& folder)
{
    const fs::path event = folder.path() / "input7" / "event5";
    fs::create_directories(event);
    fs::create_directory_symlink("..", event / "device");
    fs::create_directory(folder.path() / "input7" / "capabilities");
    for (const auto& [name, text] : texts)
        writeBytes(folder.path() / "input7" / "capabilities" / name, text);
    return childprocess::run({probe, event.string()}, {}, folder.path());
}

TEST(SixAxisProbe, MarksTheRecordedControllersByTheirAxes)
{
    const fs::path recordings = fs::path(ORBIDESK_SOURCE_DIR) / "tests" / "fixtures" / "recordings";
    const std::pair<const char*, const char*> cases[] = {{"relative-cap.evemu", "relative"},
                                                         {"absolute-cap.evemu", "absolute"}};
    for (const auto& [recording, kind] : cases) {
        TemporaryDirectory folder;
        const auto result = probeDevice(capabilitiesOfRecording(recordings / recording), folder);
        EXPECT_EQ(result.exitCode, 0) << recording << result.errors;
        EXPECT_EQ(result.output, std::string("ORBIDESK_SIX_AXIS=1\nORBIDESK_SIX_AXIS_KIND=") + kind + "\n")
            << recording;
    }
}

TEST(SixAxisProbe, LeavesOtherDevicesAndUnreadableDescriptionsUnmarked)
{
    struct Case {
        const char* device;
        CapabilityTexts texts;
        std::string output;
    };
    const Case cases[] = {
        {"a mouse: X, Y and two wheels", {{"ev", "17\n"}, {"key", "70000 0 0 0 0\n"}, {"rel", "903\n"}}, ""},
        {"a tablet: five absolute axes", {{"ev", "b\n"}, {"key", "1c03 0 0 0 0 0\n"}, {"abs", "1f\n"}}, ""},
        {"six relative axes the device does not report as a type", {{"ev", "3\n"}, {"rel", "3f\n"}}, ""},
        {"six absolute and three relative axes",
         {{"ev", "f\n"}, {"rel", "7\n"}, {"abs", "3f\n"}},
         "ORBIDESK_SIX_AXIS=1\nORBIDESK_SIX_AXIS_KIND=absolute\n"},
        {"six relative axes among others, keys above the first word",
         {{"ev", "7\n"}, {"key", "ffff000000000000 0\n"}, {"rel", "1c3f\n"}},
         "ORBIDESK_SIX_AXIS=1\nORBIDESK_SIX_AXIS_KIND=relative\n"},
        {"a bitmap that is none", {{"ev", "d\n"}, {"abs", "3g\n"}}, ""},
        {"no ev file", {{"abs", "3f\n"}}, ""},
        {"an empty ev file", {{"ev", ""}, {"abs", "3f\n"}}, ""},
    };
    for (const Case& each : cases) {
        TemporaryDirectory folder;
        const auto result = probeDevice(each.texts, folder);
        EXPECT_EQ(result.exitCode, 0) << each.device << result.errors;
        EXPECT_EQ(result.output, each.output) << each.device;
    }
    TemporaryDirectory empty;
    const auto result = childprocess::run({probe, (empty.path() / "no-such-event").string()}, {}, empty.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
}

TEST(SysfsCapabilities, ReadsTheKernelsBitmapsWordByWord)
{
    const auto bits = drivers::SysfsCapabilities::parseBitmap("1 8000000000000001\n");
    ASSERT_TRUE(bits);
    std::vector<unsigned> set;
    for (unsigned bit = 0; bit < bits->size(); ++bit)
        if ((*bits)[bit])
            set.push_back(bit);
    EXPECT_EQ(set, (std::vector<unsigned>{0, 63, 64}));
    for (const char* notABitmap : {"", " \n", "1x", "12345678901234567", "-1"})
        EXPECT_FALSE(drivers::SysfsCapabilities::parseBitmap(notABitmap)) << notABitmap;
}

}  // namespace
