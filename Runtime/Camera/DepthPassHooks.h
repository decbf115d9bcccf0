#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Shader;
struct GlobalShaderState;
struct VisibleNode;

// The camera's way down to the depth and replacement passes, which live with
// the render loops above it; the loops fill these when they install. An empty
// hook draws nothing.
struct DepthPassHooks
{
    // The objects' shadow-caster passes into the current target (the camera's
    // depth texture).
    void (*renderDepthPass)(const dynamic_array<VisibleNode>& nodes, Shader* replacement, int32_t tagID,
                            bool batchBreak, GlobalShaderState& context) = nullptr;
    // The objects drawn with the shader's sub-shader whose tag value matches
    // theirs (the camera's depth-normals texture, replacement renders).
    void (*renderReplacementPass)(const dynamic_array<VisibleNode>& nodes, Shader* shader, const char* tag,
                                  GlobalShaderState& context) = nullptr;
};

DepthPassHooks& GetDepthPassHooks();
