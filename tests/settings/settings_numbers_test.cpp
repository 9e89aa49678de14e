/*
 * Pins down how numbers and marker lines of a settings file are read. A table of map lines goes
 * through scanIntegers, which fills six entries until a field is no number, and scanInteger is
 * tested alone for how far it moves the position. The other tests show that isMarker compares byte
 * sums, not text.
 */
#include "settings/SettingsMarker.h"
#include "settings/SettingsNumbers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct MapCase {
    const char* title;
    const char* line;
    std::size_t parsed;
    std::array<std::int32_t, 6> entries;
};

void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << c.title;
}

class MapLineScan : public testing::TestWithParam<MapCase> {};

TEST_P(MapLineScan, SetsEntriesUpToTheFirstFieldThatIsNoNumber)
{
    // The 7s show which entries stay untouched: after "1 2 3" the last three must still be 7.
    std::array<std::int32_t, 6> entries{7, 7, 7, 7, 7, 7};
    EXPECT_EQ(scanIntegers(GetParam().line, entries), GetParam().parsed);
    EXPECT_EQ(entries, GetParam().entries);
}

// Values wrap modulo 2^32 into a signed entry, so 4294967298 gives 2 and 8589934591 gives -1.
// Digits glued to a letter still count: "5x 6" yields 5, then stops at the x.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapLineScan,
    testing::Values(MapCase{"AsWritten", "3 0 1 0 2 0 ", 6, {3, 0, 1, 0, 2, 0}},
                    MapCase{"UnassignedWrittenUnsigned", "4294967295 1 4294967295 0 0 0 ", 6, {-1, 1, -1, 0, 0, 0}},
                    MapCase{"MinusOneByHand", "-1 -1 2", 3, {-1, -1, 2, 7, 7, 7}},
                    MapCase{"OnlyThree", "1 2 3", 3, {1, 2, 3, 7, 7, 7}},
                    MapCase{"StopsAtWord", "1 two 3 4 5 6", 1, {1, 7, 7, 7, 7, 7}},
                    MapCase{"DigitsGlued", "5x 6", 1, {5, 7, 7, 7, 7, 7}},
                    MapCase{"ModuloTwoToThe32", "4294967296 4294967298 8589934591", 3, {0, 2, -1, 7, 7, 7}},
                    MapCase{"TabsAndLeadingBlanks", "\t 1\t2", 2, {1, 2, 7, 7, 7, 7}},
                    MapCase{"MoreThanSix", "1 2 3 4 5 6 7 8", 6, {1, 2, 3, 4, 5, 6}},
                    MapCase{"Empty", "", 0, {7, 7, 7, 7, 7, 7}}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.title); });

TEST(ScanInteger, LeavesPositionAloneWhenNoNumberFollows)
{
    std::size_t position = 1;
    EXPECT_FALSE(scanInteger("1 +", position));
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(scanInteger(" -12z", position = 0), -12);
    EXPECT_EQ(position, 4u);
}

TEST(MarkerSum, MatchesTheSumsFilesAreWrittenWith)
{
    EXPECT_EQ(markerSum("[APPLICATION]"), 1004);
    EXPECT_EQ(markerSum("[FUNCTION]"), 798);
    EXPECT_EQ(markerSum("[ENDAPPLICATION]"), 1219);
}

TEST(MarkerSum, CountsBytesAbove127AsNegative)
{
    // Bytes are summed as signed values: 0xff adds -1 and 0x80 adds -128.
    EXPECT_EQ(markerSum("\xff\x80"), -1 - 128);
    EXPECT_EQ(markerSum("a\xff"), 'a' - 1);
}

TEST(MarkerSum, AnyLineWithTheSameSumIsTheMarker)
{
    EXPECT_TRUE(isMarker("]NOITCNUF[", "[FUNCTION]"));
    // M is one less than N and the added byte 1 makes up for it, so the sum stays 798.
    EXPECT_TRUE(isMarker("[FUNCTIOM]\x01", "[FUNCTION]"));
    EXPECT_FALSE(isMarker("[FUNCTION] ", "[FUNCTION]"));
    EXPECT_FALSE(isMarker("[function]", "[FUNCTION]"));
}

}  // namespace
