/*
 * Checks two functions on a set of six axis values: one clears all but the axis with the largest
 * magnitude, the other turns strong motion into a bit mask.
 */
#include "core/AxisValues.h"

#include <gtest/gtest.h>

namespace {

TEST(AxisValues, DominantAxisFilterKeepsTheLargestAndTheEarliestOnATie)
{
    struct Case {
        AxisValues values;
        AxisValues filtered;
    };
    // Magnitudes are compared, so -80 ties with 80 and the earlier axis is kept with its sign. In
    // the last row INT32_MIN beats INT32_MAX by one.
    const Case cases[] = {
        {{5, -80, 80, 0, 0, 0}, {0, -80, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, -101}, {0, 0, 0, 0, 0, -101}},
        {{3, 1, 2, 0, -4, 4}, {0, 0, 0, 0, -4, 0}},
        {{7, 7, 7, 7, 7, 7}, {7, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {{1023, INT32_MIN, 0, 0, 0, INT32_MAX}, {0, INT32_MIN, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        AxisValues values = each.values;
        keepDominantAxis(values);
        EXPECT_EQ(values, each.filtered);
        keepDominantAxis(values);
        EXPECT_EQ(values, each.filtered) << "applying the filter twice changes nothing";
    }
}

TEST(AxisValues, MovingMaskSetsABitForEachAxisAboveOneHundred)
{
    struct Case {
        AxisValues values;
        std::uint32_t mask;
    };
    // The limit is exclusive: 101 sets a bit and 100 does not. The bit is 1 shifted by the axis
    // index, so axis 3 gives 8, axis 5 gives 32 and all six give 63.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, -101}, 32}, {{0, 0, 0, 0, 0, -100}, 0}, {{101, 0, 0, 0, 0, 0}, 1},
        {{0, 0, 0, 512, 0, 0}, 8},   {{0, -80, 0, 0, 0, 0}, 0},  {{200, -200, 200, -200, 200, INT32_MIN}, 63},
    };
    for (const Case& each : cases)
        EXPECT_EQ(movingAxesMask(each.values), each.mask);
}

}
