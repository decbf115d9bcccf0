#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// What the device's dynamic batching reads of one mesh: its CPU vertex copy
// (up to four interleaved streams in one block) and channel layout.
struct DynamicBatchMeshData
{
    static constexpr int kStreamCount = 4;

    ChannelInfo channels[kShaderChannelCount] = {};
    uint32_t streamOffsets[kStreamCount] = {};
    uint32_t streamStrides[kStreamCount] = {};
    const uint8_t* vertexData = nullptr;
    uint32_t vertexCount = 0;
    uint32_t channelMask = 0;
};

// Per-item flags of GfxDevice::DynamicBatchMesh: channels the batch's layout
// has and the mesh lacks are written with constants, and normals of a
// non-uniformly scaled item go through the inverse transpose.
enum DynamicBatchItemFlags : uint32_t
{
    kBatchFillNormal = 1,    // the transformed +Z axis
    kBatchFillColor = 2,     // opaque white
    kBatchFillTexCoord0 = 4, // (0, 0)
    kBatchFillTangent = 8,   // the transformed +X axis, w = 1
    kBatchNormalsInverseTranspose = 0x10,
};

// The batch a device is filling between BeginDynamicBatching and
// EndDynamicBatching.
struct DynamicBatchState
{
    bool open = false;
    DynamicVBOChunkHandle chunk;
    BindingSlotSet channels;
    uint32_t availableChannels = 0;
    VertexDeclaration* declaration = nullptr;
    int32_t topology = kPrimitiveTriangles; // the meshes'; quads are written as triangles
    uint32_t vertexCapacity = 0;
    uint32_t indexCapacity = 0;
    uint32_t vertexCount = 0; // written so far
    uint32_t indexCount = 0;
    int32_t draws = 0;
    uint64_t startTicks = 0;
};
