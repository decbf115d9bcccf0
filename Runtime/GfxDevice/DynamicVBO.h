#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// A block of per-frame geometry: ReserveBlock fills the write addresses, which
// stay writable until CommitBlock records what was written.
struct DynamicVBOChunkHandle
{
    void* vertexData = nullptr;
    uint16_t* indexData = nullptr;
    uint32_t stride = 0;
    uint32_t vertexCount = 0; // written, once committed
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t id = 0;         // the buffer's own record of the block
    uint32_t frameStamp = 0; // the frame the id belongs to, for buffers that renew ids per frame
};

// The device's buffer for geometry that lives one frame (immediate mode,
// dynamic batching, particles, text). The meshes library implements it.
class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;

    // Vertex memory of stride * vertexCount bytes and indexCount 16-bit
    // indices; false when it cannot be had.
    virtual bool ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                              GfxPrimitiveType topology, DynamicVBOChunkHandle& handle) = 0;
    virtual void CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) = 0;
    // Draws a committed block; without ranges one range covers all it holds.
    virtual void DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                           uint32_t availableChannels, VertexDeclaration* declaration,
                           const DrawBuffersRange* ranges, uint32_t rangeCount) = 0;
    // A new frame begins: the blocks of finished frames are recycled.
    virtual void NewFrame(uint32_t frameIndex) = 0;
    // Whether the handle still names a block of this frame, so what was
    // written there may be drawn again.
    virtual bool IsBlockValid(const DynamicVBOChunkHandle& handle) const = 0;
};
