#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"

#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int kLODFadePercentageKeyword = 29;
constexpr int kLODFadeCrossfadeKeyword = 30;
const Vector4f kUnitScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);

// Writes a built-in vector to the device's values and to the batcher's sheet.
void SetBuiltinVector(GfxDevice& device, BatchRenderer& batcher, const FastPropertyName& id,
                      const Vector4f& value)
{
    WriteBuiltinVector(device, id, value);
    batcher.GetProperties().SetVector(id, {value.x, value.y, value.z, value.w});
}

bool IsWithoutLightmaps(uint32_t lightmapIndices)
{
    return (lightmapIndices & 0xFFFFu) >= 0xFFFEu && (lightmapIndices >> 16) >= 0xFFFEu;
}

bool SameVector(const Vector4f& a, const Vector4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

const FastPropertyName& StaticLightmapSTName()
{
    static const FastPropertyName name("orvex_LightmapST");
    return name;
}

const FastPropertyName& DynamicLightmapSTName()
{
    static const FastPropertyName name("orvex_DynamicLightmapST");
    return name;
}
} // namespace

LightmapSTCache::LightmapSTCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
    Apply(kUnitScaleOffset, kUnitScaleOffset);
}

void LightmapSTCache::Set(uint32_t lightmapIndices, const Vector4f& staticST, const Vector4f& dynamicST,
                          bool staticallyBatched)
{
    if (staticallyBatched || IsWithoutLightmaps(lightmapIndices))
    {
        if (!m_Known || !m_HoldsDefaults)
            Apply(kUnitScaleOffset, kUnitScaleOffset);
        return;
    }
    if (!m_Known || !SameVector(staticST, m_Static) || !SameVector(dynamicST, m_Dynamic))
        Apply(staticST, dynamicST);
}

void LightmapSTCache::WriteDefaults(GfxDevice& device)
{
    WriteBuiltinVector(device, StaticLightmapSTName(), kUnitScaleOffset);
    WriteBuiltinVector(device, DynamicLightmapSTName(), kUnitScaleOffset);
}

void LightmapSTCache::Apply(const Vector4f& staticST, const Vector4f& dynamicST)
{
    m_Batcher.Flush();
    SetBuiltinVector(m_Device, m_Batcher, StaticLightmapSTName(), staticST);
    SetBuiltinVector(m_Device, m_Batcher, DynamicLightmapSTName(), dynamicST);
    m_Static = staticST;
    m_Dynamic = dynamicST;
    m_HoldsDefaults = SameVector(staticST, kUnitScaleOffset) && SameVector(dynamicST, kUnitScaleOffset);
    m_Known = true;
}

SHPropertyCache::SHPropertyCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
    Apply(Coefficients{});
}

void SHPropertyCache::Set(const Coefficients& coefficients)
{
    // Word by word: -0.0 and 0.0 differ, and a NaN is never equal to itself.
    if (!m_Known || std::memcmp(coefficients.data(), m_Applied.data(), sizeof(Coefficients)) != 0)
        Apply(coefficients);
}

namespace
{
// The seven built-ins in the order SHAr, SHBr, SHAg, SHBg, SHAb, SHBb, SHC,
// with their values from the coefficients.
template <typename Write>
void ForEachSHBuiltin(const SHPropertyCache::Coefficients& k, Write&& write)
{
    static const FastPropertyName kANames[3] = {
        FastPropertyName("orvex_SHAr"), FastPropertyName("orvex_SHAg"), FastPropertyName("orvex_SHAb")};
    static const FastPropertyName kBNames[3] = {
        FastPropertyName("orvex_SHBr"), FastPropertyName("orvex_SHBg"), FastPropertyName("orvex_SHBb")};
    static const FastPropertyName kCName("orvex_SHC");
    for (int channel = 0; channel < 3; ++channel)
    {
        const float* c = k.data() + channel * 9;
        write(kANames[channel], Vector4f(c[3], c[1], c[2], c[0] - c[6]));
        write(kBNames[channel], Vector4f(c[4], c[5], 3.0f * c[6], c[7]));
    }
    write(kCName, Vector4f(k[8], k[17], k[26], 1.0f));
}
} // namespace

void SHPropertyCache::WriteDefaults(GfxDevice& device)
{
    ForEachSHBuiltin(Coefficients{}, [&device](const FastPropertyName& id, const Vector4f& value)
                     { WriteBuiltinVector(device, id, value); });
}

