/*
 * Pins down the script vectors' arithmetic, from equality and hashing to movement, angles,
 * conversions and text, mostly to the last bit. Results go through ExpectBitwise where the
 * rounding itself is part of the contract, and through tolerant checks where trigonometry is
 * involved. Most tests need no set-up; the Slerp test alone uses a fixture, because it depends on
 * registered internal calls.
 */
#include "platform/brisol/Boxing.h"
#include "scriptapi/Vector4.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace
{

using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match an identical NaN; a plain ==
// does neither.
void ExpectBitwise(Vector3 actual, Vector3 expected)
{
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z));
}

TEST(VectorEquality, TheOperatorHasAToleranceWhileEqualsIsExactAndMatchesNaN)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    // Each component is 5e-6 off, which the operator still accepts; 2e-5 in a single component,
    // tried below, is already too much.
    const Vector3 b(1.000005f, 2.000005f, 3.000005f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(brisol::Box(b).Get()));
    EXPECT_TRUE(a.Equals(brisol::Box(a).Get()));
    EXPECT_FALSE(Vector3(1.0f, 0.0f, 0.0f) == Vector3(1.00002f, 0.0f, 0.0f));

    const Vector3 withNaN(kNaN, 0.0f, 0.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    // Unlike the operator, Equals finds a NaN vector equal to its own copy, which lookups based on
    // Equals depend on.
    EXPECT_TRUE(withNaN.Equals(brisol::Box(withNaN).Get()));

    // Only a boxed value of the same type counts.
    EXPECT_FALSE(Vector2(1.0f, 2.0f).Equals(brisol::Box(Vector3(1.0f, 2.0f, 0.0f)).Get()));
    // Null is simply unequal and does not raise.
    EXPECT_FALSE(Vector4(1, 2, 3, 4).Equals(nullptr));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
}

TEST(VectorHashes, ShiftTheSignedBitPatternsArithmetically)
{
    // -1.0 is 0xBF800000: shifted right it keeps its sign bits.
    EXPECT_EQ(Vector3(0.0f, 0.0f, -1.0f).GetHashCode(), static_cast<int32_t>(0xEFE00000u));
    // The w component is shifted right by one: 0xBF800000 becomes 0xDFC00000 with the sign bit
    // copied in, where a logical shift would give 0x5FC00000.
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, -1.0f).GetHashCode(), static_cast<int32_t>(0xDFC00000u));
    // The expected value is shifted as unsigned because a set bit moves into the sign position:
    // 0x3F800000 << 2 is 0xFE000000.
    EXPECT_EQ(Vector2(0.0f, 1.0f).GetHashCode(), static_cast<int32_t>(0x3F800000u << 2));
    // Equal by the operator is not equal by hash.
    EXPECT_NE(Vector3(1.0f, 0.0f, 0.0f).GetHashCode(), Vector3(1.000001f, 0.0f, 0.0f).GetHashCode());
}

TEST(VectorNormalize, DividesOnlyAboveTheThreshold)
{
    // A length of 1e-6 gives exactly zero instead of a blown-up direction, while 2e-5 is already
    // divided out to length 1; the threshold lies between them.
    ExpectBitwise(Vector3::Normalize(Vector3(0.000001f, 0.0f, 0.0f)), Vector3::zero);
    ExpectBitwise(Vector3(0.00002f, 0.0f, 0.0f).get_normalized(), Vector3(1.0f, 0.0f, 0.0f));
    Vector3 inPlace(0.0f, 3.0f, 4.0f);
    inPlace.Normalize();
    ExpectBitwise(inPlace, Vector3(0.0f, 0.6f, 0.8f));
    Vector2 flat(0.000001f, 0.0f);
    flat.Normalize();
    EXPECT_EQ(flat.x, 0.0f);
}

