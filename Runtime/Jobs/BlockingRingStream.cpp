/*
 * Carries bytes from one writer to one reader through a fixed ring, and also serves as a growing
 * buffer or a view of foreign memory. A side reserves a region with GetWriteSpace or GetReadSpace,
 * copies, then publishes its running total with SubmitWrite or ReleaseReadData. The other side
 * subtracts its own lap base from that total to learn how far it may go, and spins, then sleeps,
 * when that is not far enough. WriteStreamingData and ReadStreamingData build on these calls to
 * move blocks larger than the ring.
 */
#include "Runtime/Jobs/BlockingRingStream.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/PlatformTime.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SpinHint.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr size_t kBufferAlignment = 64;
constexpr size_t kGrowAlignment = 16;
constexpr size_t kWordSize = sizeof(uint32_t);

size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

Semaphore* CreateSemaphoreObject()
{
    void* memory = NewWithLabel(sizeof(Semaphore), kMemUtility, alignof(Semaphore), "", __LINE__);
    return memory != nullptr ? new (memory) Semaphore : nullptr;
}

void DestroySemaphoreObject(Semaphore* semaphore)
{
    if (semaphore == nullptr)
        return;
    semaphore->~Semaphore();
    FreeWithLabel(semaphore, kMemUtility);
}

// Adds only the time asleep, in seconds; the spinning before it is not counted.
void WaitAndMeasure(Semaphore& semaphore, double& stallTime)
{
    const uint64_t start = GetPlatformTicks();
    semaphore.WaitForSignal();
    stallTime += float(double(MachTimeToNanoseconds(GetPlatformTicks() - start)) * 1e-9);
}
} // namespace

bool BlockingRingStream::Create(BlockingRingStreamMode mode, size_t size)
{
    // Destroy also clears the notify callbacks and the work hook, so they have to be set after
    // Create.
    Destroy();
    m_Mode = mode;
    if (size != 0)
    {
        m_Buffer = static_cast<uint8_t*>(
            AllocateWithLabel(size, kBufferAlignment, kMemUtility, kAllocateOptionNone, "", __LINE__));
        if (m_Buffer == nullptr)
            return false;
    }
    m_Size = size;
    m_Writer.knownEnd = size;
    if (mode == kRingStreamThreaded)
    {
        m_WriterSemaphore = CreateSemaphoreObject();
        m_ReaderSemaphore = CreateSemaphoreObject();
        if (m_WriterSemaphore == nullptr || m_ReaderSemaphore == nullptr)
        {
            Destroy();
            return false;
        }
    }
    return true;
}

void BlockingRingStream::CreateReadOnly(const void* buffer, size_t size)
{
    Destroy();
    m_Mode = kRingStreamReadOnly;
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(buffer));
    m_Size = size;
    // Counts the whole buffer as published, which is what lets GetReadSpace succeed at once.
    m_WriterPublished.store(size);
    m_Writer.position = size;
}

void BlockingRingStream::Destroy()
{
    // The mode is tested before it is reset below, because a read-only buffer belongs to the
    // caller. Nothing here waits for the other side, so both threads must be done with the stream.
    if (m_Mode != kRingStreamReadOnly && m_Buffer != nullptr)
        FreeWithLabel(m_Buffer, kMemUtility);
    DestroySemaphoreObject(m_WriterSemaphore);
    DestroySemaphoreObject(m_ReaderSemaphore);
    m_Mode = kRingStreamThreaded;
    m_Buffer = nullptr;
    m_Size = 0;
    m_WriterSemaphore = nullptr;
    m_ReaderSemaphore = nullptr;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReaderStallTime = 0.0;
    m_WriterStallTime = 0.0;
    m_WriterWaitNotify = nullptr;
    m_ReaderWaitNotify = nullptr;
    m_ReaderWorkHook = nullptr;
    m_ReaderPublished.store(0);
    m_WriterPublished.store(0);
    m_Reader = SideState();
    m_Writer = SideState();
}

void BlockingRingStream::ResetWritePosition()
{
    // The reader is rewound as well, so old bytes stay unreadable until new ones are submitted.
    m_Reader = SideState();
    m_Writer = SideState();
    m_Writer.knownEnd = m_Size;
    m_ReaderPublished.store(0);
    m_WriterPublished.store(0);
}

