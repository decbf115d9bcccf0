/*
 * Copies vertex and index blocks from the command stream into the real device's dynamic buffer and
 * draws them later. The client names a block by its own handle; m_DynamicBlocks maps that handle's
 * id to the real one, set by a commit and looked up by a draw. A reset empties the map and starts
 * a new frame in the buffer, so blocks have to be committed again before they can be drawn.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"

#include <cstring>

void GfxDeviceWorker::CommitDynamicBlock(GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    GfxGroupReader group = command.Group();
    const uint32_t stride = group.Take<uint32_t>();
    const uint32_t vertexCount = group.Take<uint32_t>();
    const uint32_t indexCount = group.Take<uint32_t>();
    const auto topology = GfxPrimitiveType(group.Take<int32_t>());
    const DynamicVBOChunkHandle clientHandle = group.Take<DynamicVBOChunkHandle>();

    DynamicVBO& buffer = device.GetDynamicVBO();
    DynamicVBOChunkHandle real;
    // A lost device still takes the bytes off the stream, to stay in step.
    const bool reserved =
        device.IsValidState() && buffer.ReserveBlock(stride, vertexCount, indexCount, topology, real);
    // Widened before multiplying, so a large block does not overflow 32 bits. 100 vertices with a
    // stride of 24 take 2400 bytes.
    const size_t vertexBytes = size_t(vertexCount) * stride;
    const void* vertices = command.Data(vertexBytes, false);
    if (reserved && real.vertexData != nullptr && vertices != nullptr)
        memcpy(real.vertexData, vertices, vertexBytes);
    // Index bytes are in the stream only when there are indices. They are 16 bits wide, so 6
    // indices take 12 bytes.
    if (indexCount != 0)
    {
        const void* indices = command.Data(size_t(indexCount) * sizeof(uint16_t), false);
        if (reserved && real.indexData != nullptr && indices != nullptr)
            memcpy(real.indexData, indices, size_t(indexCount) * sizeof(uint16_t));
    }
    if (!reserved)
    {
        // Drops what an earlier commit stored under this id, so a later draw finds nothing instead
        // of drawing the old block.
        m_DynamicBlocks.erase(clientHandle.id);
        return;
    }
    buffer.CommitBlock(real, vertexCount, indexCount);
    m_DynamicBlocks[clientHandle.id] = real;
}

void GfxDeviceWorker::DrawDynamicBlock(GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    GfxGroupReader group = command.Group();
    const BindingSlotSet channels = group.Take<BindingSlotSet>();
    const uint32_t availableChannels = group.Take<uint32_t>();
    VertexDeclaration* declaration = RealDeclaration(group.TakeRef<VertexDeclaration>());
    const DynamicVBOChunkHandle clientHandle = group.Take<DynamicVBOChunkHandle>();
    const uint32_t rangeCount = group.Take<uint32_t>();
    std::vector<DrawBuffersRange> ranges(rangeCount);
    GfxGroupReader rangeGroup = command.Records(rangeCount);
    for (DrawBuffersRange& range : ranges)
        range = rangeGroup.Take<DrawBuffersRange>();
    // Looked up only after the ranges have been read: a draw that is skipped must still take its
    // whole command off the stream.
    const auto block = m_DynamicBlocks.find(clientHandle.id);
    if (block == m_DynamicBlocks.end() || !device.IsValidState())
        return;
    device.GetDynamicVBO().DrawBlock(block->second, channels, availableChannels, declaration,
                                     rangeCount != 0 ? ranges.data() : nullptr, rangeCount);
}

bool GfxDeviceWorker::DispatchDynamicVBOCommand(uint32_t id, GfxCommandIn& command)
{
    switch (id)
    {
    case kGfxCmdDynamicVBOCommitBlock:
        CommitDynamicBlock(command);
        return true;
    case kGfxCmdDynamicVBODrawBlock:
        DrawDynamicBlock(command);
        return true;
    case kGfxCmdResetDynamicVBs:
        m_DynamicBlocks.clear();
        // The map is cleared along with this call, so no draw can use a handle from before it.
        m_RealDevice->GetDynamicVBO().NewFrame(command.Group().Take<uint32_t>());
        return true;
    default:
        return false;
    }
}
