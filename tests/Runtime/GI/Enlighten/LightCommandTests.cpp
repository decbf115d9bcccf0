/*
 * Checks how engine lights are translated into the kit's spot, point and directional records, and
 * which lights are sent to the kit at all. Convert fixes the key and the falloff table, so a test
 * varies just the light, its bounce and its rotation. The result is an optional around a variant:
 * tests assert that it holds something before taking out the record type they expect. The last
 * test goes through the sending call with a live manager.
 */
#include "Runtime/GI/Enlighten/GILightCommands.h"
#include "Runtime/Lighting/Light.h"
#include "platform/gikit/UpdateManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Releases the light data when the scope ends, which also covers the early return of a failed
// ASSERT.
struct OwnedLight
{
    SharedLightData* data = SharedLightData::Create();
    ~OwnedLight() { data->Release(); }
};

const Hash128 kKey = {{0x1122334455667788ull, 0x99aabbccddeeff00ull}};
const gikit::LightFalloffTable kFalloff;

std::optional<GIKitLight> Convert(const SharedLightData& light, float bounce = 1.0f,
                                  const Quaternionf& rotation = Quaternionf())
{
    return ConvertLightForKit(kKey, light, bounce, rotation, &kFalloff);
}

void ExpectFour(const float (&actual)[4], float x, float y, float z, float w, const char* what)
{
    EXPECT_NEAR(actual[0], x, 1e-3f) << what;
    EXPECT_NEAR(actual[1], y, 1e-3f) << what;
    EXPECT_NEAR(actual[2], z, 1e-3f) << what;
    EXPECT_NEAR(actual[3], w, 1e-3f) << what;
}
} // namespace

TEST(GILightCommands, SpotConesFollowTheFullAngleAndTheKitsNarrowerInnerCone)
{
    struct Case
    {
        float degrees;
        float outer;
        float inner;
    };
    // The outer angle is the full cone in radians, so 30 degrees gives 0.5235988, not half of it.
    // Both inner values fit 2 * atan(0.71875 * tan(outer / 2)): for 90 degrees the tangent is 1,
    // atan(0.71875) is about 0.6232, and twice that is 1.2464. The narrowing therefore applies to
    // the tangent of the half angle, not to the angle itself.
    const Case cases[] = {{30.0f, 0.5235988f, 0.3805181f}, {90.0f, 1.5707964f, 1.2463987f}};
    for (const Case& c : cases)
    {
        OwnedLight light;
        light.data->m_Type = kLightSpot;
        light.data->m_SpotAngle = c.degrees;
        light.data->m_Range = 7.0f;
        // Column 3 of the matrix holds the translation, which must come back as the position with
        // w = 1; the direction has w = 0.
        light.data->m_LightToWorld.Get(0, 3) = 1.0f;
        light.data->m_LightToWorld.Get(1, 3) = 2.0f;
        light.data->m_LightToWorld.Get(2, 3) = 3.0f;
        std::optional<GIKitLight> converted = Convert(*light.data);
        ASSERT_TRUE(converted);
        const auto& spot = std::get<gikit::Spotlight>(converted->record);
        EXPECT_NEAR(spot.outerAngle, c.outer, 1e-6f) << c.degrees;
        EXPECT_NEAR(spot.innerAngle, c.inner, 1e-6f) << c.degrees;
        EXPECT_EQ(spot.range, 7.0f);
        // The record carries the address of the caller's table, so the table has to outlive the
        // record.
        EXPECT_EQ(spot.falloff, &kFalloff);
        ExpectFour(spot.position, 1, 2, 3, 1, "position");
        ExpectFour(spot.direction, 0, 0, 1, 0, "identity rotation points along +Z");
        EXPECT_EQ(converted->id.directional, 0);
    }
}

