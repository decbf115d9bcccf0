#pragma once

#include <cstdint>

// The current quality level's values the forward loop reads. The quality
// settings live in the player library above the loops; the player installs a
// source that copies them out of the current level.
struct RenderLoopQuality
{
    int32_t pixelLightCount = 0;
    bool softVegetation = false;
};

// Fills the record and answers true, or answers false while there is no
// current level (the defaults above then hold).
using RenderLoopQualitySource = bool (*)(RenderLoopQuality& quality);
void SetRenderLoopQualitySource(RenderLoopQualitySource source);
RenderLoopQuality GetRenderLoopQuality();
