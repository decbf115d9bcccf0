/*
 * Hands out mapped pieces of device vertex and index buffers for geometry that lives one frame,
 * then draws them. ReserveBlock maps memory through Allocate, the caller fills it, CommitBlock
 * unmaps it, and DrawBlock turns block-relative ranges into buffer-relative ones. Reserve and
 * commit must alternate, because a write position moves past a block only at commit; m_OpenBlock
 * enforces this. Without native quads, quad indices wait in m_QuadScratch and become triangles at
 * commit. NewFrame drops the block records and rewinds both arenas, but keeps the device buffers
 * for reuse.
 */
#include "Runtime/Meshes/GenericDynamicVBO.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/IndexTopology.h"
#include "Runtime/Meshes/VertexFormat.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int kDynamicUsage = 1;

// Doubles from 1, so 0 gives 1, 1000 gives 1024 and 1024 stays 1024.
size_t NextPowerOfTwo(size_t value)
{
    size_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Divides instead of masking because the alignment may be a vertex stride, which need not be a
// power of two: 100 at stride 24 becomes 123 / 24 * 24 = 120. The early return also keeps 0 out of
// the division.
size_t RoundUp(size_t value, size_t alignment)
{
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}
} // namespace

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBytes,
                                     uint32_t minimumIndexBytes)
    : m_Device(device), m_BufferMode(bufferMode)
{
    m_Vertices.minimumBytes = minimumVertexBytes;
    m_Indices.minimumBytes = minimumIndexBytes;
    m_Indices.index = true;
    m_Vertices.buffers.reserve(8);
    m_Indices.buffers.reserve(8);
    m_Blocks.reserve(64);
}

// The caller owns the result. Large-buffer mode asks for at least 1 MiB per vertex buffer and 64
// KiB per index buffer; the other mode has no minimum, so a buffer gets exactly its block's size.
GenericDynamicVBO* GenericDynamicVBO::CreateForCurrentCaps(GfxDevice& device)
{
    if (GetGraphicsCaps().gles.useLargeDynamicVBO)
        return new GenericDynamicVBO(device, kSubAllocate, 1u << 20, 64u << 10);
    return new GenericDynamicVBO(device, kBufferPerBlock, 0, 0);
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    for (Arena* arena : {&m_Vertices, &m_Indices})
        for (GfxBuffer* buffer : arena->buffers)
            m_Device.DeleteBuffer(buffer);
}

// Ids start at 1, so id 0 means no block. The stamp is compared as well because m_Blocks is
// refilled each frame and an old id could name a newer block.
bool GenericDynamicVBO::IsBlockValid(const DynamicVBOChunkHandle& handle) const
{
    return handle.id != 0 && handle.frameStamp == m_Frame && handle.id <= m_Blocks.size();
}

GenericDynamicVBO::Block* GenericDynamicVBO::FindBlock(const DynamicVBOChunkHandle& handle)
{
    return IsBlockValid(handle) ? &m_Blocks[handle.id - 1] : nullptr;
}

bool GenericDynamicVBO::EmulatesQuads(int32_t topology) const
{
    return topology == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads;
}

bool GenericDynamicVBO::ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                                     GfxPrimitiveType topology, DynamicVBOChunkHandle& handle)
{
    if (m_OpenBlock != 0)
    {
        // The open block's mapped memory is still being written: a second
        // block now would move the write positions under it.
        ReportLogMessage("Dynamic geometry block requested while another one is still open.", 0, "", __LINE__,
                         kLogModeError);
        handle.vertexData = nullptr;
        handle.indexData = nullptr;
        return false;
    }
    if (!IsBlockValid(handle))
    {
        m_Blocks.emplace_back();
        handle.id = static_cast<uint32_t>(m_Blocks.size());
        handle.frameStamp = m_Frame;
    }
    handle.vertexData = nullptr;
    handle.indexData = nullptr;
    handle.stride = stride;
    handle.topology = topology;
    handle.vertexCount = 0;
    handle.indexCount = 0;

    Block& block = m_Blocks[handle.id - 1];
    block = Block();
    block.stride = stride;
    block.vertexCount = vertexCount;
    block.indexCount = indexCount;
    block.topology = topology;
    // Decided by the reserved count, so a block reserved with indices but committed with none is
    // skipped by DrawBlock instead of drawn unindexed.
    block.indexed = indexCount != 0;
    // Set before the allocations, because the failure path below closes the block through
    // CommitBlock, which accepts only the open one.
    m_OpenBlock = handle.id;

    bool failed = false;
    size_t indexBytes = static_cast<size_t>(indexCount) * sizeof(uint16_t);
    if (EmulatesQuads(topology))
    {
        // The caller writes quad indices here; the device index buffer is mapped at commit, when
        // the final count is known. Zeroing indexBytes skips the mapping below.
        m_QuadScratch.assign(indexCount, 0);
        handle.indexData = indexCount > 0 ? m_QuadScratch.data() : nullptr;
        indexBytes = 0;
    }
    const size_t vertexBytes = static_cast<size_t>(stride) * vertexCount;
    if (vertexBytes != 0)
    {
        handle.vertexData = Allocate(m_Vertices, vertexBytes, stride, block.vertexBuffer);
        failed = handle.vertexData == nullptr;
    }
    if (indexBytes != 0 && !failed)
    {
        handle.indexData =
            static_cast<uint16_t*>(Allocate(m_Indices, indexBytes, sizeof(uint16_t), block.indexBuffer));
        failed = handle.indexData == nullptr;
    }
    if (failed)
    {
        // Committing zero counts unmaps a vertex buffer that was mapped before the index
        // allocation failed, and clears m_OpenBlock so the next reservation can go ahead.
        CommitBlock(handle, 0, 0);
        handle.vertexData = nullptr;
        handle.indexData = nullptr;
    }
    return !failed;
}

