#pragma once

#include <cstdint>

// The current quality level's and the graphics settings' values that
// cameras and render loops read. Both settings live in libraries above
// rendering; the player installs a source that copies them out.
struct RenderQuality
{
    int32_t antiAliasing = 0; // samples asked for; 2 or more multisamples
    int32_t pixelLightCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool billboardsFaceCameraPosition = false;
    bool useScreenSpaceShadows = false;
};

// Fills the record and answers true, or answers false while there are no
// settings to read (the defaults above then hold).
using RenderQualitySource = bool (*)(RenderQuality& quality);
void SetRenderQualitySource(RenderQualitySource source);
RenderQuality GetRenderQuality();
