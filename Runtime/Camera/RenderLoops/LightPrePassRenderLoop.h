#pragma once

#include "Runtime/Camera/RenderLoops/DeferredLoopOutput.h"

class RenderLoop;
struct GlobalShaderState;

// The light pre-pass path's opaque objects in three stages: normals and
// specular power of every object with a base pass, every visible light
// into a light buffer, then each object again with its final pass reading
// that buffer. Objects without a pre-pass sub-shader come back in the
// output for the forward loop. Without the pre-pass material no light
// buffer is made and the final pass reads a neutral one.
void RenderLightPrePass(RenderLoop& context, dynamic_array<RenderObjectData>& opaque,
                        DeferredLoopOutput& output, GlobalShaderState& passContext);
