/*
 * Collects dynamic geometry on the client and sends it to the worker as commands. Within a frame a
 * block is reserved, filled, committed and then drawn; NewFrame starts the numbering again. Each
 * public method first asks whether the client records, and otherwise forwards to the real device's
 * buffer. While recording, one block at a time can be open, because all blocks share m_Vertices
 * and m_Indices.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>

DynamicVBO* ThreadedDynamicVBO::Real() const
{
    GfxDevice* real = m_Client.GetRealDevice();
    return real != nullptr ? &real->GetDynamicVBO() : nullptr;
}

void ThreadedDynamicVBO::FreeArrays()
{
    // Swapping with an empty vector gives the memory back, which clear() would not. It also leaves
    // m_Indices empty, which CommitBlock relies on to recognize a block reserved without indices.
    std::vector<uint8_t>().swap(m_Vertices);
    std::vector<uint16_t>().swap(m_Indices);
}

bool ThreadedDynamicVBO::ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                                      GfxPrimitiveType topology, DynamicVBOChunkHandle& handle)
{
    if (!m_Client.RecordsCalls())
    {
        DynamicVBO* real = Real();
        return real != nullptr && real->ReserveBlock(stride, vertexCount, indexCount, topology, handle);
    }
    if (m_BlockOpen)
    {
        // The open block's arrays may still be written (by a geometry job):
        // a second block now would move them under the writer.
        ReportLogMessage("Dynamic geometry block requested while another one is still open.", 0, "", __LINE__,
                         kLogModeError);
        // The refused caller gets no pointers, so it cannot write into the open block, which stays
        // open and can still be committed.
        handle.vertexData = nullptr;
        handle.indexData = nullptr;
        return false;
    }
    m_BlockOpen = true;
    m_Stride = stride;
    handle = DynamicVBOChunkHandle();
    handle.stride = stride;
    handle.topology = topology;
    // Incremented before use, so the first block gets 1 and IsBlockValid can treat 0 as no block.
    handle.id = ++m_BlockCount;
    handle.frameStamp = m_Frame;
    bool reserved = true;
    if (vertexCount != 0)
    {
        m_Vertices.resize(size_t(stride) * vertexCount);
        handle.vertexData = m_Vertices.data();
        reserved = handle.vertexData != nullptr;
    }
    if (indexCount != 0)
    {
        m_Indices.resize(indexCount);
        handle.indexData = m_Indices.data();
        reserved = reserved && handle.indexData != nullptr;
    }
    return reserved;
}

// Counts are cut to what was reserved: 3200 bytes at stride 32 hold 100 vertices, so a commit of
// 120 sends 100.
void ThreadedDynamicVBO::CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_Client.RecordsCalls())
    {
        if (DynamicVBO* real = Real())
            real->CommitBlock(handle, vertexCount, indexCount);
        return;
    }
    // Closed before the early return below, so that a block with nothing to send does not stop the
    // next reservation.
    m_BlockOpen = false;
    // Never more than was reserved: the bytes go out of the arrays.
    vertexCount = m_Stride != 0 ? std::min<uint32_t>(vertexCount, uint32_t(m_Vertices.size() / m_Stride)) : 0;
    indexCount = std::min<uint32_t>(indexCount, uint32_t(m_Indices.size()));
    // Remembered for DrawBlock, which uses this count when it gets no ranges. After a commit of
    // zero vertices such a draw is skipped.
    m_PendingVertices = vertexCount;
    m_PendingIndices = indexCount;
    handle.vertexCount = vertexCount;
    handle.indexCount = indexCount;
    // An indexed block without indices would draw nothing sensible.
    if (vertexCount == 0 || (indexCount == 0 && !m_Indices.empty()))
        return FreeArrays();
    GfxCommandOut out(m_Client.GetCommandWriter(), kGfxCmdDynamicVBOCommitBlock);
    // The handle is written after its counts were set, so the worker receives the reduced ones.
    // The group's index count also tells the reader whether a second data block follows.
    out.Group().Put(m_Stride).Put(vertexCount).Put(indexCount).Put(int32_t(handle.topology)).Put(handle);
    out.Data(m_Vertices.data(), size_t(vertexCount) * m_Stride, false);
    if (indexCount != 0)
        out.Data(m_Indices.data(), size_t(indexCount) * sizeof(uint16_t), false);
    out.Finish();
    // The arrays are released only once the command is finished, as it is built from them.
    FreeArrays();
}

void ThreadedDynamicVBO::DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                                   uint32_t availableChannels, VertexDeclaration* declaration,
                                   const DrawBuffersRange* ranges, uint32_t rangeCount)
{
    if (!m_Client.RecordsCalls())
    {
        if (DynamicVBO* real = Real())
            real->DrawBlock(handle, channels, availableChannels, RealDeclaration(declaration), ranges,
                            rangeCount);
        return;
    }
    // A null pointer with a non-zero count must not reach the loop that reads the ranges.
    if (ranges == nullptr)
        rangeCount = 0;
    // Without ranges the worker's buffer draws the whole block as one.
    const uint32_t vertexCount = rangeCount != 0 ? uint32_t(ranges[0].vertexCount) : m_PendingVertices;
    if (vertexCount == 0)
        return;
    GfxCommandOut out(m_Client.GetCommandWriter(), kGfxCmdDynamicVBODrawBlock);
    // The client's own declaration is recorded, unlike in the direct call above: its real one may
    // not have been made yet. The range count goes ahead of the records it describes.
    out.Group().Put(channels).Put(availableChannels).PutRef(declaration).Put(handle).Put(rangeCount);
    GfxGroupWriter rangeGroup = out.Records(rangeCount);
    for (uint32_t i = 0; i < rangeCount; ++i)
        rangeGroup.Put(ranges[i]);
    out.Finish();
}

void ThreadedDynamicVBO::NewFrame(uint32_t frameIndex)
{
    // Frame index 0 gives stamp 1, distinct from the 0 that m_Frame holds before the first call.
    m_Frame = frameIndex + 1;
    m_BlockCount = 0;
    // A block left open belongs to the frame that ended: it is dropped.
    if (m_BlockOpen)
    {
        m_BlockOpen = false;
        FreeArrays();
    }
    if (!m_Client.RecordsCalls())
    {
        if (DynamicVBO* real = Real())
            real->NewFrame(frameIndex);
        return;
    }
    GfxCommandOut out(m_Client.GetCommandWriter(), kGfxCmdResetDynamicVBs);
    out.Group().Put(frameIndex);
    out.Finish();
}

bool ThreadedDynamicVBO::IsBlockValid(const DynamicVBOChunkHandle& handle) const
{
    if (!m_Client.RecordsCalls())
    {
        const DynamicVBO* real = Real();
        return real != nullptr && real->IsBlockValid(handle);
    }
    // The stamp is needed because ids repeat each frame. With two blocks reserved in this frame,
    // id 2 is valid and id 3 is not; after the next NewFrame the changed stamp rejects both.
    return handle.id != 0 && handle.id <= m_BlockCount && handle.frameStamp == m_Frame;
}
