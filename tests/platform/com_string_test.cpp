/*
 * Checks the platform's BSTR functions and its UTF-8/UTF-16 text helpers; the string tests share
 * one count of live strings, which must be back at 0 when each of them ends.
 */
#include "platform/com/Bstr.h"
#include "platform/com/WideText.h"

#include <gtest/gtest.h>
#include <string>

TEST(ComString, CopiesTextWithLengthAndTerminator)
{
    BSTR text = SysAllocString(u"Zoom");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"Zoom");
    EXPECT_EQ(SysStringLen(text), 4u);
    // The terminator sits at index 4, just past the four counted characters.
    EXPECT_EQ(text[4], u'\0');
    EXPECT_EQ(platform::liveStringCount(), 1);
    SysFreeString(text);
    EXPECT_EQ(platform::liveStringCount(), 0);
}

TEST(ComString, NullAndEmptySources)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR empty = SysAllocString(u"");
    // An empty source gives a real string of length 0 that must be freed, whereas a null source
    // gives null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
    EXPECT_EQ(platform::liveStringCount(), 0);
}

TEST(ComString, PlannedFailureHitsTheRequestedAllocationOnce)
{
    // The argument is the number of allocations let through first: with 1, "a" succeeds, "b"
    // fails, and the plan is then used up, so "c" succeeds.
    platform::failStringAllocation(1);
    BSTR first = SysAllocString(u"a");
    BSTR second = SysAllocString(u"b");
    BSTR third = SysAllocString(u"c");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    SysFreeString(first);
    SysFreeString(third);
    EXPECT_EQ(platform::liveStringCount(), 0);
}

TEST(ComWideText, NamesCompareWithoutRegardToAsciiCase)
{
    EXPECT_TRUE(platform::equalsIgnoringCase(u"ActiveWindow", u"activewindow"));
    EXPECT_TRUE(platform::equalsIgnoringCase(u"", u""));
    EXPECT_FALSE(platform::equalsIgnoringCase(u"Zoom", u"Zoom "));
    EXPECT_FALSE(platform::equalsIgnoringCase(u"Zoom", u"Zoon"));
}

TEST(ComWideText, ConvertsBetweenUtf8AndUtf16)
{
    const std::u16string wide = u"Gr\u00fc\u00dfe \u20ac \U0001F600";
    // The literal is split because an "e" straight after \x9F would be read as another hex digit.
    EXPECT_EQ(platform::toUtf8(wide), "Gr\xC3\xBC\xC3\x9F"
                                      "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(platform::toUtf16(platform::toUtf8(wide)), wide);
    // Broken input is replaced, never read past its end.
    EXPECT_EQ(platform::toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // 0xC3 announces a second byte that is not there.
    EXPECT_EQ(platform::toUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(platform::toUtf16("\xFF"
                                "b"),
              u"\uFFFDb");
}
