/*
 * Turns lights into the values a draw pass reads: the device's built-in vectors and matrices, the
 * light-type shader keywords, and the light texture in the pass's property sheet. The forward base
 * and additive functions share the same helpers and fill direction or position, then matrix,
 * keywords, colour and texture. The vertex-lit function works on its own in view space and fills
 * one slot per light. No light state is kept here between calls, so whatever a call doesn't write
 * stays as the device, keyword set or sheet last had it.
 */
#include "Runtime/Lighting/LightSetup.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Table indices of the device's built-in vectors and matrices written here.
enum LightVector : int
{
    // The first four entries are bases of arrays with one vector per light slot, so slot 3's
    // position sits at 8 + 3 = 11. The bases are eight apart, and a slot index above 7 would spill
    // into the next array.
    kLightColor0 = 0,
    kLightPosition0 = 8,
    kSpotDirection0 = 16,
    kLightAtten0 = 24,
    kVertexLightParams = 32,
    kWorldSpaceLightPos0 = 34,
    kForwardLightColor0 = 35,
    // These four hold one component for four lights, not one light each: the light at index 2 is
    // spread over the third element of all four vectors.
    k4LightPosX0 = 75,
    k4LightPosY0 = 76,
    k4LightPosZ0 = 77,
    k4LightAtten0 = 78,
};
constexpr int kLightMatrix0 = 14;

// The first keywords of the built-in table.
enum LightKeyword : int
{
    // ClearLightTypeKeywords walks the values 0 to 4 as one run, so the five light-type keywords
    // must stay contiguous, with spot first and point cookie last.
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kKeywordVertexLightOn = 24,
};

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

void SetVector(GfxDevice& device, int index, const Vector4f& value)
{
    // Writes straight into the device's table without a bounds check, so the index must be valid
    // with its slot offset included.
    float* target = device.GetBuiltinParamValues().vectors[index];
    target[0] = value.x;
    target[1] = value.y;
    target[2] = value.z;
    target[3] = value.w;
}

void ClearLightTypeKeywords(ShaderKeywordSet& keywords)
{
    for (int keyword = kKeywordSpot; keyword <= kKeywordPointCookie; ++keyword)
        keywords.Disable(keyword);
}

Vector4f Scaled(const Vector4f& color, float scale)
{
    return Vector4f(color.x * scale, color.y * scale, color.z * scale, color.w * scale);
}

Vector4f MainLightDirection(const SharedLightData& light)
{
    // The negated z axis points back towards the light, and w = 0 marks the vector as a direction
    // rather than a position.
    return Vector4f(-light.m_LightToWorld.GetAxisZ(), 0.0f);
}

const Texture* ResolveCookie(const SharedLightData& light)
{
    // An object that is found but isn't a texture becomes null in the cast, so callers handle one
    // null case for every way a cookie can be absent.
    return light.m_HasCookie ? dynamic_cast<const Texture*>(FindLiveObject(light.m_Cookie)) : nullptr;
}

const FastPropertyName& LightTexture0()
{
    static const FastPropertyName name("_LightTexture0");
    return name;
}

void WriteLightMatrix(GfxDevice& device, const SharedLightData& light)
{
    Matrix4x4f matrix;
    // When there is no matrix to write, the device keeps whatever it held.
    if (CalculateLightMatrix(light, matrix))
        std::memcpy(device.GetBuiltinParamValues().matrices[kLightMatrix0], matrix.m_Data, sizeof(matrix.m_Data));
}
} // namespace

void SetLightKeywords(const SharedLightData& light, ShaderKeywordSet& keywords)
{
    // The set carries over from earlier lights, so all five are cleared first and at most one is
    // on afterwards.
    ClearLightTypeKeywords(keywords);
    switch (light.m_Type)
    {
    case kLightPoint:
        keywords.Enable(light.m_HasCookie ? kKeywordPointCookie : kKeywordPoint);
        break;
    case kLightDirectional:
        keywords.Enable(light.m_HasCookie ? kKeywordDirectionalCookie : kKeywordDirectional);
        break;
    case kLightSpot:
        keywords.Enable(kKeywordSpot);
        break;
    default:
        break;
    }
}

