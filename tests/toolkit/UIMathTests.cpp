/*
 * Pins the toolkit's maths helpers to worked numbers: springs, wrapping, colours, rectangles and
 * fitting. The tests share no state and call static functions with fixed input. Results that
 * rounding may disturb are compared with a tolerance, the rest exactly.
 */
#include "toolkit/UIMath.h"

#include <gtest/gtest.h>

namespace Toolkit
{
namespace
{

using OrvexEngine::Color;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// The time is split into steps of one millisecond. At strength 8 each step covers 0.008 of the
// remaining way, so 16 steps give 1 - 0.992^16 = 0.1206.
TEST(UIMathSprings, StepWholeMillisecondsOfTheElapsedTime)
{
    EXPECT_NEAR(UIMath::SpringLerp(8.0f, 0.016f), 0.1206f, 1e-4f);
    EXPECT_EQ(UIMath::SpringLerp(8.0f, 0.0f), 0.0f);
    EXPECT_EQ(UIMath::SpringLerp(8.0f, 0.0004f), 0.0f) << "less than half a millisecond is no step";
    EXPECT_EQ(UIMath::SpringLerp(3.0f, 7.0f, 8.0f, 0.0f), 3.0f);
    EXPECT_NEAR(UIMath::SpringLerp(0.0f, 10.0f, 8.0f, 0.016f), 1.206f, 1e-3f);
    const Vector3 moved =
        UIMath::SpringLerp(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 100.0f, 0.0f), 8.0f, 0.016f);
    EXPECT_NEAR(moved.y, 12.06f, 1e-2f);

    // The velocity is changed in place. Each of the 16 steps adds 0.06 of the velocity to the
    // offset and then scales the velocity by 0.991, leaving 10 * 0.991^16 = 8.653.
    Vector3 velocity(10.0f, 0.0f, 0.0f);
    const Vector3 offset = UIMath::SpringDamp(velocity, 9.0f, 0.016f);
    EXPECT_NEAR(offset.x, 8.978f, 1e-3f);
    EXPECT_NEAR(velocity.x, 8.653f, 1e-3f) << "the velocity is left decayed";
    EXPECT_EQ(offset.y, 0.0f);

