#include "Runtime/GfxDevice/GLES/ComputeBuffersGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>
#include <limits>

namespace
{
// Pool usage of buffers that shaders read and write.
constexpr uint32_t kComputeBufferUsage = 9;
constexpr GLbitfield kMapRead = 0x1;
} // namespace

ComputeBuffersGLES::~ComputeBuffersGLES()
{
    for (auto& [id, buffer] : m_Buffers)
        buffer.storage->Release();
}

void ComputeBuffersGLES::ReplaceStorage(Buffer& buffer, uint32_t size)
{
    if (buffer.storage != nullptr)
        buffer.storage->Release();
    buffer.storage = DataBufferPoolGLES::Instance().Acquire(size, kComputeBufferUsage, false);
    buffer.storage->EnsureSize(size);
}

void ComputeBuffersGLES::Create(int id, int count, int stride)
{
    Destroy(id);
    const uint64_t bytes =
        static_cast<uint64_t>(count > 0 ? count : 0) * static_cast<uint64_t>(stride > 0 ? stride : 0);
    if (bytes == 0 || bytes > std::numeric_limits<uint32_t>::max())
    {
        ReportLogMessage("Compute buffer of no size or over 4 GB refused", 0, "", 0, kLogModeError);
        return;
    }
    Buffer buffer{nullptr, 0};
    ReplaceStorage(buffer, static_cast<uint32_t>(bytes));
    buffer.storage->ClearToZero();
    m_Buffers.emplace(id, buffer);
}

void ComputeBuffersGLES::Destroy(int id)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return;
    found->second.storage->Release();
    m_Buffers.erase(found);
}

void ComputeBuffersGLES::SetData(int id, const void* data, size_t size)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end() || size == 0 || size > std::numeric_limits<uint32_t>::max())
        return;
    Buffer& buffer = found->second;
    const uint32_t bytes = static_cast<uint32_t>(size);
    // A buffer the GPU still reads is not waited for: the new data goes to another.
    if (DataBufferPoolGLES::Instance().IsInUseByGPU(*buffer.storage) || buffer.storage->GetSize() < bytes)
        ReplaceStorage(buffer, bytes);
    else
        m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, buffer.lastWrite);
    buffer.storage->Upload(0, bytes, data);
}

bool ComputeBuffersGLES::GetData(int id, void* out, size_t size)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return false;
    Buffer& buffer = found->second;
    if (size > buffer.storage->GetSize())
    {
        ReportLogMessage("GetComputeBufferData: more bytes asked for than the buffer holds", 0, "", 0,
                         kLogModeError);
        return false;
    }
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, buffer.lastWrite);
    const void* mapped = buffer.storage->Map(0, static_cast<uint32_t>(size), kMapRead);
    if (mapped == nullptr)
    {
        ReportLogMessage("GetComputeBufferData: the buffer could not be mapped", 0, "", 0, kLogModeError);
        return false;
    }
    std::memcpy(out, mapped, size);
    buffer.storage->Unmap();
    return true;
}

bool ComputeBuffersGLES::BindStorage(int id, int binding, bool writes)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return false;
    Buffer& buffer = found->second;
    if (!m_Api.BindBufferBase(GLApi::kIndexedShaderStorage, binding, buffer.storage->GetBuffer()))
        return false;
    m_Barriers.Defer(MemoryBarriersGLES::kShaderStorage, buffer.lastWrite);
    buffer.storage->MarkUsed();
    if (writes)
        buffer.lastWrite = m_Barriers.NextWrite();
    return true;
}
