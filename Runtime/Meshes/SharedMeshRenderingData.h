#pragma once

#include "Runtime/Meshes/VertexChannels.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstdint>

class GfxBuffer;
class VertexFormat;

// A mesh's device side: its index buffer, one vertex buffer per stream and
// the vertex format of the uploaded layout. Queued draws hold references, so
// the buffers live until the last holder lets go.
class SharedMeshRenderingData : public ThreadSharedObject
{
public:
    struct Stream
    {
        GfxBuffer* buffer;
        uint32_t stride;
    };

    // Owned once, allocated under kMemVertexData.
    static SharedMeshRenderingData* Create();
    void Release() const { ThreadSharedObject::Release(kMemVertexData); }

    GfxBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    const Stream& GetStream(int stream) const { return m_Streams[stream]; }
    VertexFormat* GetVertexFormat() const { return m_VertexFormat; }
    void SetVertexFormat(VertexFormat* format) { m_VertexFormat = format; }

    GfxBuffer* GetOrCreateIndexBuffer();
    void DeleteIndexBuffer();
    GfxBuffer* GetOrCreateVertexBuffer(int stream);
    void SetStreamStride(int stream, uint32_t stride) { m_Streams[stream].stride = stride; }
    // Deletes the stream's buffer; its stride becomes 0.
    void DeleteVertexBuffer(int stream);
    // Every buffer and the format.
    void ReleaseBuffers();

protected:
    ~SharedMeshRenderingData() override { ReleaseBuffers(); }

private:
    SharedMeshRenderingData() = default;

    GfxBuffer* m_IndexBuffer = nullptr;
    Stream m_Streams[kMaxVertexStreams] = {};
    VertexFormat* m_VertexFormat = nullptr;
};
