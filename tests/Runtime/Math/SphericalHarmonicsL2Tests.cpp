/*
 * Checks how much ambient, directional and weighted light adds to each spherical harmonics
 * coefficient. The coefficients lie channel after channel, nine each, so red, green and blue start
 * at 0, 9 and 18. Several tests take a snapshot, add light and hand both states to
 * ExpectOnlyChanged, which catches a wrong amount as well as a coefficient that should not have
 * moved.
 */
#include "Runtime/Math/SphericalHarmonicsL2.h"

#include <gtest/gtest.h>

namespace
{
// Starts at -3 and rises by 0.5, so no two coefficients are equal and only index 6 is zero. Light
// that overwrites a coefficient instead of adding to it then gives a wrong sum.
SphericalHarmonicsL2 MakeSequence()
{
    SphericalHarmonicsL2 sh;
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        sh.sh[i] = 0.5f * static_cast<float>(i) - 3.0f;
    return sh;
}

// An index missing from expectedGrowth must keep its value. If an index is listed twice, the last
// amount counts, not the sum.
void ExpectOnlyChanged(const SphericalHarmonicsL2& before, const SphericalHarmonicsL2& after,
                       const std::vector<std::pair<int, float>>& expectedGrowth)
{
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
    {
        float growth = 0.0f;
        for (const auto& [index, amount] : expectedGrowth)
            growth = index == i ? amount : growth;
        EXPECT_NEAR(before.sh[i] + growth, after.sh[i], 1e-6f) << "coefficient " << i;
    }
}
} // namespace

TEST(SphericalHarmonicsL2, AmbientLightFillsOnlyTheConstantTerms)
{
    SphericalHarmonicsL2 sh = MakeSequence();
    sh.SetZero();
    const SphericalHarmonicsL2 zero = sh;
    sh.AddAmbientLight(Vector3f(1, 2, 3));
    ExpectOnlyChanged(zero, sh, {{0, 1.0f}, {9, 2.0f}, {18, 3.0f}});
}

TEST(SphericalHarmonicsL2, DirectionalLightAlongYTouchesTheYDependentRedTerms)
{
    const SphericalHarmonicsL2 before = MakeSequence();
    SphericalHarmonicsL2 sh = before;
    sh.AddDirectionalLight(Vector3f(0, 1, 0), Vector3f(1, 0, 0));

    // This factor scales all four terms. Index 1, for example, grows by 2.956793 * 0.488603 *
    // 0.325735, about 0.4706. The light is pure red, so indices 9 and up must not move.
    const float n = 2.956793f;
    ExpectOnlyChanged(before, sh,
                      {{0, n * 0.2820948f * 0.28209478f},
                       {1, n * -0.488603f * -0.325735f},
                       {6, n * 0.946175f * (-1.0f / 3.0f) * 0.078848f},
                       {8, n * 0.546274f * -1.0f * 0.136569f}});
}

TEST(SphericalHarmonicsL2, DirectionalLightScalesPerChannel)
{
    // Both start from the default state, which has to be all zero for the green check below to
    // hold.
    SphericalHarmonicsL2 unit, coloured;
    const Vector3f direction = Normalize(Vector3f(0.3f, -0.5f, 0.8f));
    unit.AddDirectionalLight(direction, Vector3f(1, 1, 1));
    coloured.AddDirectionalLight(direction, Vector3f(0.5f, 0.0f, 2.0f));
    for (int k = 0; k < SphericalHarmonicsL2::kCoefficientsPerChannel; ++k)
    {
        EXPECT_FLOAT_EQ(unit.GetCoefficient(0, k) * 0.5f, coloured.GetCoefficient(0, k));
        EXPECT_EQ(0.0f, coloured.GetCoefficient(1, k));
        EXPECT_FLOAT_EQ(unit.GetCoefficient(2, k) * 2.0f, coloured.GetCoefficient(2, k));
    }
    // Every basis function is non-zero for this direction, so all nine terms carry light.
    for (int k = 0; k < SphericalHarmonicsL2::kCoefficientsPerChannel; ++k)
        EXPECT_NE(0.0f, unit.GetCoefficient(0, k)) << k;
}

TEST(SphericalHarmonicsL2, WeightedL1ReordersTheLinearBand)
{
    // Each channel takes four input slots. Green, at 4 to 7, stays zero, so its output must not
    // change.
    SphericalHarmonicsL1Input input = {};
    for (int i = 0; i < 4; ++i)
    {
        input.sh[i] = static_cast<float>(i + 1);            // red: 1, 2, 3, 4
        input.sh[8 + i] = static_cast<float>(10 * (i + 1)); // blue: 10, 20, 30, 40
    }
    const SphericalHarmonicsL2 before = MakeSequence();
    SphericalHarmonicsL2 sh = before;
    sh.AddWeightedL1(input, 0.5f);
    // The constant term grows by input times weight, 1 * 0.5 = 0.5 for red. The linear terms count
    // double and change places: output 1 takes input 2 (3 * 0.5 * 2 = 3), output 2 takes input 3,
    // and output 3 takes input 1.
    ExpectOnlyChanged(
        before, sh,
        {{0, 0.5f}, {1, 3.0f}, {2, 4.0f}, {3, 2.0f}, {18, 5.0f}, {19, 30.0f}, {20, 40.0f}, {21, 20.0f}});
}

TEST(SphericalHarmonicsL2, AddAndAddWeighted)
{
    const SphericalHarmonicsL2 base = MakeSequence();
    SphericalHarmonicsL2 other;
    other.AddAmbientLight(Vector3f(1, 1, 1));
    other.AddDirectionalLight(Vector3f(1, 0, 0), Vector3f(0, 1, 0));

    SphericalHarmonicsL2 unchanged = base;
    unchanged.AddWeighted(other, 0.0f);
    EXPECT_EQ(base, unchanged);

    // A weight of one must match Add exactly, not just within a tolerance.
    SphericalHarmonicsL2 added = base, weighted = base;
    added.Add(other);
    weighted.AddWeighted(other, 1.0f);
    EXPECT_EQ(added, weighted);
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        EXPECT_FLOAT_EQ(base.sh[i] + other.sh[i], added.sh[i]);
}
