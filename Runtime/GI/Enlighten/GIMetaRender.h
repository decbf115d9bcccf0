#pragma once

#include "Runtime/Math/Vector4.h"

#include <cstdint>
#include <vector>

// One renderer of a system, drawn at its place in the system's lightmap
// layout.
struct GIMetaRenderer
{
    int32_t instanceID = 0;
    Vector4f lightmapST = Vector4f(1, 1, 0, 0);
    Vector4f secondST = Vector4f(1, 1, 0, 0);
};

enum GIMetaRenderFlags : int32_t
{
    kGIMetaAlbedo = 1,
    kGIMetaRealtimeEmissive = 2,
    kGIMetaBakedEmissive = 4,
    // Place the geometry by the first lightmap UV set instead of the second.
    kGIMetaFirstUVSet = 8,
};

struct GIMetaRequest
{
    int width = 0;
    int height = 0;
    std::vector<GIMetaRenderer> renderers;
    int downsamples = 0;
    int dilations = 0;
    int32_t flags = kGIMetaAlbedo;
    // With post-processing off the image is written as read back.
    bool postProcess = true;
    // One id per texel of the render size; dilation stays within an id.
    const int32_t* idMap = nullptr;
    // The scene's GI albedo boost.
    float albedoBoost = 1.0f;
};

// Draws every renderer's meta pass into an offscreen target of the request's
// size (albedo, or the emission of the materials the flags select), reads it
// back and post-processes it into output: (width >> downsamples) x
// (height >> downsamples) texels of red, green, blue, alpha. False when no
// target can be had; albedo also reports and fails without a real graphics
// device, leaving output untouched.
bool RenderAlbedo(const GIMetaRequest& request, uint8_t* output);
bool RenderEmission(const GIMetaRequest& request, uint8_t* output);