size_t BlockingRingStream::GetDataSize() const
{
    return m_Mode == kRingStreamGrowable ? m_Writer.position : m_Size;
}

void BlockingRingStream::SetWriterWaitNotify(WaitNotify notify, void* userData)
{
    m_WriterWaitNotify = notify;
    m_WriterWaitNotifyData = userData;
}

void BlockingRingStream::SetReaderWaitNotify(WaitNotify notify, void* userData)
{
    m_ReaderWaitNotify = notify;
    m_ReaderWaitNotifyData = userData;
}

void BlockingRingStream::SetReaderWorkHook(ReaderWorkHook hook, void* userData)
{
    m_ReaderWorkHook = hook;
    m_ReaderWorkHookData = userData;
}

// ---------------------------------------------------------------------------
// Writer

size_t BlockingRingStream::ComputeFreeEnd() const
{
    // The writer may go one ring size beyond what the reader has released, expressed as an offset
    // in the writer's lap. With a ring of 100, wrapBase 100 and 30 bytes released this gives 30;
    // with 130 released it gives 130, cut to 100.
    const int64_t free = int64_t(m_Size) + int64_t(m_ReaderPublished.load()) - int64_t(m_Writer.wrapBase);
    return size_t(std::clamp<int64_t>(free, 0, int64_t(m_Size)));
}

void BlockingRingStream::WrapIfNeeded(SideState& side, size_t& position, size_t& end)
{
    if (end <= m_Size)
        return;
    // Skips the tail but counts it as used, so both sides' totals stay comparable. In a ring of
    // 100, a request for 90 to 110 becomes 0 to 20 and wrapBase grows by 100. knownEnd drops to 0
    // to force a new look at the other side.
    end -= position;
    position = 0;
    side.position = 0;
    side.knownEnd = 0;
    side.wrapBase += m_Size;
}

bool BlockingRingStream::Grow(size_t end)
{
    // From 8192 bytes, an end of 8200 grows the buffer to 16384, and an end of 20000 to exactly
    // 20000. The buffer may move, so pointers taken from GetBuffer before this go stale while
    // offsets still hold.
    const size_t growth = std::max(end - m_Size, kGrowthStep);
    void* grown = ReallocateWithLabel(m_Buffer, m_Size + growth, kGrowAlignment, kMemUtility,
                                      kAllocateOptionNone, "", __LINE__);
    if (grown == nullptr)
        return false;
    m_Buffer = static_cast<uint8_t*>(grown);
    m_Size += growth;
    m_Writer.knownEnd = m_Size;
    return true;
}

bool BlockingRingStream::GetWriteSpace(size_t& position, size_t& end)
{
    if (m_Mode == kRingStreamReadOnly || end < position)
        return false;
    if (m_Mode == kRingStreamGrowable)
    {
        if (end > m_Size && !Grow(end))
            return false;
        m_Writer.position = end;
        return true;
    }
    if (end - position > m_Size)
    {
        ReportLogMessage("Ring stream request is larger than the ring.", 0, "", 0, kLogModeError);
        return false;
    }
    WrapIfNeeded(m_Writer, position, end);
    // knownEnd caches the last look at the reader, so its shared position is read only when the
    // cached room runs out.
    if (end > m_Writer.knownEnd)
        WaitForWriteSpace(end);
    m_Writer.position = end;
    return true;
}

void BlockingRingStream::WaitForWriteSpace(size_t end)
{
    int spins = 0;
    for (m_Writer.knownEnd = ComputeFreeEnd(); m_Writer.knownEnd < end; m_Writer.knownEnd = ComputeFreeEnd())
    {
        if (spins < kSpinCount)
        {
            ++spins;
            SpinHint();
            continue;
        }
        // The flag goes up before the second look, while the reader publishes before it tests the
        // flag. One of the two therefore notices the other, whichever order they run in.
        m_WriterWaiting.fetch_add(1);
        // The reader may have moved after the last look: then cancel the
        // coming sleep ourselves rather than wait for a wake that never comes.
        if (ComputeFreeEnd() >= end)
            Wake(m_WriterWaiting, m_WriterSemaphore);
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
        if (m_WriterWaitNotify != nullptr)
            m_WriterWaitNotify(m_WriterWaitNotifyData, true);
        // After a cancelled sleep the signal is already there and this returns at once, but the
        // call is still needed to use that signal up. The loop then checks the room again.
        WaitAndMeasure(*m_WriterSemaphore, m_WriterStallTime);
        if (m_WriterWaitNotify != nullptr)
            m_WriterWaitNotify(m_WriterWaitNotifyData, false);
        spins = 0;
    }
}

