#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

struct SharedLightData;
struct VisibleLight;

// How the deferred loops draw one light into the light buffer: which pixels
// its passes reach, whether a stencil mark comes first, and which shape
// covers it.
struct DeferredLightPlan
{
    enum Shape : uint8_t
    {
        kViewportQuad,
        kPyramid,     // spot volume
        kIcosphere,   // point volume covering much of the screen
        kIcosahedron, // small point volume
    };
    // 0 realtime, 1 mixed (reaches only objects without baked lighting),
    // 2 baked or area: drawn twice, the passes differing in fade values.
    int32_t lightClass = 0;
    bool asQuad = false;
    Shape shape = kViewportQuad;
    bool markVolume = false;
    uint8_t exclusionBits = 0;
    int32_t passCount = 1;
    uint8_t reference[2] = {128, 128};
    uint8_t readMask = 128;
    // The volume is seen from inside through the near plane: its back faces
    // behind the geometry bound the lit pixels.
    CullMode cull = kCullBack;
    CompareFunction depthFunc = kFuncLEqual;
    // w = 1 / range².
    Vector4f lightPos;
};

// False when the light must not be drawn: a point or spot light of range 0
// lights nothing, and its attenuation term would be infinite.
bool PlanDeferredLight(const VisibleLight& light, uint8_t exclusionBits, DeferredLightPlan& plan);

// The light's `_LightMatrix0` for the deferred light shaders: a spot's maps
// the cone onto its cookie, (0.5, 0.5) on the axis and the rim at 0 and 1,
// with w negative in front of the light; a point light's is its world-to-
// light matrix; a directional light's maps its cookie, and there is none
// without a cookie (false).
bool DeferredLightMatrix(const SharedLightData& light, Matrix4x4f& out);
