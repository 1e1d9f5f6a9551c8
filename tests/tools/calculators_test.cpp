/*
 * Checks the earthwork pit calculator and the piling volume calculator against fixed inputs and
 * the exact texts they produce. Earthwork cases build a PitInput, run it through computeVolumes
 * and compare the total, wet and dry strings. Slope suggestions are compared by depth, soil class
 * and digging method. Piling cases parse diameter, length and count text, compute a volume and
 * compare its formatted text. Inputs far too large must yield no volume or an empty text rather
 * than a number.
 */
#include "tools/earthwork.h"
#include "tools/piling.h"

#include "formula/numberformat.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarvo;
using earthwork::PitInput;
using earthwork::PitShape;

namespace {

// Wraps computeVolumes so each case reads as one call; nullopt means the input gave no volume.
std::optional<earthwork::PitVolumes> volumes(PitInput in)
{
    return earthwork::computeVolumes(in);
}

} // namespace

TEST(Earthwork, VolumesShowFiveDecimals)
{
    struct Case {
        PitInput in;
        const char *total;
        const char *wet;
        const char *dry;
    };
    PitInput rect;
    // The total 22.14 fits the prismoid rule: the bottom is 2.6 by 3.6 (width 0.3 on each side),
    // the top 4.1 by 5.1 (slope × depth = 0.75 more on each side) and the middle 3.35 by 4.35, so
    // (9.36 + 20.91 + 4 × 14.5725) × 1.5 / 6 = 22.14.
    rect.breadth = 2, rect.length = 3, rect.width = 0.3L, rect.slope = 0.5L, rect.depth = 1.5L;
    PitInput rectWet = rect;
    rectWet.wetDepth = 0.5L; // 2.85 × 3.85 × 0.5 + 0.25 × 0.125 / 3
    PitInput circle;
    circle.shape = PitShape::Circular, circle.radius = 1, circle.depth = 3;
    // Both circular cases expect π × 1² × 3 = 9.42478, so a radius of 0 with a width of 1 gives
    // the same volume as a radius of 1.
    PitInput circleNoRadius = circle; // an empty radius counts as 0
    circleNoRadius.radius = 0, circleNoRadius.width = 1;
    // In every row dry equals total minus wet as shown, e.g. 22.14000 − 5.49667 = 16.64333; a
    // default PitInput gives zero for all three.
    const Case cases[] = {
        {rect, "22.14000", "0.00000", "22.14000"},
        {rectWet, "22.14000", "5.49667", "16.64333"},
        {circle, "9.42478", "0.00000", "9.42478"},
        {circleNoRadius, "9.42478", "0.00000", "9.42478"},
        {PitInput{}, "0.00000", "0.00000", "0.00000"},
    };
    for (const Case &c : cases) {
        const auto v = volumes(c.in);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->total, c.total);
        EXPECT_EQ(v->wet, c.wet);
        EXPECT_EQ(v->dry, c.dry);
    }
}

TEST(Earthwork, DryVolumeIsTheDifferenceOfTheShownTexts)
{
    // V = 1.000004 shows 1.00000 and Vs = 0.000006 shows 0.00001: the dry
    // volume is 0.99999 as the user checks it, not the 1.00000 that the
    // unrounded difference 0.999998 would give.
    PitInput in;
    in.breadth = 1, in.length = 1, in.depth = 1.000004L, in.wetDepth = 0.000006L;
    const auto v = volumes(in);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->total, "1.00000");
    EXPECT_EQ(v->wet, "0.00001");
    EXPECT_EQ(v->dry, "0.99999");
}

TEST(Earthwork, HugeInputsGiveNoVolume)
{
    PitInput in;
    // Depth 1e2000 with slope 1 must give nullopt for both shapes, not an overflowed number turned
    // into text.
    in.breadth = 1, in.length = 1, in.slope = 1, in.depth = *readNumber(u"1e2000");
    EXPECT_FALSE(volumes(in));
    in.shape = PitShape::Circular;
    EXPECT_FALSE(volumes(in));
}