    Vector2 flat(0.0f, -10.0f);
    EXPECT_NEAR(UIMath::SpringDamp(flat, 9.0f, 0.016f).y, -8.978f, 1e-3f);
}

TEST(UIMathWrapping, IndicesAnglesAndSteps)
{
    struct IndexCase
    {
        // Clamping stops at the nearest valid index, while wrapping goes round: -7 of 3 is -7 + 9
        // = 2. For a count of 0 they differ, with -1 from clamping and 0 from wrapping.
        int32_t index, count, clamped, wrapped;
    };
    for (const IndexCase& c : {IndexCase{5, 3, 2, 2}, IndexCase{-1, 3, 0, 2}, IndexCase{7, 3, 2, 1},
                               IndexCase{-7, 3, 0, 2}, IndexCase{2, 0, -1, 0}})
    {
        EXPECT_EQ(UIMath::ClampIndex(c.index, c.count), c.clamped) << c.index << " of " << c.count;
        EXPECT_EQ(UIMath::WrapIndex(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
    }
    // 190 - 360 = -170. Both -180 and 180 are left as they are, so the range includes both ends.
    EXPECT_EQ(UIMath::WrapAngle(190.0f), -170.0f);
    EXPECT_EQ(UIMath::WrapAngle(-540.0f), -180.0f);
    EXPECT_EQ(UIMath::WrapAngle(180.0f), 180.0f);
    EXPECT_EQ(UIMath::StepAngleTowards(350.0f, 10.0f, 5.0f), 355.0f) << "across 0 the short way";
    EXPECT_EQ(UIMath::StepAngleTowards(10.0f, 12.0f, 5.0f), 12.0f);
    EXPECT_FLOAT_EQ(UIMath::WrapUnit(-0.25f), 0.75f);
}

TEST(UIMathColours, PackUnpackAndHexDigits)
{
    EXPECT_EQ(UIMath::ColorToInt(Color(1.0f, 1.0f, 1.0f, 1.0f)), -1);
    // Red is the highest byte and alpha the lowest: 0.5 * 255 = 127.5 becomes 128, which is 0x80.
    EXPECT_EQ(UIMath::ColorToInt(Color(1.0f, 0.0f, 0.0f, 0.5f)), static_cast<int32_t>(0xFF000080u))
        << "127.5 rounds to even";
    const Color white = UIMath::ColorFromInt(-1);
    EXPECT_FLOAT_EQ(white.r, 1.0f);
    EXPECT_FLOAT_EQ(white.a, 1.0f);
    const Color blue = UIMath::ColorFromHex(0x0000FF00u);
    EXPECT_EQ(blue.r, 0.0f);
    EXPECT_FLOAT_EQ(blue.b, 1.0f);
    EXPECT_EQ(blue.a, 0.0f);

    EXPECT_EQ(UIMath::HexDigitValue(u'7'), 7);
    EXPECT_EQ(UIMath::HexDigitValue(u'b'), 11);
    EXPECT_EQ(UIMath::HexDigitValue(u'F'), 15);
    // A character that is no hex digit also gives 15, so the result cannot be used to detect bad
    // input.
    EXPECT_EQ(UIMath::HexDigitValue(u'g'), 15);

    EXPECT_EQ(UIMath::BinaryString(5, 4)->ToUTF8(), "0101");
    // A space goes in wherever 8, 16 or 24 digits remain. A width of 8 therefore starts with one,
    // and a width of 32 does not.
    EXPECT_EQ(UIMath::BinaryString(0x81, 8)->ToUTF8(), " 10000001");
    EXPECT_EQ(UIMath::BinaryString(-1, 32)->ToUTF8(), "11111111 11111111 11111111 11111111");
    EXPECT_EQ(UIMath::BinaryString(5, 0)->ToUTF8(), "");
}

TEST(UIMathRectangles, PixelsAndTextureCoordinatesFlipY)
{
    // Pixels count y from the top and texture coordinates from the bottom, so the top 32 of 64
    // rows become 0.5 to 1.
    const Rect uv = UIMath::ConvertToTexCoords(Rect(0.0f, 0.0f, 32.0f, 32.0f), 128, 64);
    EXPECT_FLOAT_EQ(uv.get_xMin(), 0.0f);
    EXPECT_FLOAT_EQ(uv.get_xMax(), 0.25f);
    EXPECT_FLOAT_EQ(uv.get_yMin(), 0.5f);
    EXPECT_FLOAT_EQ(uv.get_yMax(), 1.0f);
    const Rect same = UIMath::ConvertToTexCoords(Rect(1.0f, 2.0f, 3.0f, 4.0f), 0, 64);
    EXPECT_EQ(same.get_width(), 3.0f) << "no size, no conversion";

    const Rect back = UIMath::ConvertToPixels(uv, 128, 64, false);
    EXPECT_FLOAT_EQ(back.get_xMax(), 32.0f);
    EXPECT_FLOAT_EQ(back.get_yMax(), 32.0f);

    // The edges are rounded, not the size: 0.5 and 10.5 go to 0 and 10, 1.5 and 11.5 go to 2 and
    // 12.
    const Rect snapped = UIMath::SnapRect(Rect(0.5f, 1.5f, 10.0f, 10.0f));
    EXPECT_EQ(snapped.get_xMin(), 0.0f) << "halves to even";
    EXPECT_EQ(snapped.get_yMin(), 2.0f);
    EXPECT_EQ(snapped.get_xMax(), 10.0f);
    EXPECT_EQ(snapped.get_yMax(), 12.0f);

    // Snapping happens in texels: 0.1 goes to 0, and the right edge 0.1 + 31.8 = 31.9 goes to 32,
    // which is 0.25 of 128.
    const Rect texels = UIMath::SnapRect(Rect(0.1f / 128.0f, 0.0f, 31.8f / 128.0f, 1.0f), 128, 64);
    EXPECT_FLOAT_EQ(texels.get_xMin(), 0.0f);
    EXPECT_FLOAT_EQ(texels.get_xMax(), 0.25f);
}

// Content that fits is pushed inside: -10 to 90 moves by 10. Content 200 wide exceeds the area by
// 100, so the area grows by 100 on both sides to -100 to 200. Content at 0 to 200 then stays, and
// content at -150 to 50 moves by 50.
TEST(UIMathFit, OffsetBringsContentInsideOrKeepsOversizeInTheGrownArea)
{
    struct Case
    {
        Vector2 contentMin, contentMax, expected;
    };
    const Vector2 areaMin(0.0f, 0.0f);
    const Vector2 areaMax(100.0f, 100.0f);
    for (const Case& c : {Case{{-10.0f, 0.0f}, {90.0f, 50.0f}, {10.0f, 0.0f}},
                          Case{{0.0f, 0.0f}, {200.0f, 50.0f}, {0.0f, 0.0f}},
                          Case{{20.0f, 70.0f}, {50.0f, 130.0f}, {0.0f, -30.0f}},
                          Case{{-150.0f, 0.0f}, {50.0f, 10.0f}, {50.0f, 0.0f}}})
    {
        const Vector2 offset = UIMath::FitOffset(c.contentMin, c.contentMax, areaMin, areaMax);
        EXPECT_EQ(offset.x, c.expected.x) << c.contentMin.x << ".." << c.contentMax.x;
        EXPECT_EQ(offset.y, c.expected.y) << c.contentMin.y << ".." << c.contentMax.y;
    }
}

} // namespace
} // namespace Toolkit