void BlockingRingStream::SubmitWrite()
{
    // The total includes completed laps, so it keeps rising across a wrap. It is stored after the
    // bytes are copied, so a reader that sees it also sees them.
    m_WriterPublished.store(m_Writer.position + m_Writer.wrapBase);
    if (m_Mode == kRingStreamThreaded)
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
}

// ---------------------------------------------------------------------------
// Reader

size_t BlockingRingStream::ComputeAvailableEnd() const
{
    // Goes negative when the reader has wrapped and the writer has not yet published in that lap:
    // a ring of 100 with 90 published and wrapBase 100 gives -10, cut to 0.
    const int64_t available = int64_t(m_WriterPublished.load()) - int64_t(m_Reader.wrapBase);
    return size_t(std::clamp<int64_t>(available, 0, int64_t(m_Size)));
}

bool BlockingRingStream::GetReadSpace(size_t& position, size_t& end)
{
    if (end < position)
        return false;
    if (m_Mode != kRingStreamThreaded)
    {
        // Nobody else will ever add data: a short stream is an error, not a wait.
        if (end > ComputeAvailableEnd())
            return false;
        m_Reader.position = end;
        return true;
    }
    if (end - position > m_Size)
    {
        ReportLogMessage("Ring stream request is larger than the ring.", 0, "", 0, kLogModeError);
        return false;
    }
    WrapIfNeeded(m_Reader, position, end);
    if (end > m_Reader.knownEnd)
        WaitForReadData(end);
    m_Reader.position = end;
    return true;
}

void BlockingRingStream::WaitForReadData(size_t end)
{
    int spins = 0;
    for (m_Reader.knownEnd = ComputeAvailableEnd(); m_Reader.knownEnd < end;
         m_Reader.knownEnd = ComputeAvailableEnd())
    {
        // The hook gets the readable end offset in the current lap, not the count of unread bytes.
        // While it returns true the reader never reaches the sleep below.
        if (m_ReaderWorkHook != nullptr && m_ReaderWorkHook(m_ReaderWorkHookData, m_Reader.knownEnd))
        {
            spins = 0;
            continue;
        }
        if (spins < kSpinCount)
        {
            ++spins;
            SpinHint();
            continue;
        }
        m_ReaderWaiting.fetch_add(1);
        if (ComputeAvailableEnd() >= end)
            Wake(m_ReaderWaiting, m_ReaderSemaphore);
        Wake(m_WriterWaiting, m_WriterSemaphore);
        if (m_ReaderWaitNotify != nullptr)
            m_ReaderWaitNotify(m_ReaderWaitNotifyData, true);
        WaitAndMeasure(*m_ReaderSemaphore, m_ReaderStallTime);
        if (m_ReaderWaitNotify != nullptr)
            m_ReaderWaitNotify(m_ReaderWaitNotifyData, false);
        spins = 0;
    }
}

void BlockingRingStream::ReleaseReadData()
{
    // From here on the writer may overwrite these bytes, so callers copy them out first.
    m_ReaderPublished.store(m_Reader.position + m_Reader.wrapBase);
    if (m_Mode == kRingStreamThreaded)
        Wake(m_WriterWaiting, m_WriterSemaphore);
}

void BlockingRingStream::Wake(std::atomic<int32_t>& waitingFlag, Semaphore* semaphore)
{
    // Only the one thread that clears the flag signals, so each announced
    // sleep gets exactly one signal.
    int32_t waiting = 1;
    if (waitingFlag.compare_exchange_strong(waiting, 0))
        semaphore->Signal();
}

// ---------------------------------------------------------------------------
// Streaming blocks

