/*
 * Checks the arithmetic and comparison rules of the Color, Color32 and Bounds value types. Inputs
 * are chosen at the edges: outside the 0 to 1 range, NaN, differences of about a millionth, and
 * boxes whose minimum passes their maximum. Equals is called with boxed values, so a value of a
 * different type can be passed to it as well. Most tests are plain, and only the distance test
 * runs on a fixture.
 */
#include "platform/brisol/Boxing.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Color32.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using OrvexEngine::Bounds;
using OrvexEngine::Color;
using OrvexEngine::Color32;
using OrvexEngine::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectBytes(Color32 actual, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    EXPECT_EQ(actual.r, r);
    EXPECT_EQ(actual.g, g);
    EXPECT_EQ(actual.b, b);
    EXPECT_EQ(actual.a, a);
}

void ExpectExactly(Vector3 actual, Vector3 expected)
{
    // EXPECT_TRUE alone would not show the vectors, so all six components are added to the failure
    // text.
    EXPECT_TRUE(actual.EqualsValue(expected)) << actual.x << " " << actual.y << " " << actual.z << " vs "
                                              << expected.x << " " << expected.y << " " << expected.z;
}

TEST(ColorBytes, ClampScaleAndTruncateWithNaNAsZero)
{
    // 1.5 is clamped to 255 and -0.2 to 0. Half gives 127.5, which is cut to 127 and not rounded
    // up.
    ExpectBytes(Color32(Color(1.5f, -0.2f, 0.5f, 1.0f)), 255, 0, 127, 255);
    // 0.999 gives 254.7 and becomes 254, while 0.0039 gives 0.99 and becomes 0. NaN of either sign
    // becomes 0.
    ExpectBytes(Color32(Color(kNaN, 0.999f, 0.0039f, -kNaN)), 0, 254, 0, 0);
    const Color back = Color32(255, 0, 128, 255);
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.0f);
    // 128 / 255 is about 0.50196, so a byte of 128 does not come back as exactly one half.
    EXPECT_EQ(back.b, 0.5019608f);
    EXPECT_EQ(back.a, 1.0f);
    EXPECT_EQ(brisol::StringToUTF8(Color32(255, 0, 127, 255).ToString().Get()), "Color32(255, 0, 127, 255)");
}

TEST(ColorComparison, TheOperatorToleratesWhatEqualsDoesNot)
{
    const Color a(0.2f, 0.4f, 0.6f, 1.0f);
    // Red differs by about 0.000001, which the operator accepts and Equals rejects.
    const Color b(0.200001f, 0.4f, 0.6f, 1.0f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(brisol::Box(b).Get()));
    EXPECT_TRUE(a.Equals(brisol::Box(a).Get()));
    // The same four numbers boxed as a Vector4 are not equal to the Color, although the two hash
    // codes agree.
    EXPECT_FALSE(a.Equals(brisol::Box(a.AsVector4()).Get()));
    EXPECT_EQ(a.GetHashCode(), a.AsVector4().GetHashCode());
}

TEST(ColorBlend, LerpClampsAndScalingIncludesAlpha)
{
    const Color from(0.0f, 0.0f, 0.0f, 0.0f);
    const Color to(1.0f, 0.5f, 0.25f, 1.0f);
    // A factor of 2 is treated as 1 and a factor of -1 as 0, so the results are exactly the end
    // colours.
    EXPECT_TRUE(Color::Lerp(from, to, 2.0f).Equals(brisol::Box(to).Get()));
    EXPECT_TRUE(Color::Lerp(from, to, -1.0f).Equals(brisol::Box(from).Get()));
    EXPECT_EQ((to * 0.5f).a, 0.5f);
    EXPECT_EQ(Color::get_yellow().g, 235.0f / 255.0f);
    EXPECT_EQ(Color::get_yellow().b, 4.0f / 255.0f);
}

TEST(BoundsShape, CornersFollowCentreAndExtents)
{
    // The second argument is the full size, so a size of (2, 4, 6) is stored as extents of (1, 2,
    // 3).
    Bounds box(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f));
    ExpectExactly(box.extents, Vector3(1.0f, 2.0f, 3.0f));
    ExpectExactly(box.get_min(), Vector3(0.0f, 0.0f, 0.0f));
    ExpectExactly(box.get_max(), Vector3(2.0f, 4.0f, 6.0f));
    ExpectExactly(box.get_size(), Vector3(2.0f, 4.0f, 6.0f));

    // A minimum beyond the maximum is kept as given.
    box.set_min(Vector3(4.0f, 0.0f, 0.0f));
    // The maximum x stays at 2, so the new extent is (2 - 4) / 2 = -1 around a centre of 3.
    ExpectExactly(box.extents, Vector3(-1.0f, 2.0f, 3.0f));
    ExpectExactly(box.get_max(), Vector3(2.0f, 4.0f, 6.0f));
}

TEST(BoundsShape, EncapsulateGrowsOnlyThePassedSides)
{
    Bounds box(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    // This point is already inside, so no side moves.
    box.Encapsulate(Vector3(0.5f, -0.5f, 0.0f));
    ExpectExactly(box.get_min(), Vector3(-1.0f, -1.0f, -1.0f));
    ExpectExactly(box.get_max(), Vector3(1.0f, 1.0f, 1.0f));
    // Only the maximum x, from 1 to 3, and the minimum z, from -1 to -2, are passed by this point.
    box.Encapsulate(Vector3(3.0f, 0.0f, -2.0f));
    ExpectExactly(box.get_min(), Vector3(-1.0f, -1.0f, -2.0f));
    ExpectExactly(box.get_max(), Vector3(3.0f, 1.0f, 1.0f));
    // The added box reaches from 4 to 6 in y and lies within the others, so just the upper y side
    // grows.
    box.Encapsulate(Bounds(Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 2.0f, 1.0f)));
    ExpectExactly(box.get_max(), Vector3(3.0f, 6.0f, 1.0f));
}

TEST(BoundsEquality, ComparesCentreAndExtentsExactly)
{
    // A NaN centre must still equal itself here, unlike a comparison of floats with ==.
    const Bounds box(Vector3(kNaN, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(box.Equals(brisol::Box(box).Get()));
    const Bounds nudged(Vector3(kNaN, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.000001f));
    EXPECT_FALSE(box.Equals(brisol::Box(nudged).Get()));
    EXPECT_FALSE(box.Equals(brisol::Box(box.center).Get()));
}

// Gives the distance test its own suite while keeping the set-up of ValueTypeCallsTest.
class BoundsDistanceTest : public ValueTypeCallsTest
{
};

TEST_F(BoundsDistanceTest, SqrDistanceIsZeroInsideAndSquaredBeyondEachFace)
{
    const Bounds box(Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 2.0f, 2.0f));
    // The box covers 0 to 2 on each axis, so this point is inside and the distance is zero.
    EXPECT_EQ(box.SqrDistance(Vector3(1.5f, 0.5f, 1.0f)), 0.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(4.0f, 1.0f, 1.0f)), 4.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(-2.0f, 1.0f, 1.0f)), 4.0f);
    // The point is one unit outside on each axis, and 1 + 1 + 1 = 3.
    EXPECT_EQ(box.SqrDistance(Vector3(3.0f, 3.0f, -1.0f)), 3.0f);
}

} // namespace
