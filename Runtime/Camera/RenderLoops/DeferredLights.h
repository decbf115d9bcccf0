#pragma once

#include "Runtime/Camera/RenderLoops/DeferredLayerMap.h"
#include "Runtime/Math/Vector4.h"

#include <functional>

class DeferredLightShadows;
class Material;
struct BindingSlotSet;
class RenderLoop;
class VisibleLightList;
struct GlobalShaderState;

// How a deferred loop's light pass draws: the material of its light
// shader, the pass of it each light uses, whether the blend factors are
// the material's to set, and the target every light adds into.
struct DeferredLightSettings
{
    Material* material = nullptr;
    int32_t pass = 0;
    // The deferred shading material reads its blend from two floats; the
    // light pre-pass shader has a pass per buffer format instead.
    bool setBlendFactors = true;
    bool hdr = false;
    // Lightmap fade values of the camera (x, y distance; z, w fade).
    Vector4f lightmapFade;
    // Binds the light buffer (made on the first call): before the first
    // light, and again after a light's shadow map took the target. False
    // when there is none to bind: no light draws then.
    std::function<bool()> bindTarget;
    // Null: every light draws unshadowed.
    DeferredLightShadows* shadows = nullptr;
};

// Draws every visible light with its own shape and stencil test between
// camera events 6 and 7; the shadow keywords are "SHADOWS_OFF" alone
// afterwards.
void RenderDeferredLights(RenderLoop& context, const VisibleLightList& lights, const DeferredLayerMap& layers,
                          const DeferredLightSettings& settings, GlobalShaderState& passContext);

// Applies a pass of the material's shader's active sub-shader.
const BindingSlotSet* ApplyActivePass(Material& material, int32_t pass, GlobalShaderState& passContext);

// A quad over a rectangle of the viewport (viewport units) at a distance
// from the camera, each corner carrying the camera-space ray to it as its
// normal.
void DrawViewportQuad(RenderLoop& context, const BindingSlotSet* channels, float x0, float x1, float y0,
                      float y1, float distance);
