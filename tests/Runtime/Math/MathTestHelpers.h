/*
 * Gives the math tests readable failure output and tolerant comparisons. The stream operators
 * print vectors, quaternions and matrices, and the comparison helpers build their failure messages
 * from them. Those helpers return an AssertionResult, so a test wraps them in EXPECT_TRUE and can
 * stream further context. One sample transform is shared by the test files.
 */
#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const Vector3f& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Quaternionf& q)
{
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Matrix4x4f& m)
{
    os << "\n";
    for (int row = 0; row < 4; ++row)
        os << "  " << m.Get(row, 0) << " " << m.Get(row, 1) << " " << m.Get(row, 2) << " " << m.Get(row, 3)
           << "\n";
    return os;
}

inline ::testing::AssertionResult VectorNear(const Vector3f& actual, const Vector3f& expected,
                                             float tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        // Written as a negated <= so that a NaN fails: comparisons with NaN are false, and
        // "difference > tolerance" would let it pass. A tolerance of 0 demands equal values but
        // still accepts -0 for +0.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " differs from " << expected;
    }
    return ::testing::AssertionSuccess();
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternionf& actual, const Quaternionf& expected,
                                               float tolerance)
{
    // A negative dot product means the two lie in opposite hemispheres, so actual is flipped
    // before the element-wise check.
    const float sign = Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i)
    {
        if (!(std::fabs(actual[i] * sign - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected,
                                             float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << " differs:" << actual << "expected" << expected;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixNear(const Matrix3x3f& actual, const Matrix3x3f& expected,
                                             float tolerance)
{
    // Both sides are widened alike, so the index in a failure message counts 4x4 elements.
    return MatrixNear(Matrix4x4f(actual), Matrix4x4f(expected), tolerance);
}

inline bool IsAllZero(const Matrix4x4f& m)
{
    for (float element : m.m_Data)
    {
        if (element != 0.0f)
            return false;
    }
    return true;
}

// A general transform with rotation, non-uniform scale and translation.
inline Matrix4x4f MakeTestTransform()
{
    Matrix4x4f m;
    // The scales multiply to 2 * 0.5 * 3 = 3, the determinant that another test expects of this
    // matrix.
    m.SetQVS(Vector3f(1.0f, -2.0f, 3.5f), Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f)),
             Vector3f(2.0f, 0.5f, 3.0f));
    return m;
}
