#pragma once

#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"

#include <cstdint>
#include <vector>

// The forward loop's per-object arrays (its light set offsets, the light
// sets and the pass list) and what its batcher works in. A camera's render
// loop keeps one set between frames, so each frame refills the memory the
// last one grew instead of allocating it again. One run uses them at a time:
// the opaque and the transparent runs follow each other, and a camera never
// renders from inside its own render.
struct ForwardLoopScratch
{
    std::vector<uint32_t> lightSetOffsets;
    std::vector<uint8_t> lightSets;
    std::vector<ForwardPassEntry> passes;
    BatchRendererStorage batch;

    void Clear()
    {
        lightSetOffsets.clear();
        lightSets.clear();
        passes.clear();
    }
};
