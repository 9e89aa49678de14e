/*
 * Checks how window titles and class names are copied into caller buffers, and who supplies a
 * title. For a window of the program itself, GetWindowTextA asks the window procedure with
 * WM_GETTEXT; for a window created inside an OtherApplicationScope it returns the stored caption
 * without asking. Recorders stand in for window procedures here: they answer the text messages
 * themselves and show whether they were asked.
 */
#include "DesktopFixture.h"

#include "platform/window/OtherApplicationScope.h"

#include <cstring>
#include <string>

namespace {

using WindowText = DesktopTest;

TEST_F(WindowText, CopiesAtMostSizeMinusOneCharactersAndAlwaysTerminates)
{
    HWND window = topLevel("Inbox");
    // One buffer size with the results expected from both functions, title and class name. The
    // size counts the terminator: 5 gives "Inbo", and 6 is the first that holds "Inbox" whole.
    // "TestWindow" has ten characters and so needs 11.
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
        // The filler shows whether anything was written. With size 0 or -1 the first '#' must
        // survive, while size 1 must replace it with a terminator, although the function returns 0
        // in each of these cases.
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
    // A null buffer copies nothing and reports 0, even with a positive size.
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
    // Filled beforehand so that the empty string below proves a write: for a window that is gone
    // GetWindowTextA returns 0 but still terminates the buffer.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetClassNameA(window, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_FALSE(SetWindowTextA(window, "new"));
}

TEST_F(WindowText, TheProgramsWindowAnswersForItsTextAnotherApplicationsGivesItsCaption)
{
    // A window that keeps its text elsewhere answers WM_GETTEXT itself, too long on purpose.
    const auto answerOwnText = [](HWND, UINT message, WPARAM size, LPARAM buffer) -> std::optional<LRESULT> {
        if (message == WM_GETTEXT) {
            std::strncpy(reinterpret_cast<char*>(buffer), "own", size);
            return 999;
        }
        if (message == WM_GETTEXTLENGTH)
            return 3;
        return std::nullopt;
    };
    struct Case {
        bool otherApplication;
        const char* text;  // what GetWindowTextA gives into 8 bytes
        int copied;
        int length;
        bool procedureAsked;
    };
    // In the first row the count is 7 although the text has 3 characters: the procedure's answer
    // of 999 is cut to the 8 bytes less the terminator, not measured from the text. The length 3
    // is its answer to WM_GETTEXTLENGTH. In the second row both numbers are the 6 characters of
    // "stored".
    const Case cases[] = {
        {false, "own", 7, 3, true},  // clamped to what fits, though the answer said more
        {true, "stored", 6, 6, false},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        recorder.react = answerOwnText;
        HWND window = nullptr;
        if (c.otherApplication) {
            // The scope ends with this block, before the text is read. What counts is where the
            // window was created, not where it is asked.
            const platform::OtherApplicationScope otherApplication;
            window = topLevel("stored", &recorder);
        } else {
            window = topLevel("stored", &recorder);
        }
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), c.copied) << c.otherApplication;
        EXPECT_STREQ(buffer, c.text) << c.otherApplication;
        EXPECT_EQ(GetWindowTextLengthA(window), c.length) << c.otherApplication;
        EXPECT_EQ(recorder.only(WM_GETTEXT).empty(), !c.procedureAsked) << c.otherApplication;
        EXPECT_EQ(recorder.only(WM_GETTEXTLENGTH).empty(), !c.procedureAsked) << c.otherApplication;
        // Destroyed while its recorder still exists, since the window sends its last messages
        // there.
        DestroyWindow(window);
    }
}

TEST_F(WindowText, AnotherApplicationsCaptionFollowsItsWindowTextAndScopesNest)
{
    HWND other = nullptr;
    {
        const platform::OtherApplicationScope outer;
        {
            const platform::OtherApplicationScope inner;
        }
        EXPECT_TRUE(platform::creatingOtherApplicationsWindows()) << "the outer scope still lives";
        other = topLevel("before");
    }
    EXPECT_FALSE(platform::creatingOtherApplicationsWindows());
    // Setting the text still goes through the window (WM_SETTEXT), whose default handling keeps the caption.
    Recorder recorder;
    // Answering WM_GETTEXT with 0 makes the two kinds distinguishable: a result of 0 for 'own'
    // below means that its procedure was asked, as its stored caption is "mine".
    recorder.react = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_GETTEXT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    HWND own = topLevel("mine", &recorder);
    EXPECT_TRUE(SetWindowTextA(other, "after"));
    char buffer[16];
    EXPECT_EQ(GetWindowTextA(other, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "after");
    EXPECT_EQ(GetWindowTextA(own, buffer, sizeof buffer), 0) << "made after the scopes ended: the program's own";
}

}  // namespace
