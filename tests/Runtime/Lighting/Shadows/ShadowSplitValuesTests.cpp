/*
 * Runs CalculateShadowSplits for a directional light over a table of unusable split fractions. It
 * checks rules that must hold for any input instead of exact split positions: both ends are
 * pinned, distances are finite and never decrease, and fractions stay between 0 and 1.
 */
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ShadowMapSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The split fractions are stored fields of a quality level: whatever they
// hold, the cascades must tile the shadowed range from the camera's near
// plane outwards (receivers pick their cascade by these distances).
TEST(ShadowSplitValues, StoredSplitsOutOfOrderOrOutOfRangeStillTileTheShadowRange)
{
    struct Case
    {
        const char* what;
        int32_t cascades;
        float twoSplit;
        Vector3f fourSplit;
    };
    // A row varies the field that belongs to its cascade count; the other split field is filler.
    const Case cases[] = {
        {"four out of order", 4, 0.3f, Vector3f(0.5f, 0.2f, 0.9f)},
        {"four beyond the range", 4, 0.3f, Vector3f(-0.5f, 0.4f, 3.0f)},
        {"four not numbers", 4, 0.3f, Vector3f(kNaN, 0.4f, kInf)},
        {"four all 0", 4, 0.3f, Vector3f(0.0f, 0.0f, 0.0f)},
        {"four all 1", 4, 0.3f, Vector3f(1.0f, 1.0f, 1.0f)},
        {"two below 0", 2, -2.0f, Vector3f()},
        {"two above 1", 2, 7.0f, Vector3f()},
        {"two not a number", 2, kNaN, Vector3f()},
    };
    constexpr float kNear = 1.0f, kDistance = 101.0f;
    for (const Case& c : cases)
    {
        ShadowQuality quality;
        quality.shadowCascades = c.cascades;
        quality.shadowCascade2Split = c.twoSplit;
        quality.shadowCascade4Split = c.fourSplit;
        const ShadowSplits splits =
            CalculateShadowSplits(kLightDirectional, false, kNear, kDistance, quality, true);
        // The count must match before going on, because it is the index of the last boundary in
        // the checks below.
        ASSERT_EQ(splits.cascadeCount, c.cascades) << c.what;
        EXPECT_EQ(splits.distances[0], kNear) << c.what;
        EXPECT_EQ(splits.distances[c.cascades], kDistance) << c.what;
        // N cascades have N + 1 boundaries, and each is compared with the one before, hence the
        // start at 1. Equal neighbours pass: with all four-cascade fractions at 0 or at 1, some
        // cascades may be empty, but none may run backwards.
        for (int i = 1; i <= c.cascades; ++i)
        {
            EXPECT_TRUE(std::isfinite(splits.distances[i])) << c.what << " " << i;
            EXPECT_LE(splits.distances[i - 1], splits.distances[i]) << c.what << " " << i;
            EXPECT_LE(splits.fractions[i - 1], splits.fractions[i]) << c.what << " " << i;
            EXPECT_GE(splits.fractions[i], 0.0f) << c.what << " " << i;
            EXPECT_LE(splits.fractions[i], 1.0f) << c.what << " " << i;
        }
    }
}
} // namespace
