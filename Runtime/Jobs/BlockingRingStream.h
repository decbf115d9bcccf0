#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class Semaphore;

enum BlockingRingStreamMode : int32_t
{
    // A ring between one producer thread and one consumer thread.
    kRingStreamThreaded = 0,
    // A view of an external buffer, all of it readable; the buffer is not owned.
    kRingStreamReadOnly = 1,
    // A recording buffer that one thread writes, grows and reads back.
    kRingStreamGrowable = 2,
};

// Moves a stream of commands and data from one producer to one consumer
// without locks: each side writes only its own published position, and a side
// that runs out of room or data spins a while, then sleeps until the other
// side wakes it.
//
// Positions are byte offsets into GetBuffer(). Both sides must ask for the
// same sequence of request sizes: a request that does not fit before the end
// of the ring moves to offset 0 of the next lap, on either side.
class BlockingRingStream
{
public:
    static constexpr size_t kGrowthStep = 8192;
    static constexpr int kSpinCount = 10000;
    static constexpr uint32_t kChunkMarker = 1234;

    // Called with true before a side sleeps and with false once it woke.
    using WaitNotify = void (*)(void* userData, bool waiting);
    // Called while the reader spins for data; returns true when it did
    // something useful, which restarts the reader's spin count.
    using ReaderWorkHook = bool (*)(void* userData, size_t availableBytes);

    BlockingRingStream() = default;
    ~BlockingRingStream() { Destroy(); }
    BlockingRingStream(const BlockingRingStream&) = delete;
    BlockingRingStream& operator=(const BlockingRingStream&) = delete;

    // False (reported) when memory runs out.
    bool Create(BlockingRingStreamMode mode, size_t size);
    void CreateReadOnly(const void* buffer, size_t size);
    void Destroy();
    // Starts a growable buffer over from offset 0, keeping its memory.
    void ResetWritePosition();

    // The bytes written so far in growable mode, else the buffer size.
    size_t GetDataSize() const;
    void* GetBuffer() const { return m_Buffer; }
    size_t GetBufferSize() const { return m_Size; }
    size_t GetMaxChunkSize() const { return m_Size / 2; }
    BlockingRingStreamMode GetMode() const { return m_Mode; }

    // Where the next write or read starts unless the request wraps.
    size_t GetWritePosition() const { return m_Writer.position; }
    size_t GetReadPosition() const { return m_Reader.position; }

    // Makes [position, end) writable, waiting for the reader when the ring is
    // full; position and end move to offset 0 when the request wraps. The
    // writer's position becomes `end`. False (and nothing reserved) for a
    // read-only stream or a request larger than the ring.
    bool GetWriteSpace(size_t& position, size_t& end);
    // Publishes everything written so far and wakes the reader.
    void SubmitWrite();
    // Makes [position, end) readable, waiting for the writer in a threaded
    // ring. A read-only or growable stream never waits: false when the data
    // is not there.
    bool GetReadSpace(size_t& position, size_t& end);
    // Hands the bytes read so far back to the writer.
    void ReleaseReadData();

    // Moves a block of any size through the ring in chunks: a 32-bit size
    // header, then per chunk the bytes padded to max(alignment, 4) and the
    // 32-bit marker kChunkMarker. A chunk size of 0, or one above what the
    // ring holds, is cut to GetMaxChunkSize(). The reader must use the same
    // size, alignment and chunk size; false when the stream does not hold
    // such a block (reported).
    bool WriteStreamingData(const void* source, size_t size, size_t alignment, size_t chunkSize);
    // A null destination skips the block.
    bool ReadStreamingData(void* destination, size_t size, size_t alignment, size_t chunkSize);

    void SetWriterWaitNotify(WaitNotify notify, void* userData);
    void SetReaderWaitNotify(WaitNotify notify, void* userData);
    void SetReaderWorkHook(ReaderWorkHook hook, void* userData);

    // Seconds each side spent asleep waiting for the other.
    double GetReaderStallTime() const { return m_ReaderStallTime; }
    double GetWriterStallTime() const { return m_WriterStallTime; }

private:
    struct SideState
    {
        size_t position = 0;
        // End of the region known to be free (writer) or filled (reader).
        size_t knownEnd = 0;
        // Bytes of every completed lap.
        uint64_t wrapBase = 0;
    };

    size_t ComputeFreeEnd() const;
    size_t ComputeAvailableEnd() const;
    void WrapIfNeeded(SideState& side, size_t& position, size_t& end);
    bool Grow(size_t end);
    void WaitForWriteSpace(size_t end);
    void WaitForReadData(size_t end);
    size_t ClampChunkSize(size_t chunkSize, size_t alignment) const;
    static void Wake(std::atomic<int32_t>& waitingFlag, Semaphore* semaphore);

    BlockingRingStreamMode m_Mode = kRingStreamThreaded;
    uint8_t* m_Buffer = nullptr;
    size_t m_Size = 0;
    Semaphore* m_WriterSemaphore = nullptr;
    Semaphore* m_ReaderSemaphore = nullptr;
    std::atomic<int32_t> m_WriterWaiting{0};
    std::atomic<int32_t> m_ReaderWaiting{0};
    double m_ReaderStallTime = 0.0;
    double m_WriterStallTime = 0.0;

    WaitNotify m_WriterWaitNotify = nullptr;
    void* m_WriterWaitNotifyData = nullptr;
    WaitNotify m_ReaderWaitNotify = nullptr;
    void* m_ReaderWaitNotifyData = nullptr;
    ReaderWorkHook m_ReaderWorkHook = nullptr;
    void* m_ReaderWorkHookData = nullptr;

    // Each side polls the other's position: keep them off each other's cache
    // line and off the lines each side writes privately.
    alignas(64) std::atomic<uint64_t> m_ReaderPublished{0};
    alignas(64) std::atomic<uint64_t> m_WriterPublished{0};
    alignas(64) SideState m_Reader;
    alignas(64) SideState m_Writer;
};
