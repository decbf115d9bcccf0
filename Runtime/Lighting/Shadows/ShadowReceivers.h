#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

class GfxDevice;
struct ShaderKeywordSet;

// What receivers of a light's shadow read: the shadow keywords and the
// cascade values.

// All shadow keywords off but "SHADOWS_OFF".
void ClearShadowKeywords(ShaderKeywordSet& keywords);
// screenSpace: receivers sample a screen-space texture collected from the
// map. Point lights sample their cube map; everything else the map itself.
void SetShadowKeywords(ShaderKeywordSet& keywords, int32_t lightType, int32_t shadowType, bool screenSpace,
                       bool soft);

struct CascadeReceiverValues
{
    const Matrix4x4f* worldToShadow = nullptr; // four
    int32_t cascadeCount = 1;
    const float* splitDistances = nullptr;  // five
    const Vector4f* splitSpheres = nullptr; // four: centre, squared radius
};

// The cascade matrices 1 to 3, the split distances and spheres and the
// cascades' scale ratios; "SHADOWS_SINGLE_CASCADE" for one cascade.
void SetReceiverShadowParams(GfxDevice& device, const CascadeReceiverValues& values,
                             ShaderKeywordSet& keywords);
