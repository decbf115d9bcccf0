#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rectf.h"

#include <cstdint>

class GfxDevice;
class ShaderPropertySheet;
class SharedLightData;
class Texture;
struct ForwardLightBlock;
struct ShaderKeywordSet;
struct VisibleLight;

// Where a pass's light values go besides the device's built-ins.
struct LightPassContext
{
    ShaderKeywordSet& keywords;
    ShaderPropertySheet& properties;
    // The render settings' spot cookie, for spot lights without their own.
    const Texture* defaultSpotCookie = nullptr;
};

// The light-type keyword of the pass ("SPOT", "DIRECTIONAL", "POINT" and the
// cookie variants); area lights set none.
void SetLightKeywords(const SharedLightData& light, ShaderKeywordSet& keywords);
// "_LightMatrix0": world to the light's cookie or attenuation space. False
// (nothing to write) for a directional light without a cookie.
bool CalculateLightMatrix(const SharedLightData& light, Matrix4x4f& out);
// "_LightColor0" scaled, and "_LightTexture0": the cookie, else the
// attenuation texture (point) or the default spot cookie (spot).
void SetupLightColorAndTexture(GfxDevice& device, const SharedLightData& light, float scale,
                               LightPassContext& context);
// The base pass: up to four vertex lights and the main light.
void SetupForwardBaseLights(GfxDevice& device, const ForwardLightBlock& block, LightPassContext& context);
// One additive pass's light.
void SetupForwardAddLight(GfxDevice& device, const SharedLightData& light, float scale, LightPassContext& context);
// The vertex-lit path's lights in view space; at most eight are uploaded
// whatever the count says.
void SetupVertexLitLights(GfxDevice& device, int32_t count, const VisibleLight* const* lights,
                          ShaderKeywordSet& keywords);
// The device scissor from a light's rectangle (viewport units) within the
// viewport (pixels); relative: the rectangle ignores the viewport's corner.
void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool relative, GfxDevice& device);
void SetScissorEnabled(bool enabled, const int rect[4], GfxDevice& device);
