#pragma once

class Material;
class RenderLoop;
class RenderTexture;
struct GlobalShaderState;
struct RenderSurfaceBase;

// The reflection probes of the deferred shading path: the sky's reflection
// and every probe's box drawn into a reflections buffer (between camera
// events 21 and 22), which is then added into the emission buffer. Null
// when the buffer cannot be made (reported); nothing is drawn then.
RenderTexture* RenderDeferredReflections(RenderLoop& context, Material& material, bool hdr,
                                         RenderSurfaceBase* cameraDepth, GlobalShaderState& passContext);
// Adds the reflections into the emission buffer, when the material has a
// pass for it.
void BlendDeferredReflections(RenderLoop& context, Material& material, RenderTexture& reflections,
                              RenderTexture* emission, RenderSurfaceBase* cameraDepth, bool hdr,
                              GlobalShaderState& passContext);
