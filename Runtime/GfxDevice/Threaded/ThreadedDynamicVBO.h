#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceClient;

// The client's per-frame geometry buffer. While the client records, a block
// is filled in memory of its own and its bytes travel with the commit
// command; the worker reserves the real block, copies them in and commits it.
// Otherwise every call goes to the real device's buffer.
class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology,
                      DynamicVBOChunkHandle& handle) override;
    void CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) override;
    void DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                   uint32_t availableChannels, VertexDeclaration* declaration, const DrawBuffersRange* ranges,
                   uint32_t rangeCount) override;
    void NewFrame(uint32_t frameIndex) override;
    bool IsBlockValid(const DynamicVBOChunkHandle& handle) const override;

private:
    // The real device's buffer, null without a real device.
    DynamicVBO* Real() const;
    void FreeArrays();

    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_Stride = 0;
    uint32_t m_PendingVertices = 0;
    uint32_t m_PendingIndices = 0;
    // Reserved and not committed yet.
    bool m_BlockOpen = false;
    // Blocks are numbered from 1 within a frame; the worker finds its real
    // block by that number.
    uint32_t m_Frame = 0;
    uint32_t m_BlockCount = 0;
};
