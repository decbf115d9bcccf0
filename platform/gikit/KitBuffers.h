#pragma once

// A system's run-time material inputs. The host renders each system's albedo
// (RGBA8, colour = rgb / 255) and emission (RGBM, colour = rgb x alpha x the
// emission scale, 97 from the engine) at the size GetTextureSize gives, and
// the kit averages the texels of each cluster (the material data's texel map)
// into the albedo and emissive buffers. Material instances whose emission was
// made dynamic take their set colour instead. Buffers and workspaces live in
// memory the host allocates at the sizes the Calc functions give (-1: the
// object fails validation); the kit only formats it.

#include "platform/gikit/GeoGuid.h"
#include "platform/gikit/KitObjects.h"

#include <cstdint>

namespace gikit
{
struct DynamicMaterialWorkspace;
struct AlbedoBuffer;
struct EmissiveBuffer;

struct TextureParams
{
    const void* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowPitch = 0;
};

// What the set-albedo command carries to a system.
struct SystemAlbedoData
{
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    const AlbedoBuffer* albedo = nullptr;
    const EmissiveBuffer* emissive = nullptr;
    int32_t reserved2 = 0;
    int32_t reserved3 = 1;
};

int32_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData);
DynamicMaterialWorkspace*
CreateDynamicMaterialWorkspace(const ClusterAlbedoWorkspaceMaterialData* materialData, void* memory);
int32_t CalcAlbedoBufferSize(const InputWorkspace* workspace);
AlbedoBuffer* CreateAlbedoBuffer(const InputWorkspace* workspace, void* memory);
int32_t CalcEmissiveBufferSize(const InputWorkspace* workspace);
EmissiveBuffer* CreateEmissiveBuffer(const InputWorkspace* workspace, void* memory);

// Level 0: the output size; level 1: the albedo and emission size (the same).
bool GetTextureSize(const RadSystemCore* core, int level, int& width, int& height);

// Each answers 1 on success, 0 when the objects do not belong together or
// the texture is not the material data's size.
int InitialiseAlbedoBufferFromTexture(DynamicMaterialWorkspace* workspace,
                                      const ClusterAlbedoWorkspaceMaterialData* materialData,
                                      const TextureParams& texture, int32_t flags, AlbedoBuffer* albedo);
int InitialiseEmissiveBufferFromTexture(DynamicMaterialWorkspace* workspace,
                                        const ClusterAlbedoWorkspaceMaterialData* materialData,
                                        const TextureParams& texture, float scale, int32_t flags,
                                        EmissiveBuffer* emissive);

int32_t CalcMaterialGuidsLookupWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData);
// The mesh and material ids narrow nothing in this kit (hosts pass all ones).
// Both answer 1 when the instance has clusters in the material data.
int InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace* workspace,
                                        const ClusterAlbedoWorkspaceMaterialData* materialData,
                                        GeoGuid instance, GeoGuid mesh, GeoGuid material,
                                        void* lookupWorkspace);
int SetMaterialEmissiveColour(DynamicMaterialWorkspace* workspace,
                              const ClusterAlbedoWorkspaceMaterialData* materialData, GeoGuid instance,
                              GeoGuid mesh, GeoGuid material, const float colour[4], void* lookupWorkspace);

// Cluster count and per-cluster RGBA values of a buffer; null or 0 for null.
int BufferClusterCount(const AlbedoBuffer* buffer);
int BufferClusterCount(const EmissiveBuffer* buffer);
const float* BufferValues(const AlbedoBuffer* buffer);
const float* BufferValues(const EmissiveBuffer* buffer);
} // namespace gikit
