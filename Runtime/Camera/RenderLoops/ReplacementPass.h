#pragma once

#include <cstddef>
#include <cstdint>

class Shader;
struct GlobalShaderState;
struct RenderObjectData;
struct VisibleNode;

// Draws each object with the sub-shader of `shader` whose value of the tag
// matches the object's material (every pass, one draw each, never batched),
// seen from the current camera: the camera's depth-normals texture with the
// tag "RenderType", and standalone replacement renders. An empty tag draws
// every object with the shader's first sub-shader; a material without a
// matching sub-shader is left out.
void RenderReplacementPass(const VisibleNode* nodes, size_t count, Shader& shader, const char* tag,
                           GlobalShaderState& context);
// The same over the records of a render queue, one material slot each.
void RenderReplacementPass(const RenderObjectData* objects, size_t count, Shader& shader, const char* tag,
                           GlobalShaderState& context);
