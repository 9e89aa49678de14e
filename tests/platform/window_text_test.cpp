#include "DesktopFixture.h"

#include <cstring>
#include <string>

namespace {

using WindowText = DesktopTest;

TEST_F(WindowText, CopiesAtMostSizeMinusOneCharactersAndAlwaysTerminates)
{
    HWND window = topLevel("Inbox");
    struct Case {
        int size;
        const char* title;      // null: buffer untouched
        const char* className;  // the class is "TestWindow"
    };
    const Case cases[] = {
        {-1, nullptr, nullptr},
        {0, nullptr, nullptr},
        {1, "", ""},
        {2, "I", "T"},
        {5, "Inbo", "Test"},
        {6, "Inbox", "TestW"},
        {11, "Inbox", "TestWindow"},
        {64, "Inbox", "TestWindow"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        const int titleCopied = GetWindowTextA(window, buffer, c.size);
        if (c.title) {
            EXPECT_STREQ(buffer, c.title) << c.size;
            EXPECT_EQ(titleCopied, static_cast<int>(std::strlen(c.title))) << c.size;
        } else {
            EXPECT_EQ(titleCopied, 0) << c.size;
            EXPECT_EQ(buffer[0], '#') << c.size;
        }

        std::memset(buffer, '#', sizeof buffer);
        const int classCopied = GetClassNameA(window, buffer, c.size);
        if (c.className) {
            EXPECT_STREQ(buffer, c.className) << c.size;
            EXPECT_EQ(classCopied, static_cast<int>(std::strlen(c.className))) << c.size;
        } else {
            EXPECT_EQ(classCopied, 0) << c.size;
            EXPECT_EQ(buffer[0], '#') << c.size;
        }
    }
    EXPECT_EQ(GetWindowTextA(window, nullptr, 10), 0);
    EXPECT_EQ(GetWindowTextLengthA(window), 5);
}

TEST_F(WindowText, SetWindowTextReplacesAndNullMeansEmpty)
{
    HWND window = topLevel("before");
    char buffer[32];
    EXPECT_TRUE(SetWindowTextA(window, "after and longer"));
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 16);
    EXPECT_STREQ(buffer, "after and longer");
    EXPECT_TRUE(SetWindowTextA(window, nullptr));
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(FindWindowA(nullptr, ""), window) << "an empty title is a title like any other";
}

TEST_F(WindowText, AWindowThatIsGoneHasNoTextAndTakesNone)
{
    HWND window = topLevel("gone");
    DestroyWindow(window);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetClassNameA(window, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_FALSE(SetWindowTextA(window, "new"));
}

TEST_F(WindowText, TextGoesThroughTheWindowsOwnAnswer)
{
    // A control that keeps its text elsewhere answers WM_GETTEXT itself, too long on purpose.
    Recorder recorder;
    recorder.react = [](HWND, UINT message, WPARAM size, LPARAM buffer) -> std::optional<LRESULT> {
        if (message == WM_GETTEXT) {
            std::strncpy(reinterpret_cast<char*>(buffer), "own", size);
            return 999;
        }
        if (message == WM_GETTEXTLENGTH)
            return 3;
        return std::nullopt;
    };
    HWND window = topLevel("stored", &recorder);
    char buffer[8];
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 7) << "clamped to what fits";
    EXPECT_EQ(buffer[7], '\0');
    EXPECT_EQ(GetWindowTextLengthA(window), 3);
}

}  // namespace
