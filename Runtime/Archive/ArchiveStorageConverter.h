#pragma once

#include "Runtime/Archive/ArchiveBlocksInfo.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <atomic>
#include <cstdint>

class ArchiveStorageConverter;
class ArchiveStorageReader;
class ArchiveStorageWriter;
class MemoryFile;
class RingBufferMemoryFileData;

// Told about the incoming archive as soon as its parts are known. Each call
// returns 1 to go on; anything else stops the conversion with failure.
class IArchiveStorageConverterListener
{
public:
    virtual ~IArchiveStorageConverterListener() = default;
    // Header and blocks info are read; the listener normally calls OpenOutput here.
    virtual int OnArchiveHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
    virtual int OnArchiveDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
};

// Converts an archive while it is still arriving (a download): the bytes are
// fed in pieces of any size, parsed as soon as enough are there, and written
// either byte for byte, when the blocks already have the wanted compression,
// or rewritten block by block with a new compression.
//
// Inline, each Feed does the work that the bytes allow. Threaded, a worker of
// the converter does it; the feeding thread then waits while the unconsumed
// input holds more than a few ring-buffer blocks, and the worker sleeps until
// more bytes arrive. Bytes already transferred are released as it goes, so a
// conversion holds little more than the unconsumed part of its input.
//
// Once a step has failed the conversion stays failed: later feeds answer -1.
class ArchiveStorageConverter
{
public:
    static constexpr uint32_t kIncomingBlockSize = 65536;
    static constexpr uint32_t kCopyTransferSize = 32768;

    ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded);
    // Stops the worker and drops an unfinished output as it is.
    ~ArchiveStorageConverter();
    ArchiveStorageConverter(const ArchiveStorageConverter&) = delete;
    ArchiveStorageConverter& operator=(const ArchiveStorageConverter&) = delete;

    // Negative on failure. Inline: 0 once everything is transferred, 1 while
    // more bytes are needed. Threaded: 0.
    int Feed(const void* bytes, uint64_t length);

    // Chooses copy or rewrite for `compressionType` and opens the output. False
    // when an output is open already, the header has not been read, or the
    // output cannot be opened.
    bool OpenOutput(const char* path, uint32_t compressionType, int32_t chunkSize);

    // Transfers what is left and closes the output. False when bytes are
    // missing or writing fails. `crc` is the CRC-32 of the rewritten data
    // stream, 0 for a byte-for-byte copy.
    bool Finish(uint32_t& crc);

    // The incoming archive's nodes once its directory is complete, else null.
    const dynamic_array<ArchiveNode>* GetNodes() const;
    // The incoming archive's size field once its header is read, else 0.
    uint64_t GetArchiveSize() const;
    // An upper bound of the output's size, for a cache-space check; 0 until the header is read.
    uint64_t GetExpectedOutputSize() const;
    // Transferred part of the data, 0 to 1.
    float GetProgress() const;

    void SetWorkerPriority(ThreadPriority priority);

private:
    enum StepResult : int
    {
        kStepDone = 0,
        kStepNeedsData = 1,
        kStepFailed = -1,
    };

    static int32_t WorkerMain(void* converter);
    void RunWorker();
    void StopWorker();

    int ProcessStep();
    int ReadIncomingHeader();
    // Parses signature and header from the start of the input to learn how
    // many bytes the reader needs before it can start.
    int ReadHeaderEnd();
    // False when the listener refuses the directory.
    bool ReportDirectoryIfComplete();
    int TransferCopy();
    int TransferRewrite();
    bool OpenRewrite(const char* path, uint32_t compressionType, int32_t chunkSize);
    bool OpenCopy(const char* path);
    bool NeedsRewrite(uint32_t compressionType) const;
    bool FinishRewrite(uint32_t& crc);
    void DestroyOutputs();
    void ReleaseReader();
    // Hands back every whole incoming block before `position`.
    void ReleaseIncomingBefore(uint64_t position);
    // Stores the bytes in steps that never cross a ring-buffer block, each
    // announced to the worker, so a throttled feeder never waits on bytes the
    // worker has not been told about.
    bool StoreIncoming(const uint8_t* bytes, uint64_t length);

    IArchiveStorageConverterListener* m_Listener;
    RingBufferMemoryFileData* m_IncomingData;
    // The file the reader reads, owned by the reader's file entry; its
    // position marks how far the reader has consumed the input.
    MemoryFile* m_IncomingFile = nullptr;
    ArchiveStorageReader* m_Reader = nullptr;
    uint64_t m_HeaderEnd = 0;
    std::atomic<uint64_t> m_Progress{0};
    std::atomic<uint64_t> m_Total{0};
    std::atomic<bool> m_HeaderRead{false};
    bool m_DirectoryReported = false;
    FileAccessor* m_CopyOutput = nullptr;
    ArchiveStorageWriter* m_Writer = nullptr;
    dynamic_array<uint8_t> m_TransferBuffer;
    int32_t m_RewriteChunkSize = 0;

    Thread m_Worker;
    bool m_WorkerStarted = false;
    // One signal per stored step of input, and one to stop.
    Semaphore m_WorkAvailable;
    std::atomic<bool> m_Stopping{false};
    const bool m_Threaded;
    std::atomic<bool> m_Failed{false};
};
