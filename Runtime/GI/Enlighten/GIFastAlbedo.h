#pragma once

#include "Runtime/Utilities/Hash128.h"

class EnlightenSceneMapping;
class RadiosityData;

struct GIAlbedoUpdateOptions
{
    // Without it the emission image is cleared instead of rendered.
    bool renderEmission = true;
    // Baked-emissive materials glow too, beside the realtime-emissive ones.
    bool includeBakedEmission = false;
    // The scene's GI albedo boost.
    float albedoBoost = 1.0f;
};

// Re-renders the albedo (and emission) of one system's renderers with the
// meta pass, at twice the kit's albedo size halved once, into the system's
// albedo and emission images, and rebuilds its albedo and emissive buffers
// from them. False when the system lacks its material data or dynamic
// buffers, or a render or the kit refuses; a failed render keeps the images
// as they were.
bool UpdateSystemAlbedo(const Hash128& inputSystemHash, RadiosityData* data, const EnlightenSceneMapping& mapping,
                        const GIAlbedoUpdateOptions& options);