bool CalculateLightMatrix(const SharedLightData& light, Matrix4x4f& out)
{
    Matrix4x4f space;
    switch (light.m_Type)
    {
    case kLightPoint:
    {
        // A range of 10 scales by 0.1, so a point 10 units out in light space ends at distance 1.
        // The range must not be zero.
        const float inverseRange = 1.0f / light.m_Range;
        space.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        break;
    }
    case kLightDirectional:
    {
        if (!light.m_HasCookie)
            return false;
        // With a cookie size of 10, light-space x from -5 to 5 maps to 0 to 1, for example -5 *
        // 0.1 + 0.5 = 0. The zero z scale drops depth, so the cookie repeats unchanged along the
        // light's direction.
        const float inverseSize = 1.0f / light.m_CookieSize;
        Matrix4x4f translate;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        space = translate * scale;
        break;
    }
    case kLightSpot:
    {
        // w' = 2z / cot(angle / 2): the cookie's projection of the cone.
        Matrix4x4f projection;
        projection.SetIdentity();
        // Elements are indexed as row + 4 * column. For a 90 degree cone the cotangent is 1; with
        // range 10 the edge point (5, 0, 5) scales to (0.5, 0, 0.5), gets w = 1 and divides to x =
        // 0.5. The cone's edge lands there at every depth.
        projection.m_Data[3 + 4 * 2] = 2.0f / light.m_CotanHalfSpotAngle;
        projection.m_Data[3 + 4 * 3] = 0.0f;
        const float inverseRange = 1.0f / light.m_Range;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        space = projection * scale;
        break;
    }
    default:
        return false;
    }
    // The rightmost matrix applies first: world to light space, then the mapping built above. The
    // output is written only on success.
    out = space * light.m_WorldToLight;
    return true;
}

void SetupLightColorAndTexture(GfxDevice& device, const SharedLightData& light, float scale,
                               LightPassContext& context)
{
    SetVector(device, kForwardLightColor0, Scaled(light.m_VertexLight.color, scale));
    const Texture* texture = ResolveCookie(light);
    if (texture == nullptr)
    {
        if (light.m_Type == kLightPoint)
            texture = GetBuiltinAttenuationTexture();
        else if (light.m_Type == kLightSpot)
            texture = context.defaultSpotCookie;
    }
    // A directional light without a cookie arrives here with null, as does a spot light when the
    // context has no default. The sheet's texture entry is then left alone.
    if (texture != nullptr)
    {
        const TexturePropertySource source = MakeTexturePropertySource(*texture);
        context.properties.SetTexture(LightTexture0(), &source);
    }
}

void SetupForwardBaseLights(GfxDevice& device, const ForwardLightBlock& block, LightPassContext& context)
{
    const int32_t vertexCount = block.vertexLightCount;
    if (vertexCount > 0)
    {
        // The block lists its pixel lights first, so the vertex lights start right after them.
        const VisibleLight* const* vertexLights = block.GetLights() + block.pixelLightCount;
        Vector4f x(0, 0, 0, 0), y(0, 0, 0, 0), z(0, 0, 0, 0), attenuation(1, 1, 1, 1);
        for (int i = 0; i < ForwardLightBlock::kMaxForwardVertexLights; ++i)
        {
            Vector4f color(0, 0, 0, 0);
            if (i < vertexCount)
            {
                const VertexLightParameters& vertex = vertexLights[i]->lightData->m_VertexLight;
                float fade = 1.0f;
                // The first vertex light gets the complement of the pixel fade: pixelFade 0.75
                // gives it 0.25. This test wins over the next one, so with a single vertex light
                // vertexFade counts only when pixelFade is 1.
                if (i == 0 && block.pixelFade != 1.0f)
                    fade = 1.0f - block.pixelFade;
                else if (i == vertexCount - 1)
                    fade = block.vertexFade;
                color = Scaled(vertex.color, fade);
                x[i] = vertex.position.x;
                y[i] = vertex.position.y;
                z[i] = vertex.position.z;
                attenuation[i] = vertex.quadraticAttenuation;
            }
            // All four slots are written, unused ones in black, so colours from an earlier draw
            // can't linger.
            SetVector(device, kLightColor0 + i, color);
        }
        SetVector(device, k4LightPosX0, x);
        SetVector(device, k4LightPosY0, y);
        SetVector(device, k4LightPosZ0, z);
        SetVector(device, k4LightAtten0, attenuation);
        context.keywords.Enable(kKeywordVertexLightOn);
    }
    else
        context.keywords.Disable(kKeywordVertexLightOn);

    if (block.mainLight == nullptr)
    {
        SetVector(device, kForwardLightColor0, Vector4f(0, 0, 0, 0));
        return;
    }
    const SharedLightData& main = *block.mainLight->lightData;
    SetVector(device, kWorldSpaceLightPos0, MainLightDirection(main));
    WriteLightMatrix(device, main);
    SetLightKeywords(main, context.keywords);
    SetupLightColorAndTexture(device, main, 1.0f, context);
}

