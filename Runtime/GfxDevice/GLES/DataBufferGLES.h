#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class GLApi;
class DataBufferPoolGLES;

// Usages: 0-2 vertex data (static, dynamic, stream), 4-6 index data, 3 and
// 7-10 other buffers (8: uniform blocks of constant buffers).
constexpr uint32_t kDataBufferUsageCount = 11;
constexpr uint32_t kDataBufferUsageConstants = 8;

// One GL buffer of the device; the pool recycles it once the GPU is done.
class DataBufferGLES
{
public:
    // With `clear` the storage is specified at once and zeroed.
    DataBufferGLES(DataBufferPoolGLES& pool, uint32_t size, uint32_t usage, bool clear);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    // Hands the buffer back to the pool; the caller no longer owns it.
    void Release();
    void Allocate(uint32_t size, const void* data);
    void EnsureSize(uint32_t size);
    void Upload(uint32_t offset, uint32_t size, const void* data);
    void* Map(uint32_t offset, uint32_t length, GLbitfield access);
    void Unmap();
    void CopyFrom(DataBufferGLES& source, uint32_t sourceOffset, uint32_t destinationOffset, uint32_t size);
    // Every buffer a draw or dispatch reads is marked.
    void MarkUsed();
    void ClearToZero();

    GLuint GetBuffer() const { return m_Buffer; }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetUsage() const { return m_Usage; }
    uint32_t GetUseFrame() const { return m_UseFrame; }
    uint32_t GetWriteFrame() const { return m_WriteFrame; }
    bool IsAllocated() const { return m_Allocated; }

private:
    // The buffer target index uploads bind to.
    int UpdateTarget() const;

    DataBufferPoolGLES& m_Pool;
    GLuint m_Buffer = 0;
    uint32_t m_Size = 0;
    uint32_t m_Usage = 0;
    GLenum m_GLUsage = GL_DYNAMIC_DRAW;
    bool m_Allocated = false;
    bool m_MappedReadOnly = false;
    uint32_t m_AllocFrame = 0;
    uint32_t m_WriteFrame = 0;
    uint32_t m_UseFrame = 0;
};

// Recycles the device's buffers: a released buffer is reused for a later
// request of similar size and the same usage once the GPU finished the
// frames that read it (GL fences, or a fixed lag without them); idle ones are
// deleted after a number of frames that shrinks with their size.
class DataBufferPoolGLES
{
public:
    explicit DataBufferPoolGLES(GLApi& api);
    // Deletes every pooled and in-flight buffer.
    ~DataBufferPoolGLES();
    DataBufferPoolGLES(const DataBufferPoolGLES&) = delete;
    DataBufferPoolGLES& operator=(const DataBufferPoolGLES&) = delete;

    // The process's pool over CurrentGLApi, made on first use.
    static DataBufferPoolGLES& Instance();
    static void DestroyInstance();

    // The smallest free buffer of the usage that holds `size` bytes and is
    // below 1.5 times that, or a new buffer.
    DataBufferGLES* Acquire(uint32_t size, uint32_t usage, bool clear);
    void Release(DataBufferGLES* buffer);
    // Once per frame, after the frame's commands were submitted.
    void AdvanceFrame();

    bool IsInUseByGPU(const DataBufferGLES& buffer) const;
    bool IsUseComplete(const DataBufferGLES& buffer) const;
    uint32_t GetCurrentFrame() const { return m_CurrentFrame; }
    uint32_t GetCompletedFrame() const { return m_CompletedFrame; }
    size_t GetFreeCount() const;
    size_t GetInFlightCount() const { return m_InFlight.size(); }
    GLApi& GetApi() const { return m_Api; }

private:
    bool HasFences() const;
    void PurgeIdle();
    void AddFree(DataBufferGLES* buffer);

    GLApi& m_Api;
    uint32_t m_CurrentFrame = 4;
    uint32_t m_CompletedFrame = 0;
    // Per usage, the free buffers by size, equal sizes in the order they came
    // back. A sorted array rather than a tree: a buffer going in and out every
    // frame then costs no heap node.
    using FreeEntry = std::pair<uint32_t, DataBufferGLES*>;
    std::vector<FreeEntry> m_Free[kDataBufferUsageCount];
    std::vector<DataBufferGLES*> m_InFlight;
    // Oldest first. A few at a time: signalled ones leave from the front of
    // storage that is kept, where a deque would take a new block from the
    // heap every few dozen frames.
    std::vector<std::pair<GLsync, uint32_t>> m_Fences;
};
