/*
 * Pins down how a light is reduced to a 128-bit key that tells whether it has changed. Floats are
 * first quantised to thousandths, which the first test checks by value; the others build lights,
 * compute keys and compare them for equality, so no particular hash value is fixed here. Together
 * they show which differences must change the key and which must not: tiny moves, and the position
 * of a directional light.
 */
#include "Runtime/GI/Enlighten/GILightHash.h"
#include "Runtime/Lighting/Light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A light the tests own; released on scope exit.
struct OwnedLight
{
    SharedLightData* data = SharedLightData::Create();
    ~OwnedLight() { data->Release(); }
};

// Writes the translation column alone, leaving the rotation part of the matrix as it was.
void PlaceAt(SharedLightData& light, float x, float y, float z)
{
    light.m_LightToWorld.Get(0, 3) = x;
    light.m_LightToWorld.Get(1, 3) = y;
    light.m_LightToWorld.Get(2, 3) = z;
}
} // namespace

TEST(GILightKey, QuantisesToThousandthsAndSaturatesOutsideTheInt32Range)
{
    struct Case
    {
        float value;
        int32_t quantised;
    };
    // The expected values follow value * 1000 + 0.5 truncated toward zero: 1.2345 gives 1235,
    // while -1 gives -999.5 and so -999. Results outside int32 go to the nearest limit, so 3.0e6,
    // which would be 3000000000, becomes kMax. NaN has no nearest limit and maps to 0.
    const Case cases[] = {
        {0.0f, 0},
        {0.0004f, 0},
        {0.0006f, 1},
        {1.2345f, 1235},
        {-0.0006f, 0}, // -0.1 truncates toward zero
        {-1.0f, -999},
        {2147483.0f, 2147483000},
        {3.0e6f, kMax},
        {1.0e30f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
        {-3.0e6f, kMin},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuantiseToThousandths(c.value), c.quantised) << c.value;
}

TEST(GILightKey, AMoveBelowAThousandthKeepsTheKeyAndALargerOneChangesIt)
{
    OwnedLight light;
    light.data->m_Type = kLightPoint;
    PlaceAt(*light.data, 1.0f, 2.0f, 3.0f);
    const Hash128 key = ComputeGILightHash(*light.data, 1.0f);

    // With the half added these become 1000.6, 2000.8 and 3000.4, which truncate to the same 1000,
    // 2000 and 3000 as before. The later move to 1.01 gives 1010 and must show.
    PlaceAt(*light.data, 1.0001f, 2.0003f, 2.9999f);
    EXPECT_EQ(ComputeGILightHash(*light.data, 1.0f), key);
    PlaceAt(*light.data, 1.01f, 2.0f, 3.0f);
    EXPECT_NE(ComputeGILightHash(*light.data, 1.0f), key);

    // Far beyond the int32 range every position saturates to the same key
    // instead of converting out of range.
    PlaceAt(*light.data, 1.0e20f, -1.0e20f, 0.0f);
    const Hash128 far = ComputeGILightHash(*light.data, 1.0f);
    PlaceAt(*light.data, 3.0e25f, -7.0e30f, 0.0f);
    EXPECT_EQ(ComputeGILightHash(*light.data, 1.0f), far);
}

TEST(GILightKey, ADirectionalLightsPositionIsNotPartOfItsKey)
{
    OwnedLight light;
    light.data->m_Type = kLightDirectional;
    const Hash128 key = ComputeGILightHash(*light.data, 1.0f);
    PlaceAt(*light.data, 40.0f, -3.0f, 12.0f);
    // Together with the translation this changes the whole last column, and the key must ignore
    // all of it.
    light.data->m_LightToWorld.Get(3, 3) = 2.0f;
    EXPECT_EQ(ComputeGILightHash(*light.data, 1.0f), key);

    // These two elements belong to the rotation part, which does count for a directional light.
    light.data->m_LightToWorld.Get(0, 0) = 0.0f;
    light.data->m_LightToWorld.Get(0, 2) = 1.0f;
    EXPECT_NE(ComputeGILightHash(*light.data, 1.0f), key) << "its rotation is";
}

TEST(GILightKey, EverySettingTheSolverSeesChangesTheKey)
{
    struct Change
    {
        const char* what;
        std::function<void(SharedLightData&)> apply;
        float bounce;
    };
    // Each entry alters one thing against a default light, so a failure names the setting missing
    // from the key. The bounce entry leaves the light untouched and passes 2 instead of 1, since
    // bounce is a separate argument.
    const Change changes[] = {
        {"type", [](SharedLightData& l) { l.m_Type = kLightSpot; }, 1.0f},
        {"range", [](SharedLightData& l) { l.m_Range = 11.0f; }, 1.0f},
        {"spot angle", [](SharedLightData& l) { l.m_SpotAngle = 31.0f; }, 1.0f},
        {"colour alpha", [](SharedLightData& l) { l.m_Color.a = 0.5f; }, 1.0f},
        {"intensity", [](SharedLightData& l) { l.m_Intensity = 1.5f; }, 1.0f},
        {"bounce intensity", [](SharedLightData&) {}, 2.0f},
        {"shadow type", [](SharedLightData& l) { l.m_Shadows.m_Type = 2; }, 1.0f},
        {"rotation", [](SharedLightData& l) { l.m_LightToWorld.Get(1, 0) = 0.5f; }, 1.0f},
    };
    OwnedLight reference;
    const Hash128 key = ComputeGILightHash(*reference.data, 1.0f);
    for (const Change& change : changes)
    {
        // A fresh light for each change keeps earlier changes from adding up and hiding one that
        // has no effect.
        OwnedLight light;
        change.apply(*light.data);
        EXPECT_NE(ComputeGILightHash(*light.data, change.bounce), key) << change.what;
    }
    // A second default light must give the reference key, so the key depends on the settings and
    // not on which object holds them.
    OwnedLight same;
    EXPECT_EQ(ComputeGILightHash(*same.data, 1.0f), key);
}
