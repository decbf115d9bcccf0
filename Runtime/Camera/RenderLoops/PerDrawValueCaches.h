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

// The per-draw built-ins a loop run sets for each object. The device's
// built-in values are what each is compared with, so nothing kept can go
// stale: whatever wrote them since (another camera's run, a queued
// renderable, a command buffer) is seen. A change flushes the batcher's
// pending draws first, which were made with the old values, and is noted in
// the batcher for a draw that applies no pass of its own.

// "orvex_LightmapST" and "orvex_DynamicLightmapST".
class LightmapSTCache
{
public:
    // Starts the device from the defaults (WriteDefaults).
    LightmapSTCache(GfxDevice& device, BatchRenderer& batcher);
    // An object's values (its lightmap indices: static low half, dynamic
    // high half). Statically batched objects and objects without any
    // lightmap get the unit scale and no offset.
    void Set(uint32_t lightmapIndices, const Vector4f& staticST, const Vector4f& dynamicST,
             bool staticallyBatched);
    // What a run starts the device from, also for a run that draws nothing
    // and so needs no batcher.
    static void WriteDefaults(GfxDevice& device);

private:
    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
};

// The seven light-probe built-ins from an object's 27 spherical-harmonics
// coefficients (9 per colour channel).
class SHPropertyCache
{
public:
    using Coefficients = std::array<float, 27>;

    // Starts the device from the defaults (WriteDefaults).
    SHPropertyCache(GfxDevice& device, BatchRenderer& batcher);
    void Set(const Coefficients& coefficients);
    // As LightmapSTCache::WriteDefaults: no probe light.
    static void WriteDefaults(GfxDevice& device);

private:
    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
};

// The reflection-probe built-ins ("orvex_SpecCube0" and "orvex_SpecCube1"
// with their decode values, boxes and probe positions) from an object's
// probe blend.
class ReflectionProbeCache
{
public:
    ReflectionProbeCache(GfxDevice& device, BatchRenderer& batcher);
    // True when a cubemap changed: textures reach the programs only when a
    // pass is applied, so the next draw must apply its pass again.
    [[nodiscard]] bool Set(const ProbeBlend& blend);

private:
    GfxDevice& m_Device;
    BatchRenderer& m_Batcher;
};

// Writes a built-in vector straight into the device's values.
void WriteBuiltinVector(GfxDevice& device, const FastPropertyName& id, const Vector4f& value);
// Assigns a texture of a dimension to a built-in texture of the device; a
// name outside the device's built-in textures is ignored.
void WriteBuiltinTexture(GfxDevice& device, const FastPropertyName& id, TextureID texture, int32_t dimension);

// The device's LOD fade value and the two LOD-fade keywords of the pass
// context: crossfade for a positive fade, percentage for a negative one.
void SetupLODFade(GfxDevice& device, GlobalShaderState& context, float fade);
// Whether two LOD fades draw alike, so that one set-up serves both: they
// share a sign and, negative, lie within a millionth, else share their
// sixteenth.
bool SameLODFade(float a, float b);
// The w of "orvex_WorldTransformParams": -1 for a mirrored transform.
void SetMirroredWinding(GfxDevice& device, bool mirrored);
