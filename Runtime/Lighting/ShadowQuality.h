#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstdint>

// The current quality level's shadow values. The quality settings live in the
// player library above lighting; the player installs a source that copies
// them out of the current level.
struct ShadowQuality
{
    int32_t shadows = 0; // 0 none, 1 hard only, 2 hard and soft
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1; // 0 close fit, 1 stable fit
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 2.0f;
    float shadowCascade2Split = 0.33333334f;
    Vector3f shadowCascade4Split = Vector3f(0.06666667f, 0.2f, 0.46666667f);
};

// Fills the record and answers true, or answers false while there is no
// current level (the defaults above then hold).
using ShadowQualitySource = bool (*)(ShadowQuality& quality);
void SetShadowQualitySource(ShadowQualitySource source);
ShadowQuality GetShadowQuality();

// Probe captures render with the probe's shadow distance in place of the
// quality level's: while one of these lives, GetShadowQuality answers it
// (negative distances count as 0). Main thread only; nests.
class ScopedShadowDistance
{
public:
    explicit ScopedShadowDistance(float distance);
    ~ScopedShadowDistance();
    ScopedShadowDistance(const ScopedShadowDistance&) = delete;
    ScopedShadowDistance& operator=(const ScopedShadowDistance&) = delete;

private:
    float m_Previous;
    bool m_HadPrevious;
};
