/*
 * Keeps one pool buffer per id and binds it to a uniform binding point on each successful update.
 * Uploads copy a range of the caller's data to the start of the buffer; when the pool reports that
 * buffer as in use by the GPU, it is released and another takes over the id. MarkUsed after the
 * bind is what lets a later update detect that use.
 */
#include "Runtime/GfxDevice/GLES/ComputeConstantBuffersGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/Logging/LogAssert.h"

ComputeConstantBuffersGLES::~ComputeConstantBuffersGLES()
{
    for (auto& [id, buffer] : m_Buffers)
        buffer->Release();
}

void ComputeConstantBuffersGLES::Create(int id, uint32_t size)
{
    Destroy(id);
    if (size == 0)
        return;
    DataBufferGLES* buffer = m_Pool.Acquire(size, kDataBufferUsageConstants, false);
    buffer->EnsureSize(size);
    m_Buffers.emplace(id, buffer);
}

void ComputeConstantBuffersGLES::Destroy(int id)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return;
    found->second->Release();
    m_Buffers.erase(found);
}

bool ComputeConstantBuffersGLES::Update(int id, bool upload, const void* data, size_t dataSize, uint32_t size,
                                        uint32_t offset, int bindPoint)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return false;
    DataBufferGLES*& buffer = found->second;
    if (upload)
    {
        // The sum is widened to 64 bits so that a large offset cannot wrap past the check. With
        // 256 bytes of data and size 64, offset 192 passes and offset 208 is refused.
        if (data == nullptr || uint64_t(offset) + size > dataSize || size > buffer->GetSize())
        {
            ReportLogMessage("Compute constant buffer update outside its data or its buffer", 0, "", 0,
                             kLogModeError);
            return false;
        }
        if (m_Pool.IsInUseByGPU(*buffer))
        {
            // Read before Release, after which the buffer belongs to the pool. Asking for the
            // whole capacity, not just `size`, leaves room for larger updates later.
            const uint32_t capacity = buffer->GetSize();
            buffer->Release();
            buffer = m_Pool.Acquire(capacity, kDataBufferUsageConstants, false);
            buffer->EnsureSize(capacity);
        }
        buffer->Upload(0, size, static_cast<const uint8_t*>(data) + offset);
    }
    m_Pool.GetApi().BindBufferBase(GLApi::kIndexedUniform, bindPoint, buffer->GetBuffer());
    buffer->MarkUsed();
    return true;
}
