/*
 * Checks quaternion construction, conversion to and from Euler angles, interpolation, products and
 * comparison. Rotations are mostly judged by what they do to an axis vector, within a tolerance,
 * while results that must be exact, such as the identity as a fallback, are compared bit by bit.
 * The expected directions also fix the handedness: a quarter turn about y takes forward to right.
 */
#include "platform/brisol/Boxing.h"
#include "scriptapi/Quaternion.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace
{

using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Components are compared one by one, so q and -q count as different here although they describe
// the same rotation.
void ExpectNear(Quaternion actual, Quaternion expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

bool SameBits(Quaternion a, Quaternion b)
{
    // Comparing bits tells -0 from 0 and lets a NaN match an identical NaN, neither of which a
    // float comparison does.
    return std::bit_cast<std::array<uint32_t, 4>>(a) == std::bit_cast<std::array<uint32_t, 4>>(b);
}

class QuaternionTest : public ValueTypeCallsTest
{
};

TEST_F(QuaternionTest, EulerTurnsAboutZThenXThenY)
{
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::forward, Vector3::down);
    const Quaternion combined = Quaternion::Euler(90.0f, 90.0f, 90.0f);
    // The right-hand factor turns first, so this product reads from its end: z, then x, then y.
    const Quaternion composed = Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f) *
                                Quaternion::Euler(0.0f, 0.0f, 90.0f);
    ExpectNear(combined, composed);
}

TEST_F(QuaternionTest, EulerAnglesReadBackInTheZeroTo360Range)
{
    // A turn of -10 degrees reads back as -10 + 360 = 350.
    EXPECT_NEAR(Quaternion::AngleAxis(-10.0f, Vector3::up).get_eulerAngles().y, 350.0f, 1e-3f);
    ExpectNear(Quaternion::Euler(30.0f, 200.0f, 10.0f).get_eulerAngles(), Vector3(30.0f, 200.0f, 10.0f),
               1e-3f);
    // A zero quaternion reads as the identity's angles.
    const Vector3 zero = Quaternion::Internal_ToEulerRad(Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    // Not unit length: normalised before the angles are read.
    EXPECT_NEAR(Quaternion(0.0f, 2.0f * std::sin(0.5f), 0.0f, 2.0f * std::cos(0.5f)).get_eulerAngles().y,
                57.29578f, 1e-3f);
}

TEST_F(QuaternionTest, AngleAxisNormalisesTheAxisAndIgnoresAZeroOne)
{
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees both are those of
    // 45 degrees, the square root of 0.5.
    const float half = std::sqrt(0.5f);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 2.0f)), Quaternion(0.0f, 0.0f, half, half));
    EXPECT_TRUE(SameBits(Quaternion::AngleAxis(30.0f, Vector3::zero), Quaternion::identity));
    // A NaN axis has no usable length either and takes the same way out as the zero axis.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(SameBits(Quaternion::AngleAxis(30.0f, Vector3(nan, 0.0f, 0.0f)), Quaternion::identity));
}

TEST_F(QuaternionTest, InverseIsTheConjugateEvenWhenNotUnitLength)
{
    // Only x, y and z change sign. Nothing is divided by the squared length, here 1 + 4 + 9 + 16 =
    // 30, so the result is a true inverse for unit quaternions only.
    EXPECT_TRUE(SameBits(Quaternion::Inverse(Quaternion(1.0f, 2.0f, 3.0f, 4.0f)),
                         Quaternion(-1.0f, -2.0f, -3.0f, 4.0f)));
    // Negating 0 gives -0, so the inverse of the identity equals it in value but not in bits.
    EXPECT_TRUE(std::signbit(Quaternion::Inverse(Quaternion::identity).x));
}

TEST_F(QuaternionTest, SlerpClampsT)
{
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 80.0f, 0.0f);
    EXPECT_TRUE(SameBits(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f)));
    EXPECT_TRUE(SameBits(Quaternion::Slerp(a, b, -1.0f), Quaternion::Slerp(a, b, 0.0f)));
    // Halfway between the turns of 10 and 80 degrees about the same axis lies 45.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).get_eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(QuaternionTest, LookRotationFacesForwardAndAZeroForwardLogsAPlainMessage)
{
    ExpectNear(Quaternion::LookRotation(Vector3(5.0f, 0.0f, 0.0f)) * Vector3::forward, Vector3::right);
    // Forward along up: the look matrix fails, the turn from +z is used.
    ExpectNear(Quaternion::LookRotation(Vector3(0.0f, 3.0f, 0.0f)) * Vector3::forward, Vector3::up);

    LogCapture log;
    // A zero forward gives the exact identity and one entry of plain log type, neither a warning
    // nor an error.
    EXPECT_TRUE(SameBits(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    EXPECT_EQ(log.Take(),
              (std::vector<LogCapture::Entry>{{"Look rotation viewing vector is zero", kLogTypeLog}}));
}

TEST(QuaternionComparison, OppositeSignsDifferAndNaNIsUnequal)
{
    const Quaternion q(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(q == q);
    // Both describe the same rotation, but their dot product is about -1, and the operator asks
    // for one close to +1.
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(q != negated);
    const Quaternion nan(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // Equals compares component by component and accepts NaN against NaN, unlike the operator
    // above.
    EXPECT_TRUE(nan.Equals(brisol::Box(nan).Get()));
    // A boxed value of another type is never equal, even when its three components match x, y and
    // z.
    EXPECT_FALSE(q.Equals(brisol::Box(Vector3(0.0f, 0.70710677f, 0.0f)).Get()));
}

TEST(QuaternionComparison, EqualityStartsOneFloatStepAboveItsThreshold)
{
    // The dot of the identity with (0, 0, 0, w) is w itself.
    const float threshold = std::bit_cast<float>(uint32_t{0x3F7FFFEF});
    // The comparison is strict: a dot product exactly on the threshold still counts as unequal.
    EXPECT_FALSE(Quaternion::identity == Quaternion(0.0f, 0.0f, 0.0f, threshold));
    EXPECT_TRUE(Quaternion::identity != Quaternion(0.0f, 0.0f, 0.0f, threshold));
    // The next float towards 2 is the smallest value above the threshold, so these two cases pin
    // the limit to a single step.
    const float above = std::nextafter(threshold, 2.0f);
    EXPECT_TRUE(Quaternion::identity == Quaternion(0.0f, 0.0f, 0.0f, above));
    EXPECT_FALSE(Quaternion::identity != Quaternion(0.0f, 0.0f, 0.0f, above));
}

// In the last check the length is left as it is: y becomes 1 - 2 * (2 * 2) = -7, where a unit
// quaternion would give -1.
TEST(QuaternionProduct, TurnsByTheRightOperandFirst)
{
    const Quaternion aboutY(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternion aboutX(0.70710677f, 0.0f, 0.0f, 0.70710677f);
    // Up is first turned about x to forward, then about y to right. The other order would leave up
    // where it is during the y turn and end at forward.
    ExpectNear((aboutY * aboutX) * Vector3::up, aboutY * (aboutX * Vector3::up));
    ExpectNear((aboutY * aboutX) * Vector3::up, Vector3::right);
    // Not normalised first: (1, 0, 0, 0) turns up to down, twice it does not.
    ExpectNear(Quaternion(2.0f, 0.0f, 0.0f, 0.0f) * Vector3::up, Vector3(0.0f, -7.0f, 0.0f));
}

} // namespace
