#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// Mapped writes never wait for the GPU: the written range is invalidated
// (usage mode 1) or appended to (mode 2). The unmap publishes the mapped
// range: bytes of it left unwritten are undefined after an invalidating map
// and unchanged otherwise, so an explicit flush of the written part would
// only add a driver call (and drivers without the flush entry point would
// publish nothing).
constexpr GLbitfield kMapDynamic = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
constexpr GLbitfield kMapStream = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;

constexpr size_t kMaxBufferBytes = std::numeric_limits<uint32_t>::max();
} // namespace

uint32_t IndexBufferPoolUsage(int usageMode)
{
    if (usageMode == 0)
        return 4;
    return usageMode == 2 ? 6 : 5;
}

uint32_t VertexBufferPoolUsage(int usageMode)
{
    if (usageMode >= 0 && usageMode <= 3)
        return static_cast<uint32_t>(usageMode);
    return 1;
}

DrawBufferGLES::DrawBufferGLES(Kind kind) : GfxBuffer(kind), m_Usage(PoolUsageFor(0)) {}

DrawBufferGLES::~DrawBufferGLES()
{
    ReleaseBuffer();
}

uint32_t DrawBufferGLES::PoolUsageFor(int usageMode) const
{
    return GetKind() == kIndexBuffer ? IndexBufferPoolUsage(usageMode) : VertexBufferPoolUsage(usageMode);
}

void DrawBufferGLES::ReleaseBuffer()
{
    if (m_Buffer == nullptr)
        return;
    if (m_Mapped)
        m_Buffer->Unmap();
    m_Mapped = false;
    m_Writing = false;
    m_Buffer->Release();
    m_Buffer = nullptr;
}

void DrawBufferGLES::EnsureStorage(size_t bytes, bool keepContents, size_t writeBegin, size_t writeEnd)
{
    const uint32_t size = static_cast<uint32_t>(std::max<size_t>(bytes, 1));
    DataBufferPoolGLES& pool = DataBufferPoolGLES::Instance();
    if (m_Buffer != nullptr && m_Buffer->GetSize() >= size && !pool.IsInUseByGPU(*m_Buffer))
    {
        if (m_Usage == 3)
            m_Buffer->Allocate(size, nullptr);
        return;
    }
    DataBufferGLES* old = m_Buffer;
    m_Buffer = pool.Acquire(size, m_Usage, false);
    if (m_Usage == 3)
        m_Buffer->Allocate(size, nullptr);
    if (old == nullptr)
        return;
    // A partial write must not lose what the old buffer held; the copy is
    // queued behind the draws that read the old one, so nothing waits. The
    // range about to be mapped without synchronisation is left out: a copy
    // still queued into it could land after the new bytes.
    if (keepContents && old->IsAllocated() && pool.GetApi().GetCaps().gles.hasCopyBuffer)
    {
        const size_t kept = std::min<size_t>(old->GetSize(), size);
        if (writeBegin != 0)
            m_Buffer->CopyFrom(*old, 0, 0, static_cast<uint32_t>(std::min(writeBegin, kept)));
        if (writeEnd < kept)
            m_Buffer->CopyFrom(*old, static_cast<uint32_t>(writeEnd), static_cast<uint32_t>(writeEnd),
                               static_cast<uint32_t>(kept - writeEnd));
    }
    old->Release();
}

void DrawBufferGLES::Update(int usageMode, int accessMode, size_t byteSize, const void* data)
{
    if (byteSize > kMaxBufferBytes)
    {
        ReportLogMessage("Buffer update larger than 4 GB refused", 0, "", 0, kLogModeError);
        return;
    }
    if (m_Writing)
        EndWrite(0);
    m_AccessMode = accessMode;
    if (usageMode != m_UsageMode)
    {
        m_UsageMode = usageMode;
        m_Usage = PoolUsageFor(usageMode);
        ReleaseBuffer();
    }
    m_Size = byteSize;
    EnsureStorage(byteSize, false);
    if (data != nullptr && byteSize != 0)
        m_Buffer->Upload(0, static_cast<uint32_t>(byteSize), data);
}

DataBufferGLES* DrawBufferGLES::PrepareForGPUWrite()
{
    if (m_Size == 0)
        return nullptr;
    if (m_Writing)
        EndWrite(0);
    EnsureStorage(m_Size, false);
    m_Buffer->EnsureSize(static_cast<uint32_t>(m_Size));
    return m_Buffer;
}

void* DrawBufferGLES::BeginWrite(const GraphicsCaps& caps, size_t offset, size_t byteSize)
{
    if (m_Writing)
        EndWrite(0);
    if (offset > m_Size)
    {
        ReportLogMessage("Buffer write starts past the end of the buffer", 0, "", 0, kLogModeError);
        return nullptr;
    }
    if (byteSize == 0)
        byteSize = m_Size - offset;
    if (byteSize > kMaxBufferBytes - offset)
    {
        ReportLogMessage("Buffer write larger than 4 GB refused", 0, "", 0, kLogModeError);
        return nullptr;
    }
    const size_t end = offset + byteSize;
    m_Mapped = caps.gles.hasMapBufferRange;
    m_WriteOffset = offset;
    m_WriteSize = byteSize;
    if (!m_Mapped)
    {
        // The copy covers the range even when it runs past the stored size:
        // the write grows the buffer.
        m_Shadow.resize(std::max(m_Size, end));
        m_Writing = true;
        return m_Shadow.data() + offset;
    }

    // The GL buffer never holds less than the size the buffer reports.
    if (m_UsageMode == 1)
    {
        // The mapping invalidates the written range, so only bytes outside
        // it are worth carrying over into a fresh buffer.
        EnsureStorage(std::max(m_Size, end), offset != 0 || end < m_Size, offset, end);
    }
    else if (m_UsageMode == 2)
    {
        if (offset == 0 || m_Buffer == nullptr || m_Buffer->GetSize() < end)
            EnsureStorage(std::max(m_Size, end), true, offset, end);
    }
    else
    {
        m_Mapped = false;
        return nullptr;
    }
    void* mapped = m_Buffer->Map(static_cast<uint32_t>(offset), static_cast<uint32_t>(byteSize),
                                 m_UsageMode == 1 ? kMapDynamic : kMapStream);
    if (mapped == nullptr)
    {
        m_Mapped = false;
        ReportLogMessage("Buffer write could not map the buffer", 0, "", 0, kLogModeError);
        return nullptr;
    }
    m_Writing = true;
    return mapped;
}

void DrawBufferGLES::EndWrite(size_t bytesWritten)
{
    if (!m_Writing)
        return;
    m_Writing = false;
    // The size grows by what was written, never by the whole range asked
    // for: draws check their ranges against it.
    bytesWritten = std::min(bytesWritten, m_WriteSize);
    m_Size = std::max(m_Size, m_WriteOffset + bytesWritten);
    if (m_Mapped)
    {
        m_Buffer->Unmap();
        m_Mapped = false;
        return;
    }
    EnsureStorage(m_Size, true);
    if (bytesWritten != 0)
        m_Buffer->Upload(static_cast<uint32_t>(m_WriteOffset), static_cast<uint32_t>(bytesWritten),
                         m_Shadow.data() + m_WriteOffset);
    if (m_UsageMode == 0)
    {
        m_Shadow.clear();
        m_Shadow.shrink_to_fit();
    }
}
