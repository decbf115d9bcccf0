/*
 * Pins down the vector helpers at the inputs where a plain formula breaks: zero, opposite,
 * parallel, tiny and huge vectors. Ordinary results are checked beside them, mostly through tables
 * of named cases that each feed one parameterized test.
 */
#include "Runtime/Math/VectorInterpolation.h"

#include "tests/Runtime/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OrthoNormalVector, IsUnitAndPerpendicular)
{
    // Any vector has endless perpendiculars, so these two lines fix which one is chosen. The
    // opposite-vectors case of SlerpVector fits the second: turning (1, 0, 0) a quarter about (0,
    // 1, 0) gives (0, 0, -1).
    EXPECT_EQ(Vector3f(0, -1, 0), OrthoNormalVector(Vector3f(0, 0, 1)));
    EXPECT_EQ(Vector3f(0, 1, 0), OrthoNormalVector(Vector3f(1, 0, 0)));

    const Vector3f inputs[] = {Vector3f(0, 0, -7), Vector3f(3, -2, 0.5f), Vector3f(1e-3f, 1e-3f, 1e-3f),
                               Vector3f(0, 1, 0), Vector3f(1e6f, 2e6f, -3e6f)};
    for (const Vector3f& v : inputs)
    {
        const Vector3f n = OrthoNormalVector(v);
        EXPECT_NEAR(1.0f, Magnitude(n), 1e-6f) << v;
        // The input is normalized first so that the tolerance measures the angle and does not grow
        // with the length of v.
        EXPECT_NEAR(0.0f, Dot(n, Normalize(v)), 1e-6f) << v;
    }
}

struct SlerpVectorCase
{
    const char* name;
    Vector3f a, b;
    float t;
    Vector3f expected;
};

std::vector<SlerpVectorCase> SlerpVectorCases()
{
    // Direction and length are interpolated separately. Halfway from (1, 0, 0) to (0, 2, 0) the
    // direction is (r, r, 0) and the length 1.5. In the NotClamped case t = 2 doubles a 90 degree
    // turn to 180 degrees.
    const float r = std::sqrt(0.5f);
    return {
        {"QuarterTurnGrowingLength", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f,
         Vector3f(1.5f * r, 1.5f * r, 0)},
        {"StartIsA", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.0f, Vector3f(1, 0, 0)},
        {"EndIsB", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 1.0f, Vector3f(0, 2, 0)},
        {"OppositeTurnsAboutPerpendicular", Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f, Vector3f(0, 0, -1)},
        {"ZeroInputIsLinear", Vector3f(0, 0, 0), Vector3f(0, 4, 0), 0.25f, Vector3f(0, 1, 0)},
        {"ParallelIsLinear", Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f, Vector3f(2, 0, 0)},
        {"NotClamped", Vector3f(1, 0, 0), Vector3f(0, 1, 0), 2.0f, Vector3f(-1, 0, 0)},
    };
}

class SlerpVectorOf : public ::testing::TestWithParam<SlerpVectorCase>
{
};

TEST_P(SlerpVectorOf, InterpolatesDirectionAndLength)
{
    const SlerpVectorCase& c = GetParam();
    EXPECT_TRUE(VectorNear(SlerpVector(c.a, c.b, c.t), c.expected, 1e-5f));
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, SlerpVectorOf, ::testing::ValuesIn(SlerpVectorCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct NormalizeRobustCase
{
    const char* name;
    Vector3f input;
    Vector3f expected;
    float expectedInverseLength;
};

std::vector<NormalizeRobustCase> NormalizeRobustCases()
{
    // A vector whose components are all at most 1e-5 in size gives the fallback (0, 1, 0) and an
    // inverse length of 0. Squaring 1e30 would overflow a float, so the huge case needs scaling
    // before the length is taken. For (-3, 0, 4) the length is 5 and the inverse 0.2.
    const float r = 0.70710677f;
    return {
        {"Zero", Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0f},
        {"BelowThreshold", Vector3f(0.000005f, 0, 0), Vector3f(0, 1, 0), 0.0f},
        {"AllBelowThreshold", Vector3f(-0.00001f, 0.00001f, 0.000009f), Vector3f(0, 1, 0), 0.0f},
        {"HugeWithoutOverflow", Vector3f(1e30f, 1e30f, 0), Vector3f(r, r, 0), r * 1e-30f},
        {"DominantZNegativeX", Vector3f(-3, 0, 4), Vector3f(-0.6f, 0, 0.8f), 0.2f},
        {"DominantYNegative", Vector3f(0, -5, 0), Vector3f(0, -1, 0), 0.2f},
        {"TinyButAboveThreshold", Vector3f(2e-5f, 0, 2e-5f), Vector3f(r, 0, r), r / 2e-5f},
        {"SmallComponentDropped", Vector3f(1, 0.000001f, 0), Vector3f(1, 0, 0), 1.0f},
        {"TieBetweenXAndZ", Vector3f(-2, 0, 2), Vector3f(-r, 0, r), r / 2.0f},
    };
}

class NormalizeRobustOf : public ::testing::TestWithParam<NormalizeRobustCase>
{
};

TEST_P(NormalizeRobustOf, GivesUnitVectorAndInverseLength)
{
    const NormalizeRobustCase& c = GetParam();
    // No case expects -1, so a call that leaves the output unwritten fails.
    float inverseLength = -1.0f;
    const Vector3f result = NormalizeRobust(c.input, inverseLength);
    EXPECT_TRUE(VectorNear(result, c.expected, 1e-6f));
    // The tolerance is relative because an absolute one would accept 0 for the huge case, whose
    // inverse is about 7e-31. Where 0 is expected the match must be exact.
    EXPECT_NEAR(c.expectedInverseLength, inverseLength, std::fabs(c.expectedInverseLength) * 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeRobustOf, ::testing::ValuesIn(NormalizeRobustCases()),
                         [](const auto& info) { return std::string(info.param.name); });
