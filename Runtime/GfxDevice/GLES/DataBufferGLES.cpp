/*
 * Hands out GL buffers by size and usage, recycles them, and tells by frame number whether the GPU
 * may still read them. A DataBufferGLES usually gets its GL storage on first need and records when
 * it was allocated, written and used. Release returns it to the pool, which keeps it in flight
 * until its last marked use completes and then offers it through Acquire. AdvanceFrame ends a
 * frame and moves completion forward. Users have to call MarkUsed, or the pool takes the buffer
 * for idle.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"

#include <algorithm>

namespace
{
DataBufferPoolGLES* g_Pool = nullptr;

bool ValidUsage(uint32_t usage)
{
    return usage < kDataBufferUsageCount;
}
} // namespace

DataBufferGLES::DataBufferGLES(DataBufferPoolGLES& pool, uint32_t size, uint32_t usage, bool clear)
    : m_Pool(pool), m_Size(size), m_Usage(usage)
{
    if (!ValidUsage(usage))
        PrintConsole("ERROR: Invalid DataBufferGLES usage: %d", static_cast<int>(usage));
    const GLenum translated = TranslateBufferUsage(static_cast<int>(usage));
    // An unknown usage still yields a working buffer, with a general-purpose hint; the pool
    // deletes it on release instead of keeping it.
    m_GLUsage = translated == kGLInvalidEnum ? GL_DYNAMIC_DRAW : translated;
    if (clear)
    {
        // Storage has to exist before it can be cleared. Without `clear`, no GL buffer is made
        // until the first allocation, upload, map or copy.
        Allocate(size, nullptr);
        ClearToZero();
    }
}

DataBufferGLES::~DataBufferGLES()
{
    m_Pool.GetApi().DeleteBuffer(m_Buffer);
}

int DataBufferGLES::UpdateTarget() const
{
    const GraphicsCaps& caps = m_Pool.GetApi().GetCaps();
    if (!ValidUsage(m_Usage))
        return -1;
    const bool copyBuffers = caps.gles.hasCopyBuffer;
    // The copy-write target plays no part in drawing, so binding there leaves the vertex and index
    // bindings alone. The cases below choose by usage when it is not preferred.
    if (copyBuffers && caps.gles.bufferUpdateTargetKind == 2 && !caps.gles.maliBufferTargetQuirk)
        return kGLBufferCopyWrite;
    if (m_Usage <= 2)
        return kGLBufferArray;
    if (m_Usage >= 4 && m_Usage <= 6)
        return kGLBufferElementArray;
    return copyBuffers ? kGLBufferCopyWrite : kGLBufferArray;
}

void DataBufferGLES::Release()
{
    m_Pool.Release(this);
}

// Makes the GL buffer on the first call and respecifies its storage later under the same name.
// Either way the old contents are gone, and m_Size becomes exactly `size`.
void DataBufferGLES::Allocate(uint32_t size, const void* data)
{
    GLApi& api = m_Pool.GetApi();
    const int target = UpdateTarget();
    if (m_Buffer == 0)
        m_Buffer = api.CreateBuffer(target, size, data, m_GLUsage);
    else
        api.BufferData(m_Buffer, target, size, data, m_GLUsage);
    m_Size = size;
    m_AllocFrame = m_Pool.GetCurrentFrame();
    m_Allocated = true;
}

void DataBufferGLES::EnsureSize(uint32_t size)
{
    // Grows but never shrinks, and growing discards the contents: a buffer of 1024 bytes asked for
    // 512 is left alone, asked for 2048 it is allocated anew.
    if (!m_Allocated || m_Size < size)
        Allocate(size, nullptr);
}

void DataBufferGLES::Upload(uint32_t offset, uint32_t size, const void* data)
{
    if (!m_Allocated)
    {
        // A first upload that covers the whole buffer hands its data to the allocation, saving a
        // second GL call. A partial one allocates all m_Size bytes first, so that the range
        // written below exists.
        if (offset == 0 && size == m_Size)
        {
            Allocate(size, data);
            m_WriteFrame = m_Pool.GetCurrentFrame();
            return;
        }
        Allocate(m_Size, nullptr);
    }
    // Null data leaves the contents as they are, but the write frame still moves.
    if (data != nullptr)
        m_Pool.GetApi().BufferSubData(m_Buffer, UpdateTarget(), offset, size, data);
    m_WriteFrame = m_Pool.GetCurrentFrame();
}

void* DataBufferGLES::Map(uint32_t offset, uint32_t length, GLbitfield access)
{
    EnsureSize(m_Size);
    // Remembered for Unmap, which moves the write frame unless the mapping was for reading only.
    // Read and write together count as a write.
    m_MappedReadOnly = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return m_Pool.GetApi().MapBufferRange(m_Buffer, UpdateTarget(), offset, length, access);
}

void DataBufferGLES::Unmap()
{
    m_Pool.GetApi().UnmapBuffer(m_Buffer, UpdateTarget());
    if (!m_MappedReadOnly)
        m_WriteFrame = m_Pool.GetCurrentFrame();
}

void DataBufferGLES::CopyFrom(DataBufferGLES& source, uint32_t sourceOffset, uint32_t destinationOffset,
                              uint32_t size)
{
    // Only the destination gets storage here; the source has to have its own already.
    EnsureSize(m_Size);
    m_Pool.GetApi().CopyBufferSubData(m_Buffer, source.m_Buffer, sourceOffset, destinationOffset, size);
    m_WriteFrame = m_Pool.GetCurrentFrame();
}

void DataBufferGLES::MarkUsed()
{
    m_UseFrame = m_Pool.GetCurrentFrame();
}

void DataBufferGLES::ClearToZero()
{
    GLApi& api = m_Pool.GetApi();
    const int target = UpdateTarget();
    if (api.GetCaps().gles.hasClearBufferData && api.gl.ClearBufferData != nullptr)
    {
        // glClearBufferData works on a bound target, not on a buffer name. The single zero word is
        // repeated over the whole store.
        api.BindBuffer(target, m_Buffer);
        const uint32_t zero = 0;
        api.gl.ClearBufferData(api.GetTables().BufferTarget(target), GL_R32UI, GL_RED, GL_UNSIGNED_INT,
                               &zero);
        return;
    }
    // Mapped with invalidation and filled with zero words where mapping exists;
    // else a zero-filled upload.
    if (void* mapped =
            api.MapBufferRange(m_Buffer, target, 0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT))
    {
        std::fill_n(static_cast<uint8_t*>(mapped), m_Size, uint8_t(0));
        api.UnmapBuffer(m_Buffer, target);
        return;
    }
    const std::vector<uint8_t> zeros(m_Size, 0);
    api.BufferSubData(m_Buffer, target, 0, m_Size, zeros.data());
}

DataBufferPoolGLES::DataBufferPoolGLES(GLApi& api) : m_Api(api) {}

// Deletes only what has come back to the pool. A buffer still held by an owner refers to this pool
// in Release and in its destructor, so owners have to let go first. Fences exist only if HasFences
// was true, so DeleteSync can be called for them.
DataBufferPoolGLES::~DataBufferPoolGLES()
{
    for (auto& list : m_Free)
        for (auto& [size, buffer] : list)
            delete buffer;
    for (DataBufferGLES* buffer : m_InFlight)
        delete buffer;
    for (auto& [sync, frame] : m_Fences)
        m_Api.gl.DeleteSync(sync);
}

DataBufferPoolGLES& DataBufferPoolGLES::Instance()
{
    // Built on first use from CurrentGLApi, which has to be set by then. After DestroyInstance the
    // next call builds a new pool.
    if (g_Pool == nullptr)
        g_Pool = new DataBufferPoolGLES(*CurrentGLApi);
    return *g_Pool;
}

void DataBufferPoolGLES::DestroyInstance()
{
    delete g_Pool;
    g_Pool = nullptr;
}

bool DataBufferPoolGLES::HasFences() const
{
    return m_Api.gl.FenceSync != nullptr && m_Api.gl.ClientWaitSync != nullptr &&
           m_Api.gl.DeleteSync != nullptr;
}

bool DataBufferPoolGLES::IsInUseByGPU(const DataBufferGLES& buffer) const
{
    // In use means marked in a frame that has begun but is not known to be complete. With current
    // frame 10 and completed frame 7, a buffer marked in 9 is in use and one marked in 7 is not.
    // IsUseComplete is the exact opposite.
    return m_CurrentFrame >= buffer.GetUseFrame() && m_CompletedFrame < buffer.GetUseFrame();
}

bool DataBufferPoolGLES::IsUseComplete(const DataBufferGLES& buffer) const
{
    return m_CompletedFrame >= buffer.GetUseFrame() || buffer.GetUseFrame() > m_CurrentFrame;
}

DataBufferGLES* DataBufferPoolGLES::Acquire(uint32_t size, uint32_t usage, bool clear)
{
    if (ValidUsage(usage))
    {
        auto& list = m_Free[usage];
        auto found =
            std::lower_bound(list.begin(), list.end(), size,
                             [](const FreeEntry& entry, uint32_t wanted) { return entry.first < wanted; });
        // The search gives the smallest free buffer that fits, and it is taken only below one and
        // a half times the request: for 1000 bytes, 1000 to 1499 will do and 1500 will not. So the
        // result may be larger than asked for. The product is 64-bit because a large size times 3
        // overflows 32 bits.
        if (found != list.end() && found->first < static_cast<uint64_t>(size) * 3 / 2)
        {
            DataBufferGLES* buffer = found->second;
            list.erase(found);
            if (clear)
                buffer->ClearToZero();
            return buffer;
        }
    }
    return new DataBufferGLES(*this, size, usage, clear);
}

void DataBufferPoolGLES::Release(DataBufferGLES* buffer)
{
    if (buffer == nullptr)
        return;
    // A buffer of an invalid usage has no free list to go to.
    if (!ValidUsage(buffer->GetUsage()))
    {
        delete buffer;
        return;
    }
    // A buffer whose last use is complete can be reused at once; any other waits in m_InFlight for
    // AdvanceFrame to move it. In both cases the caller's pointer is no longer its own to use.
    if (IsUseComplete(*buffer))
        AddFree(buffer);
    else
        m_InFlight.push_back(buffer);
}

void DataBufferPoolGLES::AdvanceFrame()
{
    if (HasFences())
    {
        size_t signalled = 0;
        // A timeout of 0 makes this a poll that does not stall the CPU. Fences are in frame order,
        // so the loop stops at the first one not yet signalled.
        while (signalled < m_Fences.size() &&
               m_Api.gl.ClientWaitSync(m_Fences[signalled].first, 0, 0) == GL_ALREADY_SIGNALED)
        {
            m_CompletedFrame = m_Fences[signalled].second;
            m_Api.gl.DeleteSync(m_Fences[signalled].first);
            ++signalled;
        }
        m_Fences.erase(m_Fences.begin(), m_Fences.begin() + static_cast<std::ptrdiff_t>(signalled));
        // The fence goes in before the frame number advances, so it carries the number of the
        // frame whose commands precede it.
        m_Fences.emplace_back(m_Api.gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_CurrentFrame);
    }
    else
        ++m_CompletedFrame;
    ++m_CurrentFrame;

    // Compacted in place, in order: a partition would take a scratch buffer
    // from the heap every frame.
    size_t kept = 0;
    for (DataBufferGLES* buffer : m_InFlight)
    {
        if (IsUseComplete(*buffer))
            AddFree(buffer);
        else
            m_InFlight[kept++] = buffer;
    }
    m_InFlight.resize(kept);

    if (m_CurrentFrame % 10 == 0)
        PurgeIdle();
}

void DataBufferPoolGLES::AddFree(DataBufferGLES* buffer)
{
    auto& list = m_Free[buffer->GetUsage()];
    const uint32_t size = buffer->GetSize();
    // Keeps the list sorted by size, which the binary search in Acquire needs. Equal sizes go
    // after those already there, so the one freed earliest is reused first.
    const auto after =
        std::upper_bound(list.begin(), list.end(), size,
                         [](uint32_t added, const FreeEntry& entry) { return added < entry.first; });
    list.insert(after, FreeEntry(size, buffer));
}

void DataBufferPoolGLES::PurgeIdle()
{
    for (auto& list : m_Free)
    {
        size_t kept = 0;
        for (const FreeEntry& entry : list)
        {
            DataBufferGLES* buffer = entry.second;
            const uint32_t idle = m_CurrentFrame - buffer->GetUseFrame();
            // Large buffers are dropped sooner, one frame for every 6000 bytes up to 50. A
            // 4096-byte buffer goes after 59 idle frames, one of 60000 bytes after 49, and from
            // 300000 bytes on after 9, each at the next purge, which comes every tenth frame.
            const uint32_t sizeBonus = std::min<uint32_t>(buffer->GetSize() / 6000, 50);
            if (IsUseComplete(*buffer) && idle + sizeBonus >= 59)
                delete buffer;
            else
                list[kept++] = entry;
        }
        list.resize(kept);
    }
}

size_t DataBufferPoolGLES::GetFreeCount() const
{
    size_t count = 0;
    for (const auto& list : m_Free)
        count += list.size();
    return count;
}
