#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Lighting/ProbeBlend.h"
#include "Runtime/Math/Vector4.h"

#include <array>
#include <cstdint>

class BatchRenderer;
class GfxDevice;
struct FastPropertyName;
struct GlobalShaderState;

// The per-draw built-ins a loop run sets for each object, written to the
// device's built-in values and to the batcher's sheet only when they change
// (flushing the batcher's pending draws first, which were made with the old
// values).

// "orvex_LightmapST" and "orvex_DynamicLightmapST".
class LightmapSTCache
{
public:
    LightmapSTCache(GfxDevice& device, BatchRenderer& batcher);
    // An object's values (its lightmap indices: static low half, dynamic
    // high half). Statically batched objects and objects without any
    // lightmap get the unit scale and no offset.
    void Set(uint32_t lightmapIndices, const Vector4f& staticST, const Vector4f& dynamicST,
             bool staticallyBatched);
    // What a new cache leaves in the device, for a run that draws nothing
    // and so needs no batcher values.
    static void WriteDefaults(GfxDevice& device);
    // Someone else may have written the built-ins since: the next Set applies
    // its values whatever was applied before.
    void Forget() { m_Known = false; }

private:
    void Apply(const Vector4f& staticST, const Vector4f& dynamicST);

    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
    bool m_Known = false;
    bool m_HoldsDefaults = false;
    Vector4f m_Static;
    Vector4f m_Dynamic;
};

// The seven light-probe built-ins from an object's 27 spherical-harmonics
// coefficients (9 per colour channel).
class SHPropertyCache
{
public:
    using Coefficients = std::array<float, 27>;

    SHPropertyCache(GfxDevice& device, BatchRenderer& batcher);
    // Applies the coefficients when they differ from the last applied ones.
    void Set(const Coefficients& coefficients);
    const Coefficients& GetApplied() const { return m_Applied; }
    // What a new cache leaves in the device, for a run that draws nothing.
    static void WriteDefaults(GfxDevice& device);
    // As LightmapSTCache::Forget.
    void Forget() { m_Known = false; }

private:
    void Apply(const Coefficients& coefficients);

    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
    bool m_Known = false;
    Coefficients m_Applied{};
};

// The reflection-probe built-ins ("orvex_SpecCube0" and "orvex_SpecCube1"
// with their decode values, boxes and probe positions) from an object's
// probe blend.
class ReflectionProbeCache
{
public:
    ReflectionProbeCache(GfxDevice& device, BatchRenderer& batcher);
    // Applies the blend when it differs from the last applied one.
    void Set(const ProbeBlend& blend);
    // As LightmapSTCache::Forget.
    void Forget() { m_HasApplied = false; }

private:
    void Apply(const ProbeBlend& blend);

    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
    bool m_HasApplied = false;
    ProbeBlend m_Applied;
};

// Writes a built-in vector straight into the device's values.
void WriteBuiltinVector(GfxDevice& device, const FastPropertyName& id, const Vector4f& value);
// Assigns a texture of a dimension to a built-in texture of the device; a
// name outside the device's built-in textures is ignored.
void WriteBuiltinTexture(GfxDevice& device, const FastPropertyName& id, TextureID texture, int32_t dimension);

// The device's LOD fade value and the two LOD-fade keywords of the pass
// context: crossfade for a positive fade, percentage for a negative one.
void SetupLODFade(GfxDevice& device, GlobalShaderState& context, float fade);
// The w of "orvex_WorldTransformParams": -1 for a mirrored transform.
void SetMirroredWinding(GfxDevice& device, bool mirrored);
