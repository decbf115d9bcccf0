/*
 * Turns an engine light into the kit's spot, directional or point record and issues its update
 * command. ConvertLightForKit picks the record by light type and fills it through the Store
 * helpers; SendLightToKit passes the result to the manager. Cone angles leave here in radians and
 * colours in linear space.
 */
#include "Runtime/GI/Enlighten/GILightCommands.h"

#include "Runtime/Lighting/Light.h"
#include "Runtime/Math/ColorSpace.h"
#include "platform/gikit/UpdateManager.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.1415927f;

void Store(float (&target)[4], float x, float y, float z, float w)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
    target[3] = w;
}

// The direction the light shines along: its rotation applied to +Z.
void StoreForward(float (&target)[4], const Quaternionf& q)
{
    // This is the third column of the rotation matrix of a unit quaternion. No rotation gives (0,
    // 0, 1), and a quarter turn about +Y gives (1, 0, 0). The last component is 0 because this is
    // a direction, not a point.
    Store(target, 2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
          1.0f - 2.0f * (q.x * q.x + q.y * q.y), 0.0f);
}

void StorePosition(float (&target)[4], const Matrix4x4f& toWorld)
{
    // The translation sits in the matrix's fourth column.
    Store(target, toWorld.Get(0, 3), toWorld.Get(1, 3), toWorld.Get(2, 3), 1.0f);
}

// What the GI receives is the bounced share of the light, in linear space.
void StoreColour(float (&target)[4], const SharedLightData& light, float bounceIntensity)
{
    // The intensities are multiplied in before the curve, so the curve bends the product and not
    // the colour alone. Alpha is scaled too but skips the curve.
    const float scale = light.m_Intensity * bounceIntensity;
    Store(target, GammaToLinearSpace(light.m_Color.r * scale), GammaToLinearSpace(light.m_Color.g * scale),
          GammaToLinearSpace(light.m_Color.b * scale), light.m_Color.a * scale);
}

// The kit's inner cone narrows the tangent of the half angle by 0.71875.
float InnerConeAngle(float spotAngleDegrees)
{
    // At 90 degrees the half angle is 0.785 radians with a tangent of 1, so the inner half angle
    // is atan(0.71875), about 35.7 degrees, and the full inner cone about 71.4 degrees, or 1.246
    // radians.
    const double halfAngle = static_cast<double>(spotAngleDegrees * 0.5f / 360.0f * 2.0f * kPi);
    return static_cast<float>(2.0 * std::atan(0.71875 * std::tan(halfAngle)));
}
} // namespace

std::optional<GIKitLight> ConvertLightForKit(const Hash128& lightHash, const SharedLightData& light,
                                             float bounceIntensity, const Quaternionf& rotation,
                                             const gikit::LightFalloffTable* falloff)
{
    // The test is for exactly 0; a negative value is still converted.
    if (bounceIntensity == 0.0f)
        return std::nullopt;
    GIKitLight converted;
    // The light's hash is its identity in the kit, which lets GILightSet remove the light later by
    // the same hash.
    converted.id.guid = gikit::GeoGuid::FromBytes(&lightHash);
    switch (light.m_Type)
    {
    case kLightSpot:
    {
        gikit::Spotlight spot;
        StorePosition(spot.position, light.m_LightToWorld);
        StoreForward(spot.direction, rotation);
        StoreColour(spot.colour, light, bounceIntensity);
        spot.range = light.m_Range;
        spot.outerAngle = light.m_SpotAngle / 360.0f * 2.0f * kPi;
        spot.innerAngle = InnerConeAngle(light.m_SpotAngle);
        spot.falloff = falloff;
        converted.record = spot;
        break;
    }
    case kLightDirectional:
    {
        gikit::DirectionalLight directional;
        StoreForward(directional.direction, rotation);
        StoreColour(directional.colour, light, bounceIntensity);
        converted.record = directional;
        converted.id.directional = 1;
        break;
    }
    case kLightPoint:
    {
        gikit::PointLight point;
        StorePosition(point.position, light.m_LightToWorld);
        StoreColour(point.colour, light, bounceIntensity);
        point.range = light.m_Range;
        point.falloff = falloff;
        converted.record = point;
        break;
    }
    default:
        return std::nullopt;
    }
    return converted;
}

bool SendLightToKit(const Hash128& lightHash, const SharedLightData& light, float bounceIntensity,
                    const Quaternionf& rotation, const gikit::LightFalloffTable* falloff,
                    gikit::MultithreadCpuUpdateManager* manager)
{
    if (!manager)
        return false;
    std::optional<GIKitLight> converted =
        ConvertLightForKit(lightHash, light, bounceIntensity, rotation, falloff);
    if (!converted)
        return false;
    // The lambda is instantiated for each record type, so the UpdateLight overload matching the
    // held record is chosen.
    std::visit([&](const auto& record) { manager->UpdateLight(converted->id, record); }, converted->record);
    return true;
}
