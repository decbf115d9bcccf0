#pragma once

#include "Runtime/Camera/RenderLoops/DeferredLayerMap.h"
#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class RenderLoop;
struct GlobalShaderState;

// The pass of both deferred loops that writes every object's surface (the
// G-buffer, or normals and specular power) with the stencil bits the lights
// read later. Objects whose shader has no sub-shader for the path are
// handed back in order for the forward loop.
struct DeferredSurfacePassSettings
{
    // The render path whose sub-shader draws (3 light pre-pass, 4 deferred).
    int32_t renderPath = 4;
    // The light mode of the passes drawn.
    int32_t lightMode = 10;
    // Reflections come from their own buffer: the surfaces carry none.
    bool blackReflections = false;
    float shadowDistance = 0.0f;
    // The surfaces drawn again after the first pass (the light pre-pass's
    // final pass, its own depth target): no stencil written, nothing
    // handed back.
    bool redraw = false;
};

struct DeferredSurfacePassResult
{
    // Forward objects that receive shadows within the shadow distance.
    bool forwardReceivesShadows = false;
    // Grown by every receiver within the shadow distance.
    MinMaxAABB receiverBounds;
};

// Draws the objects in `order` (indices into `objects`) into the bound
// targets.
void RenderDeferredSurfaces(RenderLoop& context, const dynamic_array<RenderObjectData>& objects,
                            const dynamic_array<uint32_t>& order, const DeferredLayerMap& layers,
                            const DeferredSurfacePassSettings& settings,
                            dynamic_array<RenderObjectData>& leftover, DeferredSurfacePassResult& result,
                            GlobalShaderState& passContext);
