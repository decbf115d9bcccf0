#pragma once

#include "Runtime/Archive/ArchiveBlocksInfo.h"
#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class IDecompressor;
class LegacyDirectoryParser;

// Serves reads of any byte range of one archive's uncompressed data stream to
// any number of threads at once. Blocks are decompressed on demand into a
// shared cache; an idle entry is reused, least recently used first. The file is
// open only while somebody uses it: OpenFile and CloseFile count the users.
// Stored bytes are read through the file handle at their position, never
// through a mapping: the file may be rewritten in place while open, which
// makes a read come back short where a mapped page would raise SIGBUS.
//
// Created with one reference; owners that keep it call AddRef, and Release
// with the label File.
class ArchiveStorageReader : public ThreadSharedObject
{
public:
    ArchiveStorageReader();

    // 0 on success, with the file left open for the caller to CloseFile; -1 when
    // the file cannot be opened or is not an archive this engine reads; 1 when
    // the file ended early or a read failed.
    int Initialize(const FileEntryData& fileEntry, uint64_t baseOffset);
    int InitializeFromPath(const char* path, uint64_t baseOffset);
    int ReadHeader(uint64_t baseOffset);

    // Adds one user, opening the file for the first. False when opening failed;
    // the user is still counted and must CloseFile.
    bool OpenFile();
    // Removes one user; the last closes the file and empties the cache.
    void CloseFile();

    // Copies up to `length` bytes of the data stream from `position`. False
    // when the position is at or past the stream's end or a block cannot be
    // read or decoded. Fewer bytes than asked come back at the end of the
    // stream or where the file does not hold a block's bytes (yet).
    bool Read(uint64_t position, uint64_t length, void* buffer, uint64_t* bytesRead);

    bool HasStreamedCompressedBlocks() const;

    const ArchiveStorageHeader& GetHeader() const { return m_Header; }
    const ArchiveBlocksInfo& GetBlocksInfo() const { return m_BlocksInfo; }
    const dynamic_array<StorageBlock>& GetBlocks() const { return m_BlocksInfo.blocks; }
    // Complete only once IsDirectoryComplete answers true.
    const dynamic_array<ArchiveNode>& GetNodes() const { return m_Nodes; }
    bool IsDirectoryComplete() const { return m_DirectoryComplete.load(std::memory_order_acquire); }
    // A legacy stream whose directory the stream's bytes can never complete
    // (a count it cannot hold, a path too long, a node outside the stream).
    bool IsDirectoryUnreadable() const { return m_DirectoryUnreadable.load(std::memory_order_relaxed); }
    uint64_t GetDataStreamSize() const;
    const FileEntryData& GetFileEntry() const { return m_FileEntry; }

    const EngineString& GetMountPrefix() const { return m_MountPrefix; }
    void SetMountPrefix(const char* prefix) { m_MountPrefix = prefix != nullptr ? prefix : ""; }

    // How many times a block was decoded into the cache; a block that stays
    // cached is decoded once, however many reads share it.
    uint64_t GetBlockDecodeCount() const { return m_BlockDecodeCount.load(std::memory_order_relaxed); }

protected:
    ~ArchiveStorageReader() override;

private:
    struct CachedBlock;
    struct StoredChunk;

    int ReadBlocksAndDirectory(FileAccessor& file);
    int ReadCompressedBlocksInfo(uint64_t blocksInfoPosition);
    void BuildOffsetTables();

    // Stored bytes at `position` of the data area; false when a read failed.
    bool ReadRawData(uint64_t position, uint64_t length, void* buffer, uint64_t* bytesRead);
    // Bytes at an absolute file position.
    bool ReadStoredBytes(uint64_t filePosition, uint64_t length, uint8_t* destination, uint64_t* bytesRead);
    uint64_t GetFileSize();

    // Negative: the block cannot be read or decoded.
    int ReadBlock(uint32_t block, uint64_t offsetInBlock, uint64_t length, uint8_t* buffer,
                  uint64_t* delivered);
    CachedBlock* FindCachedBlock(std::unique_lock<std::mutex>& lock, uint32_t block, uint64_t offsetInBlock);
    CachedBlock* AcquireCachedBlock(std::unique_lock<std::mutex>& lock, uint32_t block, int* status);
    void ReleaseCachedBlock(CachedBlock* entry, int status);
    void ResetCachedBlock(CachedBlock* entry, int32_t block);
    void FreeCache();
    int LoadChunkBlock(CachedBlock* entry);
    // Decodes a whole chunk straight into the caller's buffer.
    int DecodeChunkInto(uint32_t block, uint8_t* buffer);
    bool IsChunkCached(uint32_t block);
    // Reads a chunk's stored bytes into a scratch buffer of the pool; checks
    // the chunk's sizes first.
    int FetchStoredChunk(uint32_t block, StoredChunk& stored);
    dynamic_array<uint8_t>* AcquireScratch(uint64_t size);
    void ReleaseScratch(dynamic_array<uint8_t>* scratch);
    void FreeScratch();
    int DecodeStreamedWindow(CachedBlock* entry);
    // Makes the entry's unread input at least `minimum` bytes long, or all the
    // stored bytes the file has; false when a read failed.
    bool TopUpStreamInput(CachedBlock* entry, uint64_t minimum);
    IDecompressor* GetDecompressor(uint32_t type);

    void FeedDirectoryData(uint64_t position, const uint8_t* bytes, uint64_t count);

    ArchiveStorageHeader m_Header;
    ArchiveBlocksInfo m_BlocksInfo;
    dynamic_array<ArchiveNode> m_Nodes;
    dynamic_array<uint64_t> m_UncompressedOffsets;
    dynamic_array<uint64_t> m_CompressedOffsets;

    // Parses the start of a legacy stream as reads deliver it, until its
    // directory is read; guarded by m_DirectoryLock.
    LegacyDirectoryParser* m_PendingDirectory = nullptr;
    uint64_t m_DirectoryBytesParsed = 0;
    std::mutex m_DirectoryLock;
    std::atomic<bool> m_DirectoryComplete{false};
    std::atomic<bool> m_DirectoryUnreadable{false};

    FileEntryData m_FileEntry;
    FileAccessor m_File;
    uint64_t m_DataStart = 0;
    int32_t m_OpenCount = 0;
    bool m_FileOpened = false;
    uint64_t m_SizeWhenOpened = 0;
    Mutex m_FileLock;

    EngineString m_MountPrefix;
    // The legacy "OrvexWeb" stream keeps an 8-byte length after its 5 property
    // bytes, which the decoder must not see.
    bool m_SkipLzmaSizeField = false;

    dynamic_array<CachedBlock*> m_Cache;
    std::mutex m_CacheLock;
    // Signalled when an entry's load ends.
    std::condition_variable m_CacheChanged;
    // The one clock of the cache's recency stamps.
    uint64_t m_UseCounter = 0;
    std::atomic<uint64_t> m_BlockDecodeCount{0};

    // Buffers for stored chunk bytes, one per read in flight, kept at the
    // largest size asked so that reads neither allocate nor clear them.
    dynamic_array<dynamic_array<uint8_t>*> m_Scratch;
    std::mutex m_ScratchLock;

    std::mutex m_DecompressorLock;
    IDecompressor* m_Decompressors[kCompressionFirstUnsupported] = {};
};
