#pragma once

// The light records the kit solves with, the falloff table a point or spot
// light carries and the identification that goes with each light update.

#include "platform/gikit/GeoGuid.h"

#include <cstdint>

namespace gikit
{
enum LightKind : int32_t
{
    kSpotLight = 0,
    kPointLight = 1,
    kDirectionalLight = 2,
};

// Sixteen values; entries 2 to 14 hold the attenuation at the normalised
// distances kFalloffDistances (from the farthest to the nearest), the others
// are unused. Between the farthest sample and 1 the attenuation falls
// linearly to 0; nearer than the nearest sample it stays at that sample.
struct LightFalloffTable
{
    float values[16] = {};
};
constexpr int kFalloffSampleCount = 13;
constexpr int kFalloffFirstEntry = 2;
// 0.6814 down to 0.0714 in 13 even steps.
constexpr float FalloffDistance(int sample)
{
    return 0.6814f - sample * (0.6814f - 0.0714f) / (kFalloffSampleCount - 1);
}
// The attenuation of the table at normalised distance t (distance / range).
float EvaluateFalloff(const LightFalloffTable& table, float t);

struct DirectionalLight
{
    int32_t type = kDirectionalLight;
    uint8_t enabled = 0;
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    float direction[4] = {}; // where the light travels
    float colour[4] = {};
    int32_t shadowIndex = -1;
};

struct PointLight
{
    int32_t type = kPointLight;
    uint8_t enabled = 0;
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    float position[4] = {};
    float colour[4] = {};
    int32_t shadowIndex = 0;
    float range = 0;
    const LightFalloffTable* falloff = nullptr;
};

struct Spotlight
{
    int32_t type = kSpotLight;
    uint8_t enabled = 0;
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    float position[4] = {};
    float direction[4] = {};
    float colour[4] = {};
    int32_t shadowIndex = 0;
    float range = 0;
    float outerAngle = 0; // full cone, radians
    float innerAngle = 0;
    const LightFalloffTable* falloff = nullptr;
};

struct LightIdentification
{
    GeoGuid guid;
    int32_t reserved0 = 0;
    int32_t reserved1 = 1;
    uint8_t directional = 0;
    uint8_t active = 1;
};
} // namespace gikit