// Maps at the write position without advancing it; Commit does that once the used size is known.
// The buffer argument is set only when mapping succeeds, so Commit unmaps only what was mapped.
void* GenericDynamicVBO::Allocate(Arena& arena, size_t bytes, size_t alignment, GfxBuffer*& buffer)
{
    if (m_BufferMode == kSubAllocate || m_BufferMode == kExactSize)
    {
        if (arena.current < 0)
            arena.current = 0;
        else
        {
            arena.writePosition = RoundUp(arena.writePosition, alignment);
            // A block is not split: if it does not end before the buffer does, the rest of that
            // buffer stays unused and the block starts at 0 in the next one. With 1048576 bytes
            // and position 1048000, a request for 1000 moves on.
            if (arena.writePosition + bytes >= arena.sizes[arena.current])
            {
                ++arena.current;
                arena.writePosition = 0;
            }
        }
    }
    else
    {
        ++arena.current;
        arena.writePosition = 0;
    }
    if (static_cast<size_t>(arena.current) >= arena.buffers.size())
    {
        GfxBuffer* created = arena.index ? m_Device.CreateIndexBuffer() : m_Device.CreateVertexBuffer();
        if (created == nullptr)
        {
            // Steps back so current again names an existing buffer, or -1 when there is none;
            // NewFrame relies on that when it rewinds to buffer 0.
            --arena.current;
            return nullptr;
        }
        arena.buffers.push_back(created);
        // Size 0 makes the check below give the new buffer its storage, as callers request at
        // least one byte.
        arena.sizes.push_back(0);
    }
    GfxBuffer* current = arena.buffers[arena.current];
    size_t& size = arena.sizes[arena.current];
    const size_t needed = std::max<size_t>(bytes, arena.minimumBytes);
    const bool exact = m_BufferMode == kBufferPerBlock || m_BufferMode == kExactSize;
    if (exact ? size != needed : size < needed)
    {
        size = exact ? needed : NextPowerOfTwo(needed);
        m_Device.UpdateBuffer(current, kDynamicUsage, 0, size, nullptr, 0);
    }
    void* pointer = m_Device.BeginBufferWrite(current, arena.writePosition, bytes);
    if (pointer != nullptr)
        buffer = current;
    return pointer;
}

void GenericDynamicVBO::CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    Block* block = FindBlock(handle);
    if (block == nullptr || m_OpenBlock != handle.id)
    {
        ReportLogMessage("Committing a dynamic geometry block that is not open.", 0, "", __LINE__,
                         kLogModeError);
        return;
    }
    m_OpenBlock = 0;
    // Never more than was reserved: the rest of the mapping belongs to no one.
    block->vertexCount = std::min(vertexCount, block->vertexCount);
    block->indexCount = std::min(indexCount, block->indexCount);
    if (EmulatesQuads(block->topology))
        ConvertQuads(*block);
    Commit(*block);
    handle.vertexCount = block->vertexCount;
    handle.indexCount = block->indexCount;
    handle.topology = static_cast<GfxPrimitiveType>(block->topology);
}

// Runs before Commit, which then unmaps the index buffer mapped here. An unindexed block has an
// empty scratch and passes null with its vertex count. If mapping fails, the block stays indexed
// with 0 indices and DrawBlock skips it.
void GenericDynamicVBO::ConvertQuads(Block& block)
{
    const uint32_t quadIndices = block.indexed ? block.indexCount : block.vertexCount;
    const uint32_t triangleIndices = QuadTriangleIndexCount(quadIndices);
    block.topology = kPrimitiveTriangles;
    block.indexed = true;
    block.indexCount = 0;
    if (triangleIndices != 0)
    {
        void* target =
            Allocate(m_Indices, triangleIndices * sizeof(uint16_t), sizeof(uint16_t), block.indexBuffer);
        if (target != nullptr)
        {
            WriteQuadsAsTriangles(m_QuadScratch.empty() ? nullptr : m_QuadScratch.data(), quadIndices,
                                  static_cast<uint16_t*>(target));
            block.indexCount = triangleIndices;
        }
    }
    m_QuadScratch.clear();
}

