// The driver's axis mapping as a user writes it on the command line.

#include "drivers/evdev/AxisMapping.h"

#include <gtest/gtest.h>

namespace {

using drivers::AxisMapping;

TEST(AxisMappingTest, AcceptedMappingsNameEachDeviceAxisOnce)
{
    struct Case {
        std::string text;
        std::array<AxisMapping::Source, 6> sources;
        std::string canonical;
    };
    const Case cases[] = {
        {"x,y,z,rx,ry,rz",
         {{{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}}},
         "x,y,z,rx,ry,rz"},
        {"X,-Z,y,-RX,ry,Rz",
         {{{0, false}, {2, true}, {1, false}, {3, true}, {4, false}, {5, false}}},
         "x,-z,y,-rx,ry,rz"},
        {"rz,ry,rx,z,y,x",
         {{{5, false}, {4, false}, {3, false}, {2, false}, {1, false}, {0, false}}},
         "rz,ry,rx,z,y,x"},
    };
    for (const Case& accepted : cases) {
        const auto mapping = AxisMapping::parse(accepted.text);
        ASSERT_TRUE(mapping) << accepted.text << ": " << mapping.error();
        for (std::size_t axis = 0; axis < 6; ++axis) {
            EXPECT_EQ(mapping->sources[axis].axis, accepted.sources[axis].axis) << accepted.text << " axis " << axis;
            EXPECT_EQ(mapping->sources[axis].negated, accepted.sources[axis].negated) << accepted.text;
        }
        EXPECT_EQ(mapping->text(), accepted.canonical);
    }
    EXPECT_EQ(AxisMapping::standard().text(), "x,y,z,rx,ry,rz");
}

TEST(AxisMappingTest, RejectedMappingsSayWhatIsWrong)
{
    struct Case {
        std::string text;
        std::string errorMentions;
    };
    const Case cases[] = {
        {"", "six axes needed"},
        {"x,y,z,rx,ry", "six axes needed"},
        {"x,y,z,rx,ry,rz,", "six axes needed"},
        {"x,y,z,rx,ry,rz,x", "more than six"},
        {"x,y,z,rx,ry,w", "\"w\" is not a device axis"},
        {"x,,z,rx,ry,rz", "\"\" is not a device axis"},
        {"x,y,z,rx,ry,--rz", "\"--rz\" is not a device axis"},
        {"x,-x,z,rx,ry,rz", "\"x\" is used twice"},
    };
    for (const Case& rejected : cases) {
        const auto mapping = AxisMapping::parse(rejected.text);
        ASSERT_FALSE(mapping) << rejected.text;
        EXPECT_NE(mapping.error().find(rejected.errorMentions), std::string::npos)
            << rejected.text << ": " << mapping.error();
    }
}

}  // namespace
