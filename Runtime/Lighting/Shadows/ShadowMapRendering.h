#pragma once

class RenderTexture;
struct GlobalShaderState;
struct ShadowMapJob;

// Draws the light's casters into a pooled shadow map once the job's
// matrices are ready: six faces for a point light, one view for a spot
// light, one tile per cascade for a directional light. Null when the map
// cannot be created; the light then draws unshadowed. The caller gives the
// map back to the pool.
RenderTexture* RenderShadowMap(ShadowMapJob& job, GlobalShaderState& context);

// Draws the casters whose cascade mask has the cascade's bit, sorted by
// pass and front to back from the light, with the device's depth bias and
// culling restored afterwards.
void RenderShadowCasters(ShadowMapJob& job, int cascadeIndex, GlobalShaderState& context);
