#pragma once

#include "Runtime/Particles/MinMaxCurve.h"

#include <cstdint>

enum ParticleScalingMode : int32_t
{
    kHierarchyScale = 0,
    kLocalScale = 1,
    kShapeScale = 2,
};

// A particle system's serialized playback settings.
struct ParticleSystemSettings
{
    static constexpr float kMinLength = 0.1f;
    static constexpr float kMaxLength = 100000.0f;

    ParticleSystemSettings() { startDelay.scalar = 0.0f; }

    // Length in [0.1, 100000]; start delay and speed not below 0.
    void Validate();

    MinMaxCurve startDelay;
    float lengthInSec = 5.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true; // simulate in the transform's local space
    int32_t scalingMode = kLocalScale;
};