size_t BlockingRingStream::ClampChunkSize(size_t chunkSize, size_t alignment) const
{
    const size_t effectiveAlignment = std::max(alignment, kWordSize);
    if (m_Mode != kRingStreamThreaded)
        return chunkSize != 0 ? chunkSize : kGrowthStep;
    // A chunk, its padding, its alignment gap and its marker must fit the ring.
    const size_t gap = alignment > kWordSize ? alignment : 0;
    // A request of at most half the ring wraps only from beyond the middle, so the room it needs
    // at offset 0 is free once the reader has released what came before it.
    const size_t limit = GetMaxChunkSize();
    if (limit < effectiveAlignment + gap + kWordSize)
        return 0;
    // A ring of 1024 with alignment 16 leaves 512 - 16 - 4 = 492, cut to 480.
    if (chunkSize == 0 || chunkSize > limit - gap - kWordSize)
        chunkSize = (limit - gap - kWordSize) / effectiveAlignment * effectiveAlignment;
    return chunkSize;
}

bool BlockingRingStream::WriteStreamingData(const void* source, size_t size, size_t alignment,
                                            size_t chunkSize)
{
    chunkSize = ClampChunkSize(chunkSize, alignment);
    if (chunkSize == 0 || size > UINT32_MAX)
    {
        ReportLogMessage("Ring stream cannot carry this block.", 0, "", 0, kLogModeError);
        return false;
    }
    const size_t effectiveAlignment = std::max(alignment, kWordSize);
    const uint32_t header = uint32_t(size);
    size_t position = m_Writer.position;
    size_t end = position + kWordSize;
    if (!GetWriteSpace(position, end))
        return false;
    memcpy(m_Buffer + position, &header, kWordSize);
    // Published at once, so an empty block reaches the reader too.
    SubmitWrite();

    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    for (size_t done = 0; done < size;)
    {
        // With chunk size 8 and alignment 4, 10 bytes written from offset 0 become a header at 0,
        // 8 bytes at 4, a marker at 12, 2 bytes padded to 4 at 16 and a marker at 20.
        const size_t length = std::min(chunkSize, size - done);
        position = m_Writer.position;
        if (alignment > kWordSize)
            position = RoundUp(position, alignment);
        end = position + RoundUp(length, effectiveAlignment);
        if (!GetWriteSpace(position, end))
            return false;
        memcpy(m_Buffer + position, bytes + done, length);
        memset(m_Buffer + position + length, 0, end - position - length);

        position = m_Writer.position;
        end = position + kWordSize;
        if (!GetWriteSpace(position, end))
            return false;
        memcpy(m_Buffer + position, &kChunkMarker, kWordSize);
        // Publishing chunk by chunk lets the reader free room while the block is still being
        // written, so a block can exceed the ring.
        SubmitWrite();
        done += length;
    }
    return true;
}

bool BlockingRingStream::ReadStreamingData(void* destination, size_t size, size_t alignment, size_t chunkSize)
{
    chunkSize = ClampChunkSize(chunkSize, alignment);
    if (chunkSize == 0)
    {
        ReportLogMessage("Ring stream cannot carry this block.", 0, "", 0, kLogModeError);
        return false;
    }
    const size_t effectiveAlignment = std::max(alignment, kWordSize);
    size_t position = m_Reader.position;
    size_t end = position + kWordSize;
    if (!GetReadSpace(position, end))
        return false;
    uint32_t header = 0;
    memcpy(&header, m_Buffer + position, kWordSize);
    // The header is used up even when the size check below fails, which leaves the read position
    // in front of the block's chunks.
    ReleaseReadData();
    if (header != size)
    {
        ReportLogMessage("Ring stream block size does not match the block written.", 0, "", 0, kLogModeError);
        return false;
    }

    uint8_t* bytes = static_cast<uint8_t*>(destination);
    for (size_t done = 0; done < size;)
    {
        const size_t length = std::min(chunkSize, size - done);
        position = m_Reader.position;
        if (alignment > kWordSize)
            position = RoundUp(position, alignment);
        end = position + RoundUp(length, effectiveAlignment);
        if (!GetReadSpace(position, end))
            return false;
        if (bytes != nullptr)
            memcpy(bytes + done, m_Buffer + position, length);

        position = m_Reader.position;
        end = position + kWordSize;
        if (!GetReadSpace(position, end))
            return false;
        uint32_t marker = 0;
        memcpy(&marker, m_Buffer + position, kWordSize);
        // Chunk and marker are released together, only after the copy, so the writer cannot
        // overwrite bytes still being read.
        ReleaseReadData();
        if (marker != kChunkMarker)
        {
            ReportLogMessage("Ring stream lost its chunk marker.", 0, "", 0, kLogModeError);
            return false;
        }
        done += length;
    }
    return true;
}
