#pragma once

#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Utilities/dynamic_array.h"

class RenderTexture;

// What a deferred loop hands back to the dispatch: the objects it could not
// draw (no pass for its path), which the forward loop draws next, and the
// camera depth textures it made from its own depth buffer.
struct DeferredLoopOutput
{
    DeferredLoopOutput() : leftover(kMemRenderer) {}

    // Whose depth surface the later passes use.
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    // The depth texture is a copy the later passes may bind as a target.
    bool depthTextureMade = false;
    dynamic_array<RenderObjectData> leftover;
};
