/*
 * Frees the kit objects of a GI system or probe set and builds a system's dynamic buffers on
 * demand. The getters test their own field and call EnsureDynamicBuffers when it is null, which
 * derives sizes from the material data, input workspace and system core, so those three must be
 * loaded first. Released fields go back to null, which is what lets the getters build again and
 * lets the destructors run after an explicit Release.
 */
#include "Runtime/GI/Enlighten/RadiosityData.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "platform/gikit/GeoRGBXTexture.h"
#include "platform/gikit/KitMemory.h"

#include <cstring>

namespace
{
constexpr const char* kLabel = "RadiosityData";

// Kit memory of the size a kit size calculation gave; null for -1.
void* AllocateKitBlock(int32_t size)
{
    // The sign is tested before the cast, because -1 as a size_t would request the largest
    // possible block.
    return size < 0 ? nullptr : gikit::Allocate(size_t(size), 16, kLabel);
}

// Takes the pointer by reference so that the field itself is cleared, not a copy of it.
template <class T>
void FreeKit(T*& pointer)
{
    gikit::Free(pointer, kLabel);
    pointer = nullptr;
}
} // namespace

void RadiosityData::Release()
{
    gikit::ReleaseObject(inputWorkspace);
    inputWorkspace = nullptr;
    FreeKit(visibilityData);
    gikit::ReleaseObject(radSystemCore);
    radSystemCore = nullptr;
    gikit::ReleaseObject(materialData);
    materialData = nullptr;
    if (directionalityTexture)
        directionalityTexture->Release();
    directionalityTexture = nullptr;
    DestroyFloatGrid(ecmGrid);
    ecmGrid = nullptr;
    ReleaseDynamicBuffers();
}

void RadiosityData::ReleaseDynamicBuffers()
{
    FreeKit(dynamicMaterialWorkspace);
    FreeKit(albedoBuffer);
    FreeKit(emissiveBuffer);
    FreeKit(albedoTextureData);
    FreeKit(emissiveTextureData);
}

bool RadiosityData::GetAlbedoTextureSize(int& width, int& height) const
{
    return radSystemCore && gikit::GetTextureSize(radSystemCore, 1, width, height);
}

// Rebuilds the whole group, even when just one buffer is missing. Pointers obtained earlier from
// the getters are therefore dangling after this call, including when it is reached through another
// getter whose field was null.
bool RadiosityData::EnsureDynamicBuffers()
{
    if (!radSystemCore || !materialData || !inputWorkspace)
        return false;
    // Comes after the check for the source objects, so a call without them leaves existing buffers
    // alone.
    ReleaseDynamicBuffers();
    if (void* memory = AllocateKitBlock(gikit::CalcDynamicMaterialWorkspaceSize(materialData)))
    {
        // The object is created inside the block just allocated. If creation fails, the field is
        // null and no longer leads to the block, so it must be freed here; the two buffers below
        // follow the same pattern.
        dynamicMaterialWorkspace = gikit::CreateDynamicMaterialWorkspace(materialData, memory);
        if (!dynamicMaterialWorkspace)
            gikit::Free(memory, kLabel);
    }
    if (void* memory = AllocateKitBlock(gikit::CalcAlbedoBufferSize(inputWorkspace)))
    {
        albedoBuffer = gikit::CreateAlbedoBuffer(inputWorkspace, memory);
        if (!albedoBuffer)
            gikit::Free(memory, kLabel);
    }
    if (void* memory = AllocateKitBlock(gikit::CalcEmissiveBufferSize(inputWorkspace)))
    {
        emissiveBuffer = gikit::CreateEmissiveBuffer(inputWorkspace, memory);
        if (!emissiveBuffer)
            gikit::Free(memory, kLabel);
    }
    int width = 0, height = 0;
    if (gikit::GetTextureSize(radSystemCore, 1, width, height))
    {
        // Four bytes per pixel: 64 x 32 gives 8192. Widening before the multiplication keeps large
        // sizes from overflowing int.
        size_t bytes = size_t(width) * size_t(height) * 4;
        albedoTextureData = static_cast<uint8_t*>(gikit::Allocate(bytes, 16, kLabel));
        emissiveTextureData = static_cast<uint8_t*>(gikit::Allocate(bytes, 16, kLabel));
        // Cleared so that pixels nobody has written yet read as zero rather than as leftover
        // memory.
        if (albedoTextureData)
            std::memset(albedoTextureData, 0, bytes);
        if (emissiveTextureData)
            std::memset(emissiveTextureData, 0, bytes);
    }
    // After a partial failure the buffers that were made stay in their fields until the next
    // rebuild or Release.
    return dynamicMaterialWorkspace && albedoBuffer && emissiveBuffer && albedoTextureData &&
           emissiveTextureData;
}

uint8_t* RadiosityData::GetAlbedoTextureData()
{
    if (!albedoTextureData)
        EnsureDynamicBuffers();
    // Returns the field, not the outcome of the build, so this can be non-null although another of
    // the five buffers failed.
    return albedoTextureData;
}

uint8_t* RadiosityData::GetEmissiveTextureData()
{
    if (!emissiveTextureData)
        EnsureDynamicBuffers();
    return emissiveTextureData;
}

gikit::DynamicMaterialWorkspace* RadiosityData::GetDynamicMaterialWorkspace()
{
    if (!dynamicMaterialWorkspace)
        EnsureDynamicBuffers();
    return dynamicMaterialWorkspace;
}

gikit::AlbedoBuffer* RadiosityData::GetAlbedoBuffer()
{
    if (!albedoBuffer)
        EnsureDynamicBuffers();
    return albedoBuffer;
}

gikit::EmissiveBuffer* RadiosityData::GetEmissiveBuffer()
{
    if (!emissiveBuffer)
        EnsureDynamicBuffers();
    return emissiveBuffer;
}

void ProbeSetData::Release()
{
    gikit::ReleaseObject(radProbeSetCore);
    radProbeSetCore = nullptr;
    DestroyProbeSetPositions(positions);
    positions = nullptr;
}

ProbeSetPositions* CreateProbeSetPositions()
{
    return gikit::NewObject<ProbeSetPositions>("ProbeSetPositions", kMemDynamicArray);
}

// Counterpart of CreateProbeSetPositions: the array comes from the kit's NewObject and must go
// back through DeleteObject under the same name, not through plain delete.
void DestroyProbeSetPositions(ProbeSetPositions* positions)
{
    gikit::DeleteObject(positions, "ProbeSetPositions");
}