void SetupForwardAddLight(GfxDevice& device, const SharedLightData& light, float scale, LightPassContext& context)
{
    // The w component tells the two cases apart: 0 for a direction, 1 for a world-space position.
    SetVector(device, kWorldSpaceLightPos0,
              light.m_Type == kLightDirectional ? MainLightDirection(light)
                                                : Vector4f(light.m_LightToWorld.GetPosition(), 1.0f));
    WriteLightMatrix(device, light);
    SetLightKeywords(light, context.keywords);
    SetupLightColorAndTexture(device, light, scale, context);
}

void SetupVertexLitLights(GfxDevice& device, int32_t count, const VisibleLight* const* lights,
                          ShaderKeywordSet& keywords)
{
    // Eight slots in the shaders: a larger count must not write past them.
    const int32_t n = std::clamp(count, 0, ForwardLightBlock::kMaxVertexLitLights);
    Matrix4x4f view;
    std::memcpy(view.m_Data, device.GetViewMatrix(), sizeof(view.m_Data));
    bool anySpot = false;
    bool anyLocal = false;
    for (int32_t i = 0; i < n; ++i)
    {
        const VertexLightParameters& record = lights[i]->lightData->m_VertexLight;
        const float fade = lights[i]->fade;
        // The fade scales only the three colour channels; w passes through.
        SetVector(device, kLightColor0 + i,
                  Vector4f(record.color.x * fade, record.color.y * fade, record.color.z * fade, record.color.w));
        const Vector3f position = record.position.xyz();
        // A directional record keeps a direction in its position field, so it is rotated without
        // translation and negated, with w = 0.
        if (record.type == kLightDirectional)
            SetVector(device, kLightPosition0 + i, Vector4f(-view.MultiplyVector3(position), 0.0f));
        else
            SetVector(device, kLightPosition0 + i, Vector4f(view.MultiplyPoint3(position), 1.0f));
        const float rangeSq = record.range * record.range;
        if (record.spotAngle > 0.0f)
        {
            const float angle = record.spotAngle * kDegreesToRadians;
            const float outer = std::cos(angle * 0.5f);
            // A 60 degree spot gives outer = cos 30 = 0.866 and cos 15 = 0.966, so the difference
            // is 0.1 and its inverse about 10. A tiny angle can round the difference to zero,
            // hence the fallback to 1 below.
            const float difference = std::cos(angle * 0.25f) - outer;
            SetVector(device, kSpotDirection0 + i, Vector4f(-view.MultiplyVector3(record.spotDirection.xyz()), 0.0f));
            SetVector(device, kLightAtten0 + i,
                      Vector4f(outer, difference != 0.0f ? 1.0f / difference : 1.0f, record.quadraticAttenuation,
                               rangeSq));
        }
        else
        {
            SetVector(device, kSpotDirection0 + i, Vector4f(0, 0, 1, 0));
            // No cosine is below -1, so this outer limit excludes no direction.
            SetVector(device, kLightAtten0 + i, Vector4f(-1, 1, record.quadraticAttenuation, rangeSq));
        }
        anySpot = anySpot || record.type == kLightSpot;
        anyLocal = anyLocal || record.type != kLightDirectional;
    }
    for (int32_t i = n; i < ForwardLightBlock::kMaxVertexLitLights; ++i)
    {
        SetVector(device, kLightPosition0 + i, Vector4f(0, 0, 1, 0));
        SetVector(device, kLightColor0 + i, Vector4f(0, 0, 0, 0));
    }
    SetVector(device, kVertexLightParams, Vector4f(static_cast<float>(n), 0, 1, 0));
    ClearLightTypeKeywords(keywords);
    // One spot light is enough to select the spot keyword for the whole set; with directional
    // lights alone neither keyword is on.
    if (anySpot)
        keywords.Enable(kKeywordSpot);
    else if (anyLocal)
        keywords.Enable(kKeywordPoint);
}

void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool relative, GfxDevice& device)
{
    // Rect (0.25, 0.25, 0.5, 0.5) in an 800 by 600 viewport at (100, 50) gives x 200, y 150, width
    // 400, height 300. When not relative, the corner moves to (300, 200).
    Rectf pixels{rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height};
    if (!relative)
    {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    const RectInt rounded = RectfToRectInt(pixels);
    const int scissor[4] = {rounded.x, rounded.y, rounded.width, rounded.height};
    device.SetScissorRect(scissor);
}

void SetScissorEnabled(bool enabled, const int rect[4], GfxDevice& device)
{
    // The rectangle is read only when enabling.
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
