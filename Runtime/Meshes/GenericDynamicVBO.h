#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GfxDevice;

// The per-frame geometry buffer of devices with plain buffer objects: blocks
// are carved out of device buffers that only grow (to powers of two) and are
// reused every frame. A block's handle is stamped with its frame; its id
// means nothing in a later frame, where the next reservation renews it.
// Devices that cannot draw quads get quad blocks as triangle lists.
class GenericDynamicVBO : public DynamicVBO
{
public:
    enum BufferMode : int32_t
    {
        kBufferPerBlock = 1, // a buffer of its own for every block, sized exactly
        kSubAllocate = 2,    // blocks packed into large buffers
        kExactSize = 4,      // sub-allocated buffers resized exactly
    };

    GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBytes,
                      uint32_t minimumIndexBytes);
    // The mode and minimum sizes the current capabilities ask for.
    static GenericDynamicVBO* CreateForCurrentCaps(GfxDevice& device);
    ~GenericDynamicVBO() override;
    GenericDynamicVBO(const GenericDynamicVBO&) = delete;
    GenericDynamicVBO& operator=(const GenericDynamicVBO&) = delete;

    bool ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology,
                      DynamicVBOChunkHandle& handle) override;
    void CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) override;
    void DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                   uint32_t availableChannels, VertexDeclaration* declaration, const DrawBuffersRange* ranges,
                   uint32_t rangeCount) override;
    // `frameIndex` is the frame that ended; the next one is frameIndex + 1.
    void NewFrame(uint32_t frameIndex) override;

    bool IsBlockValid(const DynamicVBOChunkHandle& handle) const override;
    uint32_t GetCurrentFrame() const { return m_Frame; }

private:
    // The buffers of one kind and where the next block goes.
    struct Arena
    {
        std::vector<GfxBuffer*> buffers;
        std::vector<size_t> sizes;
        size_t writePosition = 0;
        int current = -1;
        uint32_t minimumBytes = 0;
        bool index = false;
    };
    struct Block
    {
        uint32_t stride = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        int32_t topology = kPrimitiveTriangles;
        bool indexed = false;
        bool committed = false;
        GfxBuffer* vertexBuffer = nullptr;
        GfxBuffer* indexBuffer = nullptr;
        size_t vertexByteOffset = 0;
        size_t indexByteOffset = 0;
    };

    // Maps `bytes` of the arena's current (or next) buffer; null when it cannot grow.
    void* Allocate(Arena& arena, size_t bytes, size_t alignment, GfxBuffer*& buffer);
    bool EmulatesQuads(int32_t topology) const;
    void ConvertQuads(Block& block);
    void Commit(Block& block);
    Block* FindBlock(const DynamicVBOChunkHandle& handle);

    GfxDevice& m_Device;
    int32_t m_BufferMode;
    Arena m_Vertices;
    Arena m_Indices;
    std::vector<Block> m_Blocks; // by id - 1, emptied every frame
    std::vector<uint16_t> m_QuadScratch;
    // Storage for the ranges of a draw, kept between draws so a draw does not
    // allocate; lent to the draw in progress.
    std::vector<DrawBuffersRange> m_DrawScratch;
    uint32_t m_Frame = 0;
    uint32_t m_OpenBlock = 0; // id of the reserved, not yet committed block; 0 none
};
