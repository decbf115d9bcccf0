/*
 * Creates a mesh's device buffers on first request and deletes them through the graphics device. A
 * null pointer means that no buffer exists, so deleting again does nothing, and the destructor's
 * ReleaseBuffers does not ask for the device once everything has been released.
 */
#include "Runtime/Meshes/SharedMeshRenderingData.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <new>

SharedMeshRenderingData* SharedMeshRenderingData::Create()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemVertexData, sizeof(SharedMeshRenderingData),
                                        alignof(SharedMeshRenderingData));
    return new (memory) SharedMeshRenderingData();
}

GfxBuffer* SharedMeshRenderingData::GetOrCreateIndexBuffer()
{
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = GetGfxDevice().CreateIndexBuffer();
    return m_IndexBuffer;
}

void SharedMeshRenderingData::DeleteIndexBuffer()
{
    // Buffers exist only while a device does: it made them.
    if (m_IndexBuffer != nullptr)
        GetGfxDevice().DeleteBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
}

GfxBuffer* SharedMeshRenderingData::GetOrCreateVertexBuffer(int stream)
{
    // The stream must lie between 0 and kMaxVertexStreams - 1.
    if (m_Streams[stream].buffer == nullptr)
        m_Streams[stream].buffer = GetGfxDevice().CreateVertexBuffer();
    return m_Streams[stream].buffer;
}

void SharedMeshRenderingData::DeleteVertexBuffer(int stream)
{
    if (m_Streams[stream].buffer != nullptr)
        GetGfxDevice().DeleteBuffer(m_Streams[stream].buffer);
    // Resets the stride along with the pointer, even when there was no buffer.
    m_Streams[stream] = Stream{};
}

void SharedMeshRenderingData::ReleaseBuffers()
{
    DeleteIndexBuffer();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        DeleteVertexBuffer(stream);
    // Only forgotten, not deleted: the format was handed in through SetVertexFormat, not created
    // here.
    m_VertexFormat = nullptr;
}