void SHPropertyCache::Apply(const Coefficients& k)
{
    m_Batcher.Flush();
    ForEachSHBuiltin(k, [this](const FastPropertyName& id, const Vector4f& value)
                     { SetBuiltinVector(m_Device, m_Batcher, id, value); });
    m_Applied = k;
    m_Known = true;
}

ReflectionProbeCache::ReflectionProbeCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
    ClearProbeBlend(m_Applied);
}

void ReflectionProbeCache::Set(const ProbeBlend& blend)
{
    if (!m_HasApplied || std::memcmp(&blend, &m_Applied, sizeof(ProbeBlend)) != 0)
        Apply(blend);
}

void ReflectionProbeCache::Apply(const ProbeBlend& blend)
{
    struct ProbeNames
    {
        FastPropertyName texture, hdr, boxMax, boxMin, position;
    };
    static const ProbeNames kNames[2] = {
        {FastPropertyName("orvex_SpecCube0"), FastPropertyName("orvex_SpecCube0_HDR"),
         FastPropertyName("orvex_SpecCube0_BoxMax"), FastPropertyName("orvex_SpecCube0_BoxMin"),
         FastPropertyName("orvex_SpecCube0_ProbePosition")},
        {FastPropertyName("orvex_SpecCube1"), FastPropertyName("orvex_SpecCube1_HDR"),
         FastPropertyName("orvex_SpecCube1_BoxMax"), FastPropertyName("orvex_SpecCube1_BoxMin"),
         FastPropertyName("orvex_SpecCube1_ProbePosition")},
    };
    m_Batcher.Flush();
    for (int slot = 0; slot < 2; ++slot)
    {
        const ProbeBlendEntry& entry = blend.entries[slot];
        const ProbeNames& names = kNames[slot];
        const Vector3f max = entry.boxCenter + entry.boxExtents;
        const Vector3f min = entry.boxCenter - entry.boxExtents;
        // The first probe's box minimum carries how much it counts against the second.
        const float minW = slot == 0 ? blend.blendFactor : 1.0f;
        WriteBuiltinTexture(m_Device, names.texture, entry.textureID, kTexDimCube);
        const TextureDecodeValues& hdr = entry.hdrDecode;
        SetBuiltinVector(m_Device, m_Batcher, names.hdr, Vector4f(hdr.x, hdr.y, hdr.z, hdr.w));
        SetBuiltinVector(m_Device, m_Batcher, names.boxMax, Vector4f(max.x, max.y, max.z, 1.0f));
        SetBuiltinVector(m_Device, m_Batcher, names.boxMin, Vector4f(min.x, min.y, min.z, minW));
        SetBuiltinVector(m_Device, m_Batcher, names.position,
                         Vector4f(entry.position.x, entry.position.y, entry.position.z, entry.boxProjection));
    }
    m_Applied = blend;
    m_HasApplied = true;
}

void WriteBuiltinTexture(GfxDevice& device, const FastPropertyName& id, TextureID texture, int32_t dimension)
{
    if (!id.IsBuiltinTexture())
        return;
    // The device's record: texture id, dimension, declared dimension, default name.
    BuiltinShaderParams::Texture& record = device.GetBuiltinParamValues().textures[id.BuiltinIndex()];
    TextureValue value{record.textureID, record.unused, record.dimension, record.nameID};
    ShaderTextureProperty::Assign(value, texture, dimension, id);
    record = BuiltinShaderParams::Texture{value.textureID, value.dimension, value.declaredDimension,
                                          value.defaultTextureName};
}

void WriteBuiltinVector(GfxDevice& device, const FastPropertyName& id, const Vector4f& value)
{
    std::memcpy(device.GetBuiltinParamValues().vectors[id.BuiltinIndex()], value.GetPtr(), sizeof(float) * 4);
}

void SetupLODFade(GfxDevice& device, GlobalShaderState& context, float fade)
{
    device.SetLODFade(std::fabs(fade));
    context.keywords.Disable(kLODFadePercentageKeyword);
    context.keywords.Disable(kLODFadeCrossfadeKeyword);
    if (fade > 0.0f)
        context.keywords.Enable(kLODFadeCrossfadeKeyword);
    else if (fade < 0.0f)
        context.keywords.Enable(kLODFadePercentageKeyword);
}

void SetMirroredWinding(GfxDevice& device, bool mirrored)
{
    static const FastPropertyName id("orvex_WorldTransformParams");
    device.GetBuiltinParamValues().vectors[id.BuiltinIndex()][3] = mirrored ? -1.0f : 1.0f;
}
