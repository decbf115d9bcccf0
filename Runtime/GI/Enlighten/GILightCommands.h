#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/Hash128.h"
#include "platform/gikit/KitLights.h"

#include <optional>
#include <variant>

class SharedLightData;
namespace gikit
{
class MultithreadCpuUpdateManager;
}

// One engine light as the kit's solver takes it.
struct GIKitLight
{
    std::variant<gikit::DirectionalLight, gikit::PointLight, gikit::Spotlight> record;
    gikit::LightIdentification id;
};

// None for lights the solver never sees: a bounce intensity of 0 or a kind
// the kit has no record for (area lights). `rotation` is the world rotation
// of the light's transform; `falloff` goes with point and spot lights.
std::optional<GIKitLight> ConvertLightForKit(const Hash128& lightHash, const SharedLightData& light,
                                             float bounceIntensity, const Quaternionf& rotation,
                                             const gikit::LightFalloffTable* falloff);

// Converts and issues the light's update command; false when nothing was sent.
bool SendLightToKit(const Hash128& lightHash, const SharedLightData& light, float bounceIntensity,
                    const Quaternionf& rotation, const gikit::LightFalloffTable* falloff,
                    gikit::MultithreadCpuUpdateManager* manager);
