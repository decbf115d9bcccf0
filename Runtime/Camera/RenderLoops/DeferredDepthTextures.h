#pragma once

#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class RenderLoop;
class RenderTexture;
class VisibleLightList;
struct GlobalShaderState;
struct RenderSurfaceBase;

// Adds the depth of the objects a deferred loop left to the forward loop to
// the depth buffer its surface pass filled: only those that receive shadows
// and can cast them, unless the camera asked for a depth texture. The target
// is the loop's colour texture bound with that depth: named, so the viewport
// covers it from its corner rather than the camera's place on the screen.
// The forward objects' depth joins the loop's when the camera asked for a
// depth texture, or when the main light's shadows are collected in screen
// space from that depth: without it the forward objects receive none.
bool ForwardObjectsNeedDepth(uint32_t depthTextureMode, const VisibleLightList& lights);

void RenderForwardObjectsDepth(const dynamic_array<RenderObjectData>& leftover, RenderTexture& target,
                               RenderSurfaceBase* depth, bool allObjects, GlobalShaderState& passContext);

// On OpenGL ES 3 the depth buffer cannot be sampled where it is bound, so it
// is copied into a "Deferred Depth" texture of the target's own depth
// format; other renderers sample it as it is and nothing happens. True when
// the copy was made.
bool CopyDeferredDepth(RenderLoop& context, int32_t depthFormat, RenderTexture*& depthTexture);

// The camera's depth-normals texture, combined from the depth and normals
// textures the loop left in the globals. Null without the combine shader.
RenderTexture* CombineDepthNormals(RenderLoop& context, GlobalShaderState& passContext);
