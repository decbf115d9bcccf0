/*
 * Moves per-object shader values into the device's built-in parameters while keeping batched draws
 * correct. Each cache's Set makes a short-lived writer that compares the new values with the
 * stored ones and flushes the batcher at most once, before the first difference is stored. Changed
 * vectors are reported to the batcher, while a changed cubemap is reported to the caller. The free
 * functions and the WriteDefaults methods write without the batcher, so draws still pending there
 * are the caller's concern.
 */
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"

#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int kLODFadePercentageKeyword = 29;
constexpr int kLODFadeCrossfadeKeyword = 30;
const Vector4f kUnitScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);

// The texture record a built-in texture gets from the texture and dimension.
BuiltinShaderParams::Texture AssignedTexture(const BuiltinShaderParams::Texture& record,
                                             const FastPropertyName& id, TextureID texture, int32_t dimension)
{
    // The device's record: texture id, dimension, declared dimension, default name.
    TextureValue value{record.textureID, record.unused, record.dimension, record.nameID};
    // Works on a copy, so the device's record stays as it was until a caller stores the result.
    // The record's `unused` member is read as the texture's dimension and its `dimension` member
    // as the declared one.
    ShaderTextureProperty::Assign(value, texture, dimension, id);
    return BuiltinShaderParams::Texture{value.textureID, value.dimension, value.declaredDimension,
                                        value.defaultTextureName};
}

// Writes the built-ins of one object whose values differ from the device's,
// flushing the batcher's pending draws before the first.
class ChangedBuiltinWriter
{
public:
    ChangedBuiltinWriter(GfxDevice& device, BatchRenderer& batcher) : m_Device(device), m_Batcher(batcher) {}

    // Compared as bytes: -0 and 0 differ, and a NaN equals only the same NaN.
    void Vector(const FastPropertyName& id, const Vector4f& value)
    {
        // The index is used unchecked, so the name must be one of the built-in vectors.
        float* stored = m_Device.GetBuiltinParamValues().vectors[id.BuiltinIndex()];
        // Equal bytes end here without a flush, which lets objects that share their values stay in
        // one batch.
        if (std::memcmp(stored, value.GetPtr(), sizeof(float) * 4) == 0)
            return;
        // The flush has to come before the copy: pending draws still read these stored values, and
        // would otherwise be drawn with the next object's.
        FlushOnce();
        std::memcpy(stored, value.GetPtr(), sizeof(float) * 4);
        m_Batcher.NoteBuiltinVectorChanged(id);
    }
    // Textures bind only when a pass is applied: true when it changed.
    bool Texture(const FastPropertyName& id, TextureID texture, int32_t dimension)
    {
        if (!id.IsBuiltinTexture())
            return false;
        BuiltinShaderParams::Texture& record = m_Device.GetBuiltinParamValues().textures[id.BuiltinIndex()];
        const BuiltinShaderParams::Texture assigned = AssignedTexture(record, id, texture, dimension);
        // The whole record is compared, so a new dimension counts as a change even when the
        // texture id is the same.
        if (std::memcmp(&assigned, &record, sizeof(record)) == 0)
            return false;
        FlushOnce();
        record = assigned;
        return true;
    }

private:
    // A writer lives for one Set and nothing is drawn between its writes, so the first flush
    // covers all later ones.
    void FlushOnce()
    {
        if (m_Flushed)
            return;
        m_Batcher.Flush();
        m_Flushed = true;
    }

    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
    bool m_Flushed = false;
};

bool IsWithoutLightmaps(uint32_t lightmapIndices)
{
    // Both halves must be 0xFFFE or above: 0xFFFFFFFF has no lightmap, while 0xFFFF0000 has static
    // lightmap 0.
    return (lightmapIndices & 0xFFFFu) >= 0xFFFEu && (lightmapIndices >> 16) >= 0xFFFEu;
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
        // Each channel owns nine consecutive coefficients, so red starts at 0, green at 9 and blue
        // at 18.
        const float* c = k.data() + channel * 9;
        // The term c[6] * (3z² - 1) is split over the two vectors: its constant part is taken off
        // c[0] here, and its z² part goes into the next vector as 3 * c[6]. With c[0] = 1 and c[6]
        // = 0.25, both come to 0.75.
        write(kANames[channel], Vector4f(c[3], c[1], c[2], c[0] - c[6]));
        write(kBNames[channel], Vector4f(c[4], c[5], 3.0f * c[6], c[7]));
    }
    // The ninth coefficient of each channel, at 8, 9 + 8 and 18 + 8.
    write(kCName, Vector4f(k[8], k[17], k[26], 1.0f));
}
} // namespace

LightmapSTCache::LightmapSTCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
    // Goes through Set rather than WriteDefaults, so draws already pending in the batcher are
    // flushed if the device held other values. The indices 0xFFFFFFFF alone select the unit
    // values.
    Set(0xFFFFFFFFu, kUnitScaleOffset, kUnitScaleOffset, false);
}

