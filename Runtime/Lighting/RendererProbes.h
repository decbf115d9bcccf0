#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Lighting/ProbeBlend.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Math/SphericalHarmonicsL2.h"

#include <cstdint>

class BaseRenderer;

enum ReflectionProbeUsage : int32_t
{
    kReflectionProbesOff = 0,
    kReflectionProbesBlend = 1,
    kReflectionProbesBlendWithDefault = 2,
    kReflectionProbesSimple = 3,
};

// Light probes apply to a renderer without a static or dynamic lightmap that
// blends probes (usage 1) in a scene with cells, or takes one probe by index
// (usage 2) in a scene with probes.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool sceneHasCells, bool sceneHasProbes);
// The renderer's probe lighting through the active lightmap settings: by index
// for usage 2, interpolated at its anchor (else `defaultPosition`) for usage 1;
// false, `out` untouched, for any other usage or without lightmap settings.
bool EvaluateRendererLightProbe(BaseRenderer& renderer, const Vector3f& defaultPosition, SphericalHarmonicsL2& out);
// The renderer's probe lighting when the scene has probes, else the ambient probe.
void GetRendererSH(BaseRenderer& renderer, const Vector3f& boundsCenter, const SphericalHarmonicsL2& ambientProbe,
                   bool sceneHasLightProbes, SphericalHarmonicsL2& out);

// A probe the renderer's anchor forces (the anchor's own cube probe).
struct ForcedReflectionProbe
{
    int32_t dataIndex;
    int32_t importance;
};

void GetRendererProbeBlend(const BaseRenderer& renderer, const AABB& worldBounds, const ProbeBlend& defaultBlend,
                           ProbeBlend& out);
void BlendProbesForRenderer(const ReflectionProbes& manager, const AABB& bounds, int32_t anchorTransformID,
                            int32_t usage, ProbeBlend& out);
void SelectAndBlendProbes(const ReflectionProbes& manager, const AABB& bounds, const ForcedReflectionProbe* forced,
                          int32_t usage, ProbeBlend& out);
// The volume the two boxes share (at least 0.00001), or -1 when they are apart.
float CalcProbeOverlapWeight(const AABB& bounds, const ProbeBox& box);
