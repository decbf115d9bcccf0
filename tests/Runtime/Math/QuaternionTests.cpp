/*
 * Checks conversions between Euler angles, quaternions and matrices, together with slerp, look
 * rotations and the 3x3 matrix operations. Each Euler order is compared with a product of
 * elementary axis rotations, so the reference does not depend on the code that handles the orders.
 * Quaternions are compared as rotations or through their matrices, because a sign flip does not
 * change what they do. Angles are in radians, and a default-constructed 3x3 matrix serves as the
 * identity.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include "tests/Runtime/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
Matrix3x3f AxisRotation(const Vector3f& axis, float angle)
{
    Matrix3x3f m;
    m.SetAxisAngle(axis, angle);
    return m;
}

// The rotation of the given order built from elementary matrices: the axis
// applied first is the rightmost factor.
Matrix3x3f ReferenceEulerMatrix(const Vector3f& e, RotationOrder order)
{
    const Matrix3x3f rx = AxisRotation(Vector3f::xAxis, e.x);
    const Matrix3x3f ry = AxisRotation(Vector3f::yAxis, e.y);
    const Matrix3x3f rz = AxisRotation(Vector3f::zAxis, e.z);
    // For XYZ, a vector multiplied by rz * ry * rx meets rx first, then ry, then rz.
    switch (order)
    {
    case kOrderXYZ:
        return rz * ry * rx;
    case kOrderXZY:
        return ry * rz * rx;
    case kOrderYZX:
        return rx * rz * ry;
    case kOrderYXZ:
        return rz * rx * ry;
    case kOrderZXY:
        return ry * rx * rz;
    // Stands for kOrderZYX, the one order without a case label.
    default:
        return rx * ry * rz;
    }
}

Matrix3x3f ToMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m;
}

float WrapReference(float angle)
{
    // Moves an angle by at most one turn into the range from -0.0001 to 2π - 0.0001. So -0.5
    // becomes about 5.783, while a tiny negative value from rounding stays near 0 instead of
    // jumping to almost a full turn.
    return angle < -0.0001f ? angle + kTwoPI : (angle > kTwoPI - 0.0001f ? angle - kTwoPI : angle);
}

const RotationOrder kAllOrders[] = {kOrderXYZ, kOrderXZY, kOrderYZX, kOrderYXZ, kOrderZXY, kOrderZYX};

// Angles away from gimbal lock in every order (each below 80° in magnitude
// for the middle axis), including negative ones that come back wrapped.
const Vector3f kEulerSamples[] = {
    Vector3f(0.3f, 0.2f, 0.1f),   Vector3f(-0.5f, 1.1f, 2.5f), Vector3f(1.2f, -0.7f, -2.9f),
    Vector3f(3.0f, 0.05f, -1.0f), Vector3f(0.0f, 0.0f, 0.0f),  Vector3f(-1.3f, -1.2f, 0.4f),
    Vector3f(2.0f, 1.3f, -3.1f),  Vector3f(0.7f, -0.0f, 5.9f),
};

class EulerOrder : public ::testing::TestWithParam<RotationOrder>
{
};
} // namespace

TEST_P(EulerOrder, QuaternionMatchesElementaryRotationsInThatOrder)
{
    for (const Vector3f& e : kEulerSamples)
    {
        const Quaternionf q = EulerToQuaternion(e, GetParam());
        EXPECT_NEAR(1.0f, Magnitude(q), 1e-5f);
        // Comparing matrices removes the sign ambiguity, since q and -q produce the same one.
        EXPECT_TRUE(MatrixNear(ToMatrix(q), ReferenceEulerMatrix(e, GetParam()), 1e-5f)) << e;
    }
}

TEST_P(EulerOrder, ExtractionInvertsConstructionAwayFromGimbalLock)
{
    for (const Vector3f& e : kEulerSamples)
    {
        // Middle angles beyond ±90° have a second equivalent triple; only the
        // rotation is guaranteed, so compare angles only when inside.
        const Vector3f angles = QuaternionToEuler(EulerToQuaternion(e, GetParam()), GetParam());
        for (int i = 0; i < 3; ++i)
        {
            // The bounds use the same 0.0001 margin as WrapReference, so an angle that rounds to
            // just below zero is accepted.
            EXPECT_GE(angles[i], -0.0001f);
            EXPECT_LE(angles[i], kTwoPI - 0.0001f);
        }
        EXPECT_TRUE(
            SameRotation(EulerToQuaternion(angles, GetParam()), EulerToQuaternion(e, GetParam()), 2e-5f))
            << e;
        // Any of the three axes can be the middle one depending on the order, so all are held
        // below 1.5 radians, just short of 90°. Samples with a larger angle are checked by
        // rotation only.
        if (std::fabs(e.x) < 1.5f && std::fabs(e.y) < 1.5f && std::fabs(e.z) < 1.5f)
        {
            EXPECT_TRUE(VectorNear(
                angles, Vector3f(WrapReference(e.x), WrapReference(e.y), WrapReference(e.z)), 5e-5f))
                << e;
        }
    }
}

// Turning the middle axis by exactly 90° locks the outer two together: the
// extraction must zero one of them and still describe the same rotation. The
// single-precision arcsine near ±1 costs a few 1e-4 radians there.
TEST_P(EulerOrder, GimbalLockStillReproducesTheRotation)
{
    const RotationOrder order = GetParam();
    // The middle axis of each order: XYZ -> Y, XZY -> Z, YZX -> Z, YXZ -> X, ZXY -> X, ZYX -> Y.
    static const int kMiddleAxis[] = {1, 2, 2, 0, 0, 1};
    for (float middle : {kHalfPI, -kHalfPI})
    {
        Vector3f e(0.4f, 0.4f, 0.4f);
        // The table is indexed by the enum value, so its entries must follow the numbering of
        // RotationOrder.
        e[kMiddleAxis[order]] = middle;
        const Quaternionf q = EulerToQuaternion(e, order);
        const Vector3f angles = QuaternionToEuler(q, order);
        // Only the sum or difference of the outer angles is defined here, so the extracted angles
        // need not be the 0.4 that went in.
        EXPECT_TRUE(SameRotation(EulerToQuaternion(angles, order), q, 1e-3f)) << angles;
        // Looks for an angle that is exactly 0, not merely small; -1 means none was zeroed.
        const int zeroed = angles.x == 0.0f ? 0 : (angles.y == 0.0f ? 1 : (angles.z == 0.0f ? 2 : -1));
        EXPECT_NE(-1, zeroed) << angles;
    }
}

INSTANTIATE_TEST_SUITE_P(AllOrders, EulerOrder, ::testing::ValuesIn(kAllOrders));

TEST(EulerAngles, DefaultOrderMatchesEulerToMatrix)
{
    for (const Vector3f& e : kEulerSamples)
    {
        Matrix3x3f direct;
        // Neither conversion is told an order, so this ties the default of EulerToQuaternion to
        // the fixed order of EulerToMatrix.
        EulerToMatrix(e, direct);
        EXPECT_TRUE(MatrixNear(direct, ToMatrix(EulerToQuaternion(e)), 1e-5f)) << e;
    }
}

TEST(EulerAngles, KnownValues)
{
    EXPECT_EQ(Vector3f(0, 0, 0), QuaternionToEuler(Quaternionf::identity));

    // Negative angles come back wrapped into [0, 2π): -45° about X as 315°, -90° about Y as 270°.
    const Vector3f wrapped = QuaternionToEuler(EulerToQuaternion(Vector3f(-kHalfPI * 0.5f, -kHalfPI, 0)));
    EXPECT_NEAR(kTwoPI - kHalfPI * 0.5f, wrapped.x, 1e-5f);
    EXPECT_NEAR(kTwoPI - kHalfPI, wrapped.y, 1e-5f);

    // Exactly 90° about X in the default order is gimbal lock: z is zeroed.
    const float s = std::sqrt(0.5f);
    // sin(45°) = cos(45°) = sqrt(0.5), and a quaternion holds the half angle, so this is a 90°
    // turn.
    const Vector3f locked = QuaternionToEuler(Quaternionf(s, 0, 0, s), kOrderZXY);
    EXPECT_NEAR(kHalfPI, locked.x, 5e-4f);
    EXPECT_EQ(0.0f, locked.z);
    EXPECT_NEAR(0.0f, locked.y, 1e-6f);
}

TEST(EulerAngles, OrderOutsideTheEnumIsHarmless)
{
    const RotationOrder bogus = static_cast<RotationOrder>(9);
    EXPECT_EQ(Quaternionf::identity, EulerToQuaternion(Vector3f(1, 2, 3), bogus));
    EXPECT_EQ(Vector3f::zero, QuaternionToEuler(Normalize(Quaternionf(1, 2, 3, 4)), bogus));
}

// t is not limited to the range 0 to 1; one case goes past the end of the arc.
struct SlerpCase
{
    const char* name;
    Quaternionf a, b;
    float t;
    Quaternionf expected;
};

std::vector<SlerpCase> SlerpCases()
{
    const Quaternionf quarterZ = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI);
    const Quaternionf threeQuartersZ = AxisAngleToQuaternion(Vector3f::zAxis, 3.0f * kHalfPI);
    const Quaternionf eighthZ = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI * 0.5f);
    // Quaternions hold half the angle, so the cosine between this one and the identity is
    // cos(0.2), about 0.98. That sends the pair down the linear branch.
    const Quaternionf near = AxisAngleToQuaternion(Vector3f::xAxis, 0.4f); // cos(0.2) > 0.95
    const Quaternionf nearHalf = AxisAngleToQuaternion(Vector3f::xAxis, 0.2f);
    // The 270° target has a negative dot product with the identity, cos(135°), so the path runs to
    // -90° instead and its midpoint is -45°. The wide arc goes from 0.3 to 2.3, and a quarter of
    // the way is 0.3 + 0.25 * 2 = 0.8. With t = 2 the 45° turn doubles to 90°.
    return {
        {"StartOfArc", Quaternionf::identity, quarterZ, 0.0f, Quaternionf::identity},
        {"EndOfArc", Quaternionf::identity, quarterZ, 1.0f, quarterZ},
        {"MidpointOfArc", Quaternionf::identity, quarterZ, 0.5f, eighthZ},
        {"ThreeQuarterTurnGoesTheShortWay", Quaternionf::identity, threeQuartersZ, 0.5f,
         AxisAngleToQuaternion(Vector3f::zAxis, -kHalfPI * 0.5f)},
        {"WideArcFromNonIdentity", AxisAngleToQuaternion(Vector3f::xAxis, 0.3f),
         AxisAngleToQuaternion(Vector3f::xAxis, 2.3f), 0.25f, AxisAngleToQuaternion(Vector3f::xAxis, 0.8f)},
        {"TakesShorterArcWhenSignsDiffer", Quaternionf::identity, -quarterZ, 0.5f, eighthZ},
        {"LinearBranchStart", Quaternionf::identity, near, 0.0f, Quaternionf::identity},
        {"LinearBranchMidpoint", Quaternionf::identity, near, 0.5f, nearHalf},
        {"Extrapolates", Quaternionf::identity, eighthZ, 2.0f, quarterZ},
    };
}

class SlerpOf : public ::testing::TestWithParam<SlerpCase>
{
};

TEST_P(SlerpOf, FollowsTheArc)
{
    const SlerpCase& c = GetParam();
    const Quaternionf result = Slerp(c.a, c.b, c.t);
    // Taking the shorter arc may negate an input, so the result's sign is left open.
    EXPECT_TRUE(SameRotation(result, c.expected, 2e-4f));
    EXPECT_NEAR(1.0f, Magnitude(result), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlerpOf, ::testing::ValuesIn(SlerpCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slerp, NearlyEqualInputsStayFiniteAndUnit)
{
    // cos = 0.96: the spherical formula would divide by a small sine.
    const Quaternionf a = Quaternionf::identity;
    // The y part works out to 0.28, which makes b unit length with a cosine of 0.96.
    const Quaternionf b(0.0f, std::sqrt(1.0f - 0.96f * 0.96f), 0.0f, 0.96f);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        const Quaternionf q = Slerp(a, b, t);
        // Plain interpolation shortens the result: halfway it is (0.14, 0.98) with length about
        // 0.99. Meeting 1e-6 therefore takes a renormalisation.
        EXPECT_NEAR(1.0f, Magnitude(q), 1e-6f);
    }
    // Identical inputs have a sine of 0 between them, and the result must still be exact.
    EXPECT_TRUE(SameRotation(Slerp(a, a, 0.3f), a, 0.0f));
}

TEST(MatrixToQuaternion, RecoversRotationInEveryBranch)
{
    // Positive trace, and 180° turns whose largest diagonal is x, y or z.
    const Quaternionf rotations[] = {
        Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)),
        AxisAngleToQuaternion(Vector3f::xAxis, kPI),
        AxisAngleToQuaternion(Vector3f::yAxis, kPI),
        AxisAngleToQuaternion(Vector3f::zAxis, kPI),
        AxisAngleToQuaternion(Normalize(Vector3f(1, 2, -0.5f)), 3.0f),
    };
    // The trace is 1 + 2 * cos(angle), so a half turn gives -1. The w part is then 0 and cannot be
    // divided by, so the largest diagonal element has to lead instead. The last sample does this
    // with a mixed axis.
    for (const Quaternionf& q : rotations)
    {
        EXPECT_TRUE(SameRotation(MatrixToQuaternion(ToMatrix(q)), q, 1e-5f)) << q;
        Matrix4x4f m;
        QuaternionToMatrix4x4(q, m);
        EXPECT_TRUE(SameRotation(Matrix4x4ToQuaternion(m), q, 1e-5f)) << q;
    }
}

TEST(LookRotation, PointsZAlongViewAndYTowardsUp)
{
    Quaternionf q;
    // Neither vector has unit length, so this also shows that their lengths do not matter.
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 5), Vector3f(0, 3, 0), q));
    EXPECT_TRUE(SameRotation(q, Quaternionf::identity, 1e-6f));

    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f::yAxis, q));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f::zAxis), Vector3f::xAxis, 1e-6f));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f::yAxis), Vector3f::yAxis, 1e-6f));

    Matrix3x3f m;
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(1, 1, 0), Vector3f(0, 0, 1), m));
    // Column 2 holds the view direction and column 1 the up direction, which is where the rotation
    // sends the z and y axes.
    EXPECT_TRUE(VectorNear(m.GetColumn(2), Normalize(Vector3f(1, 1, 0)), 1e-6f));
    EXPECT_TRUE(VectorNear(m.GetColumn(1), Vector3f::zAxis, 1e-6f));
}

TEST(LookRotation, DegenerateInputFails)
{
    Matrix3x3f m;
    // Loading a scale first makes the reset visible: on failure the matrix must be set to the
    // identity, not left as it was.
    m.SetScale(Vector3f(2, 2, 2));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f::zero, Vector3f::yAxis, m));
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(), 0.0f));

    m.SetScale(Vector3f(2, 2, 2));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 2, 0), Vector3f(0, 1, 0), m)); // up parallel to view
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(), 0.0f));

    // Unlike the matrix form, the quaternion form must leave its output unchanged on failure. A
    // view vector of length 1e-6 already counts as having no direction.
    const Quaternionf untouched(1, 2, 3, 4);
    Quaternionf q = untouched;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 1e-6f), Vector3f::yAxis, q));
    EXPECT_EQ(untouched, q);
}

TEST(Matrix3x3, FromToRotationTurnsFromOntoTo)
{
    // Opposite vectors have a zero cross product, which gives no axis to turn around, so a helper
    // axis has to supply one. The vectors here have unit length, and the last pair asks for no
    // turn at all.
    const Vector3f pairs[][2] = {
        {Vector3f::xAxis, Vector3f::yAxis},
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-2, 0.5f, 1))},
        {Vector3f::zAxis, -Vector3f::zAxis}, // opposite, general auxiliary axis
        {-Vector3f::xAxis, Vector3f::xAxis}, // opposite along X: needs the Y auxiliary axis
        {Normalize(Vector3f(1, 1, 0)), Normalize(Vector3f(-1, -1, 0))},
        {Vector3f::yAxis, Vector3f::yAxis},
    };
    for (const auto& pair : pairs)
    {
        Matrix3x3f m;
        m.SetFromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(VectorNear(m.MultiplyVector3(pair[0]), pair[1], 1e-5f)) << pair[0] << " -> " << pair[1];
        EXPECT_NEAR(1.0f, m.GetDeterminant(), 1e-5f); // a rotation, not a reflection
    }
}

TEST(Matrix3x3, AxisAngleMatchesQuaternionRotation)
{
    const Vector3f axis = Normalize(Vector3f(-1, 2, 0.5f));
    // Includes no turn, a negative angle and a half turn.
    for (float angle : {0.0f, 0.5f, -2.0f, kPI})
    {
        Matrix3x3f m;
        m.SetAxisAngle(axis, angle);
        EXPECT_TRUE(MatrixNear(m, ToMatrix(AxisAngleToQuaternion(axis, angle)), 1e-6f)) << angle;
    }
}

TEST(Matrix3x3, InvertAndNormalMatrix)
{
    const Matrix4x4f transform = MakeTestTransform();
    Matrix3x3f m(transform);
    // Invert overwrites the matrix it is called on, so it works on a copy and m stays available
    // for the product.
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    EXPECT_TRUE(MatrixNear(m * inverse, Matrix3x3f(), 1e-5f));

    // The normal matrix keeps normals perpendicular to transformed tangents.
    Matrix3x3f normalMatrix = m;
    normalMatrix.InvertTranspose();
    const Vector3f tangent(1, 0, 0), normal(0, 1, 0);
    // With the inverse transpose, the dot product of the transformed normal and tangent equals
    // that of the originals, here 0, even under non-uniform scale.
    EXPECT_NEAR(0.0f, Dot(m.MultiplyVector3(tangent), normalMatrix.MultiplyVector3(normal)), 1e-5f);

    Matrix3x3f singular;
    // Flattening y makes the determinant 0. Invert must report that and leave a zero matrix
    // behind, not the old values.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(MatrixNear(singular, Matrix3x3f().SetZero(), 0.0f));
}