void LightmapSTCache::Set(uint32_t lightmapIndices, const Vector4f& staticST, const Vector4f& dynamicST,
                          bool staticallyBatched)
{
    const bool unit = staticallyBatched || IsWithoutLightmaps(lightmapIndices);
    ChangedBuiltinWriter write(m_Device, m_Batcher);
    write.Vector(StaticLightmapSTName(), unit ? kUnitScaleOffset : staticST);
    write.Vector(DynamicLightmapSTName(), unit ? kUnitScaleOffset : dynamicST);
}

void LightmapSTCache::WriteDefaults(GfxDevice& device)
{
    WriteBuiltinVector(device, StaticLightmapSTName(), kUnitScaleOffset);
    WriteBuiltinVector(device, DynamicLightmapSTName(), kUnitScaleOffset);
}

SHPropertyCache::SHPropertyCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
    // Zero coefficients give six zero vectors, and (0, 0, 0, 1) for the last one.
    Set(Coefficients{});
}

void SHPropertyCache::Set(const Coefficients& coefficients)
{
    ChangedBuiltinWriter write(m_Device, m_Batcher);
    ForEachSHBuiltin(coefficients, [&write](const FastPropertyName& id, const Vector4f& value)
                     { write.Vector(id, value); });
}

void SHPropertyCache::WriteDefaults(GfxDevice& device)
{
    ForEachSHBuiltin(Coefficients{}, [&device](const FastPropertyName& id, const Vector4f& value)
                     { WriteBuiltinVector(device, id, value); });
}

// Unlike the other two caches this one writes no defaults; the first Set compares with whatever
// the device holds.
ReflectionProbeCache::ReflectionProbeCache(GfxDevice& device, BatchRenderer& batcher)
    : m_Device(device), m_Batcher(batcher)
{
}

bool ReflectionProbeCache::Set(const ProbeBlend& blend)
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
    ChangedBuiltinWriter write(m_Device, m_Batcher);
    bool cubemapChanged = false;
    for (int slot = 0; slot < 2; ++slot)
    {
        const ProbeBlendEntry& entry = blend.entries[slot];
        const ProbeNames& names = kNames[slot];
        // The box goes to the shader as corners: a centre of 2 and an extent of 3 on an axis
        // become a maximum of 5 and a minimum of -1.
        const Vector3f max = entry.boxCenter + entry.boxExtents;
        const Vector3f min = entry.boxCenter - entry.boxExtents;
        // The first probe's box minimum carries how much it counts against the second.
        const float minW = slot == 0 ? blend.blendFactor : 1.0f;
        // The write is evaluated for both slots, since |= does not short-circuit; a change in the
        // first cubemap must not keep the second from being stored.
        cubemapChanged |= write.Texture(names.texture, entry.textureID, kTexDimCube);
        const TextureDecodeValues& hdr = entry.hdrDecode;
        write.Vector(names.hdr, Vector4f(hdr.x, hdr.y, hdr.z, hdr.w));
        write.Vector(names.boxMax, Vector4f(max.x, max.y, max.z, 1.0f));
        write.Vector(names.boxMin, Vector4f(min.x, min.y, min.z, minW));
        write.Vector(names.position,
                     Vector4f(entry.position.x, entry.position.y, entry.position.z, entry.boxProjection));
    }
    return cubemapChanged;
}

void WriteBuiltinTexture(GfxDevice& device, const FastPropertyName& id, TextureID texture, int32_t dimension)
{
    if (!id.IsBuiltinTexture())
        return;
    BuiltinShaderParams::Texture& record = device.GetBuiltinParamValues().textures[id.BuiltinIndex()];
    record = AssignedTexture(record, id, texture, dimension);
}

void WriteBuiltinVector(GfxDevice& device, const FastPropertyName& id, const Vector4f& value)
{
    std::memcpy(device.GetBuiltinParamValues().vectors[id.BuiltinIndex()], value.GetPtr(), sizeof(float) * 4);
}

void SetupLODFade(GfxDevice& device, GlobalShaderState& context, float fade)
{
    // The device gets the magnitude alone; the sign survives in the keywords. Both are disabled
    // first, so at most one is on afterwards, and a fade of 0 leaves both off.
    device.SetLODFade(std::fabs(fade));
    context.keywords.Disable(kLODFadePercentageKeyword);
    context.keywords.Disable(kLODFadeCrossfadeKeyword);
    if (fade > 0.0f)
        context.keywords.Enable(kLODFadeCrossfadeKeyword);
    else if (fade < 0.0f)
        context.keywords.Enable(kLODFadePercentageKeyword);
}

bool SameLODFade(float a, float b)
{
    const auto sign = [](float fade) { return fade < 0.0f ? -1 : (fade > 0.0f ? 1 : 0); };
    if (sign(a) != sign(b))
        return false;
    if (a < 0.0f)
        return std::fabs(a - b) <= 0.000001f;
    // Steps of a sixteenth: 0.51 and 0.55 scale to 8.16 and 8.8 and share step 8, while 0.57
    // scales to 9.12 and needs its own set-up.
    return std::floor(16.0f * a) == std::floor(16.0f * b);
}

void SetMirroredWinding(GfxDevice& device, bool mirrored)
{
    static const FastPropertyName id("orvex_WorldTransformParams");
    // Only the fourth component is written; the other three keep their values.
    device.GetBuiltinParamValues().vectors[id.BuiltinIndex()][3] = mirrored ? -1.0f : 1.0f;
}