void GenericDynamicVBO::Commit(Block& block)
{
    block.committed = true;
    // Read before the positions advance, while they still mark where this block begins. Only
    // committed bytes are added: with 100 vertices of 32 bytes reserved and 40 used, the position
    // moves by 1280, not 3200.
    block.vertexByteOffset = m_Vertices.writePosition;
    block.indexByteOffset = m_Indices.writePosition;
    const size_t vertexBytes = static_cast<size_t>(block.vertexCount) * block.stride;
    const size_t indexBytes = static_cast<size_t>(block.indexCount) * sizeof(uint16_t);
    // Ended in the reverse order of the reservation's writes: the buffer
    // mapped last is usually still bound where the device maps buffers.
    if (block.indexBuffer != nullptr)
    {
        m_Indices.writePosition += indexBytes;
        m_Device.EndBufferWrite(block.indexBuffer, indexBytes);
    }
    if (block.vertexBuffer != nullptr)
    {
        m_Vertices.writePosition += vertexBytes;
        m_Device.EndBufferWrite(block.vertexBuffer, vertexBytes);
    }
}

void GenericDynamicVBO::DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                                  uint32_t availableChannels, VertexDeclaration* declaration,
                                  const DrawBuffersRange* ranges, uint32_t rangeCount)
{
    const Block* block = FindBlock(handle);
    if (block == nullptr || !block->committed || block->vertexCount == 0 || block->vertexBuffer == nullptr ||
        (block->indexed && block->indexCount == 0))
        return;
    // The draw in progress owns the kept storage until the device is done with
    // it: a draw begun inside the device's call (a log observer drawing) finds
    // none and uses storage of its own instead of overwriting these ranges.
    std::vector<DrawBuffersRange> draws = std::move(m_DrawScratch);
    draws.clear();
    if (ranges == nullptr || rangeCount == 0)
        draws.push_back(DrawBuffersRange{block->topology, 0, static_cast<int32_t>(block->indexCount), 0, 0,
                                         static_cast<int32_t>(block->vertexCount), 0});
    else
        draws.assign(ranges, ranges + rangeCount);
    // The block's place in the shared buffers, in whole vertices.
    const int32_t firstBlockVertex = static_cast<int32_t>((block->vertexByteOffset + block->stride - 1) /
                                                          std::max<uint32_t>(block->stride, 1));
    int32_t verticesUsed = 0;
    for (DrawBuffersRange& range : draws)
    {
        range.topology = block->topology;
        if (block->indexed)
        {
            // Stored indices stay relative to the block, so baseVertex carries the block's place;
            // unindexed draws shift firstVertex instead.
            range.firstIndexByte += static_cast<int32_t>(block->indexByteOffset);
            range.baseVertex += firstBlockVertex;
        }
        else
            range.firstVertex += firstBlockVertex;
        // Counted from the start of the shared buffer: a block at vertex 5 with 4 vertices gives
        // 9.
        verticesUsed = std::max(verticesUsed, range.baseVertex + range.firstVertex + range.vertexCount);
    }
    VertexStreamSource streams[3] = {{block->vertexBuffer, static_cast<int32_t>(block->stride)}};
    const int streamCount =
        AddDefaultStreams(m_Device, streams, 1, static_cast<uint32_t>(std::max(verticesUsed, 0)),
                          channels.channelMask, availableChannels);
    m_Device.DrawBuffers(block->indexed ? block->indexBuffer : nullptr, streams, streamCount, draws.data(),
                         static_cast<int>(draws.size()), declaration, channels);
    m_DrawScratch = std::move(draws);
}

void GenericDynamicVBO::NewFrame(uint32_t frameIndex)
{
    if (m_OpenBlock != 0)
    {
        // A block left open is unmapped with nothing in it.
        Block& open = m_Blocks[m_OpenBlock - 1];
        // Commit is called directly below, so unfinished quads are not converted and no index
        // buffer is mapped for them.
        open.vertexCount = 0;
        open.indexCount = 0;
        m_QuadScratch.clear();
        Commit(open);
        m_OpenBlock = 0;
    }
    m_Frame = frameIndex + 1;
    m_Blocks.clear();
    for (Arena* arena : {&m_Vertices, &m_Indices})
    {
        // Sub-allocation starts over in the first buffer; one-buffer-per-block
        // mode steps to a buffer before each block, so it starts before the first.
        if (arena->current >= 0)
            arena->current = m_BufferMode == kBufferPerBlock ? -1 : 0;
        arena->writePosition = 0;
    }
}
