#pragma once

#include "Runtime/Utilities/dynamic_array.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitObjects.h"

namespace gikit
{
class GeoRGBXTexture;
}
struct FloatGrid;

// One loaded GI system: the objects of its chunk files and, created together
// on first use, its dynamic material buffers and the albedo and emission
// images (width x height RGBA8 at the kit's albedo size). Owns everything it
// points to.
class RadiosityData
{
public:
    RadiosityData() = default;
    ~RadiosityData() { Release(); }
    RadiosityData(const RadiosityData&) = delete;
    RadiosityData& operator=(const RadiosityData&) = delete;

    // Frees everything; every field becomes null.
    void Release();

    // Each creates the dynamic buffers first when its field is null; null
    // when they cannot be made (missing objects, a failed allocation).
    uint8_t* GetAlbedoTextureData();
    uint8_t* GetEmissiveTextureData();
    gikit::DynamicMaterialWorkspace* GetDynamicMaterialWorkspace();
    gikit::AlbedoBuffer* GetAlbedoBuffer();
    gikit::EmissiveBuffer* GetEmissiveBuffer();
    uint8_t* PeekAlbedoTextureData() const { return albedoTextureData; }
    uint8_t* PeekEmissiveTextureData() const { return emissiveTextureData; }

    bool GetAlbedoTextureSize(int& width, int& height) const;
    // True when all five dynamic buffers exist afterwards.
    bool EnsureDynamicBuffers();

    gikit::InputWorkspace* inputWorkspace = nullptr;
    uint8_t* visibilityData = nullptr;
    gikit::RadSystemCore* radSystemCore = nullptr;
    gikit::ClusterAlbedoWorkspaceMaterialData* materialData = nullptr;
    gikit::GeoRGBXTexture* directionalityTexture = nullptr;
    FloatGrid* ecmGrid = nullptr;
    uint8_t* albedoTextureData = nullptr;
    uint8_t* emissiveTextureData = nullptr;
    gikit::DynamicMaterialWorkspace* dynamicMaterialWorkspace = nullptr;
    gikit::AlbedoBuffer* albedoBuffer = nullptr;
    gikit::EmissiveBuffer* emissiveBuffer = nullptr;

private:
    void ReleaseDynamicBuffers();
};

// A probe set's positions: 16-byte records (x, y, z and a fourth value).
struct ProbePosition
{
    float x, y, z, w;
};

using ProbeSetPositions = dynamic_array<ProbePosition>;

struct ProbeSetData
{
    gikit::RadProbeSetCore* radProbeSetCore = nullptr;
    ProbeSetPositions* positions = nullptr;

    ProbeSetData() = default;
    ~ProbeSetData() { Release(); }
    ProbeSetData(const ProbeSetData&) = delete;
    ProbeSetData& operator=(const ProbeSetData&) = delete;
    void Release();
};

ProbeSetPositions* CreateProbeSetPositions();
void DestroyProbeSetPositions(ProbeSetPositions* positions);