TEST(Earthwork, SlopeSuggestionFollowsDepthBandClassAndMethod)
{
    using namespace earthwork;
    struct Case {
        long double depth;
        int soil;
        int method;
        std::optional<QString> expected;
    };
    // Rows holding nullopt expect no suggestion at all, as distinct from a suggested "0.00".
    const std::nullopt_t keep = std::nullopt;
    const Case cases[] = {
        {0, NoSoilClass, NoMethod, "0.00"},
        {1.2L, SoilClass4, MachineInPit, "0.00"},
        {1.0L, SoilClass3, Manual, "0.00"},
        {1.3L, SoilClass12, Manual, "0.5"},
        {1.5L, SoilClass12, MachineOnTop, "0.75"},
        {1.4L, SoilClass12, MachineInPit, "0.33"},
        {1.4L, SoilClass3, Manual, keep},
        {1.6L, SoilClass3, Manual, "0.33"},
        {2.0L, SoilClass3, MachineOnTop, "0.5"},
        {1.8L, SoilClass3, MachineInPit, "0.25"},
        {1.8L, SoilClass12, Manual, keep},
        {2.01L, SoilClass4, Manual, "0.25"},
        {5, SoilClass4, MachineOnTop, "0.33"},
        {3, SoilClass4, MachineInPit, "0.1"},
        {2.5L, SoilClass12, Manual, keep},
        {2.5L, SoilClass4, NoMethod, keep},
        {1.6L, NoSoilClass, Manual, keep},
    };
    // The streamed depth, class and method name the failing row in the test output.
    for (const Case &c : cases)
        EXPECT_EQ(suggestedSlope(c.depth, c.soil, c.method), c.expected)
            << double(c.depth) << " " << c.soil << " " << c.method;
}

TEST(Piling, VolumesUseThreePointOneFourOneSixAndShowUpToThreeDecimals)
{
    struct Case {
        const char16_t *diameter;
        const char16_t *length;
        const char16_t *count;
        const char *shown;
    };
    // The expected texts match 3.1416 / 4 × d² × length × count, e.g. 0.7854 × 0.36 × 10 = 2.82744
    // shown as "2.827". Trailing zeros are dropped, as "785.4" and "31416" show.
    const Case cases[] = {
        {u"0.6", u"10", u"1", "2.827"},  // 2.82744
        {u"0.6", u"10", u"", "2.827"},   // an empty count is one pile
        {u"0.6", u"10", u"abc", "2.827"},
        {u"1", u"2", u"5", "7.854"},
        {u"2", u"1", u"1", "3.142"},     // 3.1416, not full π
        {u"", u"10", u"3", "0"},
        {u"0.6", u"10", u"0", "0"},
        {u"2", u"2.5", u"1", "7.854"},
        {u"10", u"10", u"1", "785.4"},
        {u"1", u"100", u"1", "78.54"},
        {u"2", u"1", u"100", "314.16"},
        {u"2", u"1", u"10000", "31416"}, // a whole number has no point
    };
    for (const Case &c : cases) {
        // An empty or unreadable count reads as one pile, while "0" gives a zero volume shown as
        // "0"; an empty diameter also gives "0".
        const long double v = piling::volume(piling::readLength(c.diameter),
                                             piling::readLength(c.length), piling::readCount(c.count));
        EXPECT_EQ(piling::formatVolume(v), c.shown) << QString::fromUtf16(c.diameter).toStdString();
    }
}

TEST(Piling, HugeInputsShowNothing)
{
    // Squaring or multiplying two values of 1e3000 goes far past the largest finite long double,
    // and formatVolume must then return an empty string.
    const long double huge = *readNumber(u"1e3000");
    EXPECT_EQ(piling::formatVolume(piling::volume(huge, huge, 1)), QString());
    EXPECT_EQ(piling::formatVolume(piling::volume(1, huge, huge)), QString());
}
