#pragma once

#include "Runtime/Camera/RenderLoops/DeferredLoopOutput.h"

class RenderLoop;
struct GlobalShaderState;

// The deferred shading path's opaque objects: their surfaces into four
// G-buffer targets sharing the camera's depth and stencil, every visible
// light added into the emission buffer, and (without HDR) that buffer
// composed into the camera's target. Objects with no deferred pass come
// back in the output for the forward loop. Without the deferred shading
// material nothing is drawn; a G-buffer target the pool cannot supply stops
// the render with an error.
void RenderDeferredShading(RenderLoop& context, dynamic_array<RenderObjectData>& opaque,
                           DeferredLoopOutput& output, GlobalShaderState& passContext);
