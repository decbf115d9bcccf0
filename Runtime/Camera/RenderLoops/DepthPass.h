#pragma once

#include <cstddef>
#include <cstdint>

class Shader;
struct GlobalShaderState;
struct RenderObjectData;
struct VisibleNode;

// Draws each object's shadow-caster pass into the current target, seen from
// the current camera: the camera's depth texture, and the depth of the
// forward-drawn objects on the deferred paths. Transparent materials (queue
// above 2500) and those without a caster pass are left out. With a
// replacement shader, its sub-shader whose tag value matches the material's
// draws instead. Entries are sorted on the job system; with batchBreak set a
// draw that is not statically batched never joins the previous batch.
void RenderDepthPass(const VisibleNode* nodes, size_t count, Shader* replacement, int32_t tagID,
                     bool batchBreak, GlobalShaderState& context);
// The same over the records of a render queue, one material slot each.
void RenderDepthPass(const RenderObjectData* objects, size_t count, Shader* replacement, int32_t tagID,
                     bool batchBreak, GlobalShaderState& context);

// Fills the camera's depth-pass hooks with the passes above.
void InstallDepthPassHooks();
