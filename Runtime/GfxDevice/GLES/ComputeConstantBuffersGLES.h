#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class DataBufferGLES;
class DataBufferPoolGLES;

// The uniform buffers compute programs read, by compute buffer id. A buffer
// the GPU may still read is not waited for: new contents go to another.
class ComputeConstantBuffersGLES
{
public:
    explicit ComputeConstantBuffersGLES(DataBufferPoolGLES& pool) : m_Pool(pool) {}
    ~ComputeConstantBuffersGLES();
    ComputeConstantBuffersGLES(const ComputeConstantBuffersGLES&) = delete;
    ComputeConstantBuffersGLES& operator=(const ComputeConstantBuffersGLES&) = delete;

    void Create(int id, uint32_t size);
    void Destroy(int id);
    // False, nothing uploaded or bound, for an unknown id or a range outside
    // the data or the buffer.
    bool Update(int id, bool upload, const void* data, size_t dataSize, uint32_t size, uint32_t offset,
                int bindPoint);

private:
    DataBufferPoolGLES& m_Pool;
    std::unordered_map<int, DataBufferGLES*> m_Buffers;
};
