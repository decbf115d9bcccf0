#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class DataBufferGLES;
class GLApi;

// The device's compute buffers by id: pooled GL buffers with the operation
// count of their last GPU write, so reads ask for barriers only after writes.
class ComputeBuffersGLES
{
public:
    ComputeBuffersGLES(GLApi& api, MemoryBarriersGLES& barriers) : m_Api(api), m_Barriers(barriers) {}
    ~ComputeBuffersGLES();
    ComputeBuffersGLES(const ComputeBuffersGLES&) = delete;
    ComputeBuffersGLES& operator=(const ComputeBuffersGLES&) = delete;

    // An id already in use is replaced.
    void Create(int id, int count, int stride);
    void Destroy(int id);
    void SetData(int id, const void* data, size_t size);
    bool GetData(int id, void* out, size_t size);
    // Bound at its storage binding; a written buffer's last write is the
    // next operation. False for an unknown id.
    bool BindStorage(int id, int binding, bool writes);
    bool Contains(int id) const { return m_Buffers.count(id) != 0; }

private:
    struct Buffer
    {
        DataBufferGLES* storage;
        uint64_t lastWrite;
    };
    void ReplaceStorage(Buffer& buffer, uint32_t size);

    GLApi& m_Api;
    MemoryBarriersGLES& m_Barriers;
    std::unordered_map<int, Buffer> m_Buffers;
};