TEST(VectorMovement, MoveTowardsReachesExactlyAndANegativeStepBacksAway)
{
    const Vector3 current(0.0f, 0.0f, 0.0f);
    const Vector3 target(3.0f, 0.0f, 4.0f);
    // The distance is 5, from sides 3 and 4, so a step of 5 just arrives and must return the
    // target without rounding.
    ExpectBitwise(Vector3::MoveTowards(current, target, 5.0f), target);
    // Distance and step are both zero here; dividing by that distance would yield NaN.
    ExpectBitwise(Vector3::MoveTowards(target, target, 0.0f), target);
    // The unit direction (0.6, 0, 0.8) times -5 gives (-3, 0, -4), with no stop on the far side.
    ExpectBitwise(Vector3::MoveTowards(current, target, -5.0f), Vector3(-3.0f, 0.0f, -4.0f));
    const Vector2 step = Vector2::MoveTowards(Vector2(0.0f, 0.0f), Vector2(0.0f, 10.0f), 2.0f);
    EXPECT_EQ(step.y, 2.0f);
    // Lerp clamps t and computes b - a first.
    ExpectBitwise(Vector3::Lerp(current, target, 2.0f), target);
    ExpectBitwise(Vector3::Lerp(current, target, -1.0f), current);
}

TEST(VectorAngles, AZeroVectorMakesARightAngle)
{
    EXPECT_EQ(Vector3::Angle(Vector3(0.0f, 3.0f, 4.0f), Vector3(0.0f, 3.0f, 4.0f)), 0.0f);
    // A zero vector's dot product with anything is 0, and the arc cosine of 0 is 90 degrees.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3(1.0f, 0.0f, 0.0f)), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::down), 180.0f);
    ExpectBitwise(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorConversions, TwoComponentVectorsDropOrZeroTheRest)
{
    const Vector2 flat = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    const Vector3 raised = Vector2(4.0f, 5.0f);
    ExpectBitwise(raised, Vector3(4.0f, 5.0f, 0.0f));
    const Vector4 wide = Vector2(6.0f, 7.0f);
    EXPECT_TRUE(wide.EqualsValue(Vector4(6.0f, 7.0f, 0.0f, 0.0f)));
    // Unary minus flips the sign bit, zeros included.
    EXPECT_TRUE(std::signbit((-Vector3::zero).x));
}

TEST(VectorText, IsTheSameUnderAnyNumericLocale)
{
    EXPECT_EQ(brisol::StringToUTF8(Vector3(1.5f, -2.0f, 0.25f).ToString().Get()), "(1.50, -2.00, 0.25)");
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13, so this fixes the tie as
    // going to the even digit.
    EXPECT_EQ(brisol::StringToUTF8(Vector2(0.125f, 3.0f).ToString().Get()), "(0.12, 3.00)");

    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string it returned.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = brisol::StringToUTF8(Vector3(1.5f, -2.0f, 0.25f).ToString().Get());
    // The locale is process-wide, so it is put back before the check and cannot leak into other
    // tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "(1.50, -2.00, 0.25)");
}

class VectorSlerpTest : public ValueTypeCallsTest
{
};

TEST_F(VectorSlerpTest, ClampsTBeforeTurning)
{
    const Vector3 from(1.0f, 0.0f, 0.0f);
    // At right angles and twice as long as the start: halfway the length is 1.5 and the direction
    // 45 degrees, so x and z are equal at about 1.06.
    const Vector3 to(0.0f, 0.0f, 2.0f);
    ExpectBitwise(Vector3::Slerp(from, to, 1.5f), Vector3::Slerp(from, to, 1.0f));
    ExpectBitwise(Vector3::Slerp(from, to, -2.0f), Vector3::Slerp(from, to, 0.0f));
    const Vector3 halfway = Vector3::Slerp(from, to, 0.5f);
    EXPECT_NEAR(halfway.get_magnitude(), 1.5f, 1e-5f);
    EXPECT_NEAR(halfway.x, halfway.z, 1e-5f);
}

} // namespace