TEST(GILightCommands, TheColourIsTheBouncedShareInLinearSpaceWithAlphaLeftLinear)
{
    struct Case
    {
        ColorRGBAf colour;
        float intensity, bounce;
        float rgb, alpha;
    };
    // Colour, intensity and bounce are multiplied before the conversion, so doubling either factor
    // gives the same result. The expected values follow three ranges: up to 0.04045 the value is
    // divided by 12.92, up to 1 it takes the sRGB curve (0.5 gives 0.2140411), and above 1 it is
    // raised to 2.2 (2 gives 4.5947938). Alpha takes the same factors but skips the curve, hence 2
    // in the second and third cases.
    const Case cases[] = {
        {{1, 1, 1, 1}, 1.0f, 1.0f, 1.0f, 1.0f},
        {{1, 1, 1, 1}, 2.0f, 1.0f, 4.5947938f, 2.0f},
        {{1, 1, 1, 1}, 1.0f, 2.0f, 4.5947938f, 2.0f},
        {{0.04045f, 0.04045f, 0.04045f, 1}, 1.0f, 1.0f, 0.04045f / 12.92f, 1.0f},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, 1.0f, 0.2140411f, 0.5f},
    };
    for (const Case& c : cases)
    {
        OwnedLight light;
        light.data->m_Type = kLightPoint;
        light.data->m_Color = c.colour;
        light.data->m_Intensity = c.intensity;
        std::optional<GIKitLight> converted = Convert(*light.data, c.bounce);
        ASSERT_TRUE(converted);
        const auto& point = std::get<gikit::PointLight>(converted->record);
        ExpectFour(point.colour, c.rgb, c.rgb, c.rgb, c.alpha, "colour");
    }
}

TEST(GILightCommands, ADirectionalLightShinesAlongItsRotatedForwardAxis)
{
    OwnedLight light;
    light.data->m_Type = kLightDirectional;
    light.data->m_LightToWorld.Get(0, 3) = 9.0f;
    // A quarter turn needs the sine and cosine of 45 degrees, both sqrt(0.5), as the axis
    // component and w.
    const float half = std::sqrt(0.5f);
    struct Case
    {
        Quaternionf rotation;
        float x, y, z;
    };
    const Case cases[] = {
        {Quaternionf(), 0, 0, 1},
        {Quaternionf(0, half, 0, half), 1, 0, 0},  // 90 degrees about +Y
        {Quaternionf(half, 0, 0, half), 0, -1, 0}, // 90 degrees about +X
    };
    for (const Case& c : cases)
    {
        std::optional<GIKitLight> converted = Convert(*light.data, 1.0f, c.rotation);
        ASSERT_TRUE(converted);
        const auto& directional = std::get<gikit::DirectionalLight>(converted->record);
        ExpectFour(directional.direction, c.x, c.y, c.z, 0, "direction");
        EXPECT_EQ(directional.shadowIndex, -1);
        EXPECT_EQ(converted->id.directional, 1);
        EXPECT_EQ(converted->id.guid, gikit::GeoGuid::FromBytes(&kKey));
    }
}

TEST(GILightCommands, AreaLightsAndLightsThatDoNotBounceNeverReachTheKit)
{
    gikit::MultithreadCpuUpdateManager manager({});
    OwnedLight area;
    area.data->m_Type = kLightAreaBaked;
    OwnedLight point;
    point.data->m_Type = kLightPoint;

    // Three separate reasons to refuse: the area type, a bounce of zero and a missing manager. The
    // point light that is refused twice is accepted once it has both a bounce and a manager.
    EXPECT_FALSE(SendLightToKit(kKey, *area.data, 1.0f, Quaternionf(), &kFalloff, &manager));
    EXPECT_FALSE(SendLightToKit(kKey, *point.data, 0.0f, Quaternionf(), &kFalloff, &manager));
    EXPECT_FALSE(SendLightToKit(kKey, *point.data, 1.0f, Quaternionf(), &kFalloff, nullptr));
    EXPECT_TRUE(SendLightToKit(kKey, *point.data, 1.0f, Quaternionf(), &kFalloff, &manager));
    // Flushed while the lights and the manager are still in scope.
    manager.Flush();
}
