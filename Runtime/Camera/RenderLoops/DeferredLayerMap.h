#pragma once

#include <cstdint>

class VisibleLightList;

// Which layers the deferred loops mark in the stencil buffer so a light can
// leave them out. Only four stencil bits are free for it: the first four
// layers some light excludes get bits 3, 2, 1, 0; objects on any further
// excluded layer are lit by every light, which is the safe way to be wrong.
struct DeferredLayerMap
{
    // The layers every light reaches.
    uint32_t sharedMask = 0xFFFFFFFFu;
    // Per layer: its stencil bit number, or -1.
    int8_t bitOfLayer[32];
    int32_t excludedCount = 0;

    // From the culling masks of the lights; masks of 0 light nothing and
    // take no part. No lights: no layer is excluded.
    static DeferredLayerMap Build(const uint32_t* lightMasks, int count);
    // The lights the camera draws: a light culled out of the view needs no
    // bit, which leaves the four for the lights that do.
    static DeferredLayerMap Build(const VisibleLightList& lights);

    // The stencil bit an object on the layer writes (0 when unmapped).
    uint8_t StencilBitOfLayer(int32_t layer) const;
    // The stencil bits of the mapped layers a light with this mask leaves out.
    uint8_t ExclusionBitsOfLight(uint32_t cullingMask) const;
};
