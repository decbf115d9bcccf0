#include "Runtime/Archive/ArchiveStorageReader.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/IDecompressor.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// Streamed blocks are decoded in windows of this many output bytes, from input
// read in pieces of the same size, so memory stays bounded for blocks of any size.
constexpr uint64_t kStreamWindowSize = 131072;

// The legacy "OrvexWeb" stream: 5 LZMA property bytes, then an 8-byte length
// the decoder must not see.
constexpr uint64_t kLzmaPropertiesSize = 5;
constexpr uint64_t kLzmaSizeFieldSize = 8;

// Block status: 0 done, 1 the file does not hold the bytes (yet), negative
// the block cannot be read or decoded.
constexpr int kBlockOk = 0;
constexpr int kBlockBytesMissing = 1;
constexpr int kBlockDecodeFailed = -1;
constexpr int kBlockReadFailed = -2;

// The most bytes `storedSize` bytes of a compression type can decode to, with
// room to spare. A forged size beyond it is refused before anything is
// allocated for it. An LZ4 byte yields at most 255 bytes; LZMA's range coder
// tops out at a few thousand.
uint64_t MaxDecodedSize(uint32_t type, uint64_t storedSize)
{
    switch (type)
    {
    case kCompressionNone:
        return storedSize;
    case kCompressionLzma:
        return storedSize * 65536 + 4096;
    default:
        return storedSize * 256 + 64;
    }
}

bool FitsBuffer(uint64_t size)
{
    return size <= dynamic_array<uint8_t>::kMaxCapacity;
}
} // namespace

struct ArchiveStorageReader::CachedBlock
{
    int32_t block = -1;
    // Position, inside the block's uncompressed bytes, of data's first byte.
    uint64_t start = 0;
    dynamic_array<uint8_t> data{kMemFile};
    // Reads using the entry; an entry in use is never reused. Guarded by the cache lock.
    int32_t users = 0;
    // One thread owns the entry: loading a chunk, or reading a streamed block.
    bool locked = false;
    uint64_t stamp = 0;
    void* decoderState = nullptr;
    uint32_t decoderType = kCompressionNone;
    dynamic_array<uint8_t> input{kMemFile};
    uint64_t inputPosition = 0;
    // Stored bytes of the block read from the file so far.
    uint64_t inputConsumed = 0;

    bool Holds(uint64_t offset) const { return offset >= start && offset - start < data.size(); }
};

// A chunk's stored bytes: inside the mapping, which the shared hold keeps in
// place until the chunk is decoded, or in a scratch buffer given back at the end.
struct ArchiveStorageReader::StoredChunk
{
    explicit StoredChunk(ArchiveStorageReader& owner) : reader(owner) {}
    ~StoredChunk()
    {
        if (scratch != nullptr)
            reader.ReleaseScratch(scratch);
    }
    StoredChunk(const StoredChunk&) = delete;
    StoredChunk& operator=(const StoredChunk&) = delete;

    ArchiveStorageReader& reader;
    const uint8_t* bytes = nullptr;
    dynamic_array<uint8_t>* scratch = nullptr;
    std::shared_lock<std::shared_mutex> mappingHold;
};

ArchiveStorageReader::ArchiveStorageReader()
    : m_Nodes(kMemFile), m_UncompressedOffsets(kMemDynamicArray), m_CompressedOffsets(kMemDynamicArray),
      m_PendingDirectory(kMemFile), m_Cache(kMemFile), m_Scratch(kMemFile)
{
}

ArchiveStorageReader::~ArchiveStorageReader()
{
    FreeCache();
    FreeScratch();
    if (m_OpenCount > 0)
        m_File.Close();
    for (IDecompressor*& decompressor : m_Decompressors)
    {
        DestroyDecompressor(decompressor, kMemFile);
        decompressor = nullptr;
    }
}

int ArchiveStorageReader::InitializeFromPath(const char* path, uint64_t baseOffset)
{
    FileEntryData entry(path);
    return Initialize(entry, baseOffset);
}

int ArchiveStorageReader::Initialize(const FileEntryData& fileEntry, uint64_t baseOffset)
{
    m_FileEntry = fileEntry;
    if (!OpenFile())
    {
        CloseFile();
        return kArchiveReadUnsupported;
    }
    int result = ReadHeader(baseOffset);
    if (result == kArchiveReadOk)
    {
        BuildOffsetTables();
        // Nodes are read through the data stream: one outside it is a forged directory.
        if (IsDirectoryComplete() && !NodesLieInsideDataStream(m_Nodes, GetDataStreamSize()))
            result = kArchiveReadUnsupported;
    }
    if (result != kArchiveReadOk)
    {
        if (result == kArchiveReadUnsupported)
            ReportLogMessage(
                FormatString("Unable to read header from archive file: %s", m_FileEntry.path).c_str(), 0, "",
                0, kLogModeError);
        CloseFile();
    }
    return result;
}

int ArchiveStorageReader::ReadHeader(uint64_t baseOffset)
{
    if (!m_File.Seek(static_cast<int64_t>(baseOffset), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;
    if (ReadArchiveSignature(m_File, m_Header) != kArchiveReadOk)
        return kArchiveReadUnsupported;

    int result = kArchiveReadOk;
    if (m_Header.IsLegacyArchive() || m_Header.signature == std::string_view(kArchiveSignatureRaw))
    {
        result = ReadLegacyArchive(m_File, baseOffset, m_Header, m_BlocksInfo, m_Nodes);
        if (result == kArchiveReadOk)
            m_DirectoryComplete.store(true, std::memory_order_release);
    }
    else if (m_Header.IsLegacyStream())
    {
        // The directory lies at the start of the data stream; reads deliver it.
        result = ReadLegacyStreamHeader(m_File, m_Header, m_BlocksInfo);
    }
    else
    {
        result = ReadArchiveHeader(m_File, m_Header);
        if (result != kArchiveReadOk)
            return result;
        const uint64_t blocksInfoOffset = m_Header.GetBlocksInfoOffset();
        if (blocksInfoOffset == kArchiveUnknownOffset ||
            !m_File.Seek(static_cast<int64_t>(baseOffset + blocksInfoOffset), FileSeekOrigin::Begin))
            return kArchiveReadIncomplete;
        result = m_Header.GetBlocksInfoCompression() == kCompressionNone
                     ? ReadBlocksAndDirectory(m_File)
                     : ReadCompressedBlocksInfo(baseOffset + blocksInfoOffset);
    }
    if (result != kArchiveReadOk)
        return result;

    m_DataStart = baseOffset + m_Header.GetDataOffset();
    if (!m_File.Seek(static_cast<int64_t>(m_DataStart), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;
    if (m_Header.IsLegacyStream() && m_Header.signature == std::string_view(kArchiveSignatureWeb) &&
        !m_BlocksInfo.blocks.empty() && m_BlocksInfo.blocks[0].compressedSize > kLzmaSizeFieldSize)
    {
        m_SkipLzmaSizeField = true;
        m_BlocksInfo.blocks[0].compressedSize -= kLzmaSizeFieldSize;
    }
    return kArchiveReadOk;
}

int ArchiveStorageReader::ReadBlocksAndDirectory(FileAccessor& file)
{
    if (const int result = ReadBlocksInfo(file, m_BlocksInfo); result != kArchiveReadOk)
        return result;
    if (m_Header.flags & kHeaderDirectoryInBlocksInfo)
    {
        if (const int result = ReadDirectory(file, m_Header, m_Nodes); result != kArchiveReadOk)
            return result;
    }
    m_DirectoryComplete.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

int ArchiveStorageReader::ReadCompressedBlocksInfo(uint64_t blocksInfoPosition)
{
    const uint32_t type = m_Header.GetBlocksInfoCompression();
    const uint32_t storedSize = m_Header.compressedBlocksInfoSize;
    const uint32_t size = m_Header.uncompressedBlocksInfoSize;
    if (blocksInfoPosition + storedSize > GetFileSize())
        return kArchiveReadIncomplete;
    if (size > MaxDecodedSize(type, storedSize) || !FitsBuffer(size))
        return kArchiveReadUnsupported;
    IDecompressor* decompressor = GetDecompressor(type);
    if (decompressor == nullptr)
        return kArchiveReadUnsupported;

    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.resize_with_value(storedSize);
    uint64_t bytesRead = 0;
    if (!m_File.Read(storedSize, stored.data(), &bytesRead) || bytesRead != storedSize)
        return kArchiveReadIncomplete;
    dynamic_array<uint8_t> blocksInfo(kMemTempAlloc);
    blocksInfo.resize_with_value(size);
    uint32_t consumed = storedSize;
    uint32_t produced = size;
    if (!decompressor->Decompress(stored.data(), consumed, blocksInfo.data(), produced) || produced != size)
        return kArchiveReadIncomplete;

    FileEntryData entry;
    if (!MakeMemoryFileEntry(entry, kMemTempAlloc, FileOpenMode::Read, blocksInfo.data(), size, false))
        return kArchiveReadIncomplete;
    FileAccessor memory;
    memory.Open(entry, FileOpenMode::Read);
    const int result = ReadBlocksAndDirectory(memory);
    memory.Close();
    return result;
}

void ArchiveStorageReader::BuildOffsetTables()
{
    const dynamic_array<StorageBlock>& blocks = m_BlocksInfo.blocks;
    m_UncompressedOffsets.clear();
    m_CompressedOffsets.clear();
    m_UncompressedOffsets.reserve(blocks.size() + 1);
    m_CompressedOffsets.reserve(blocks.size() + 1);
    uint64_t uncompressed = 0;
    uint64_t compressed = 0;
    m_UncompressedOffsets.push_back(0);
    m_CompressedOffsets.push_back(0);
    for (const StorageBlock& block : blocks)
    {
        uncompressed += block.uncompressedSize;
        compressed += block.compressedSize;
        m_UncompressedOffsets.push_back(uncompressed);
        m_CompressedOffsets.push_back(compressed);
    }
}

uint64_t ArchiveStorageReader::GetDataStreamSize() const
{
    return m_UncompressedOffsets.empty() ? 0 : m_UncompressedOffsets.back();
}

bool ArchiveStorageReader::HasStreamedCompressedBlocks() const
{
    for (const StorageBlock& block : m_BlocksInfo.blocks)
    {
        if (block.GetCompression() != kCompressionNone && block.IsStreamed())
            return true;
    }
    return false;
}

bool ArchiveStorageReader::OpenFile()
{
    Mutex::AutoLock lock(m_FileLock);
    if (m_OpenCount++ == 0 && !m_File.Open(m_FileEntry, FileOpenMode::Read))
    {
        m_File.Close();
        ReportLogMessage(FormatString("Unable to open archive file: %s", m_FileEntry.path).c_str(), 0, "", 0,
                         kLogModeError);
        m_FileOpened = false;
        return false;
    }
    if (m_OpenCount == 1)
    {
        m_FileOpened = true;
        MapLocalFile();
    }
    return m_FileOpened;
}

void ArchiveStorageReader::MapLocalFile()
{
    // Memory files and other handlers' files are read through their handle.
    if (dynamic_cast<LocalFileSystemHandler*>(m_FileEntry.handler) == nullptr)
        return;
    std::unique_lock<std::shared_mutex> hold(m_MappingLock);
    // A file that cannot be mapped is read through the handle just the same.
    m_Mapping.Map(m_FileEntry.path);
}

void ArchiveStorageReader::CloseFile()
{
    Mutex::AutoLock lock(m_FileLock);
    if (m_OpenCount == 0 || --m_OpenCount > 0)
        return;
    {
        std::unique_lock<std::shared_mutex> hold(m_MappingLock);
        m_Mapping.Unmap();
    }
    if (m_FileOpened)
        m_File.Close();
    m_FileOpened = false;
    FreeCache();
}

uint64_t ArchiveStorageReader::GetFileSize()
{
    Mutex::AutoLock lock(m_FileLock);
    return m_FileOpened ? m_File.Size() : 0;
}

bool ArchiveStorageReader::ReadRawData(uint64_t position, uint64_t length, void* buffer, uint64_t* bytesRead)
{
    uint8_t* destination = static_cast<uint8_t*>(buffer);
    uint64_t total = 0;
    if (m_SkipLzmaSizeField && position < kLzmaPropertiesSize && length > 0)
    {
        const uint64_t head = std::min(length, kLzmaPropertiesSize - position);
        uint64_t got = 0;
        if (!ReadStoredBytes(m_DataStart + position, head, destination, &got))
            return false;
        total = got;
        if (got < head)
        {
            *bytesRead = total;
            return true;
        }
        position += head;
        length -= head;
    }
    if (length > 0)
    {
        const uint64_t skipped = m_SkipLzmaSizeField ? kLzmaSizeFieldSize : 0;
        uint64_t got = 0;
        if (!ReadStoredBytes(m_DataStart + position + skipped, length, destination + total, &got))
            return false;
        total += got;
    }
    *bytesRead = total;
    return true;
}

bool ArchiveStorageReader::ReadStoredBytes(uint64_t filePosition, uint64_t length, uint8_t* destination,
                                           uint64_t* bytesRead)
{
    {
        std::shared_lock<std::shared_mutex> hold(m_MappingLock);
        if (m_Mapping.Covers(filePosition, length))
        {
            std::memcpy(destination, m_Mapping.Data() + filePosition, length);
            *bytesRead = length;
            return true;
        }
    }
    // Not mapped, or the bytes lie past the end the file had when it was mapped.
    Mutex::AutoLock lock(m_FileLock);
    return m_File.ReadAt(filePosition, length, destination, bytesRead);
}

bool ArchiveStorageReader::Read(uint64_t position, uint64_t length, void* buffer, uint64_t* bytesRead)
{
    uint64_t done = 0;
    if (bytesRead != nullptr)
        *bytesRead = 0;
    const dynamic_array<StorageBlock>& blocks = m_BlocksInfo.blocks;
    if (blocks.empty() || position >= GetDataStreamSize())
        return false;
    if (length == 0)
        return true;

    uint8_t* destination = static_cast<uint8_t*>(buffer);
    const uint64_t* found =
        std::upper_bound(m_UncompressedOffsets.begin(), m_UncompressedOffsets.end(), position);
    for (size_t block = static_cast<size_t>(found - m_UncompressedOffsets.begin()) - 1;
         block < blocks.size() && done < length; ++block)
    {
        const uint64_t offsetInBlock = position + done - m_UncompressedOffsets[block];
        const uint64_t piece =
            std::min<uint64_t>(blocks[block].uncompressedSize - offsetInBlock, length - done);
        if (piece == 0)
            continue;
        uint64_t delivered = 0;
        if (ReadBlock(static_cast<uint32_t>(block), offsetInBlock, piece, destination + done, &delivered) < 0)
            return false;
        done += delivered;
        // Bytes of the next block must not land where this block's missing bytes belong.
        if (delivered < piece)
            break;
    }
    if (done > 0 && !IsDirectoryComplete())
        FeedDirectoryData(position, destination, done);
    if (bytesRead != nullptr)
        *bytesRead = done;
    return true;
}

int ArchiveStorageReader::ReadBlock(uint32_t blockIndex, uint64_t offsetInBlock, uint64_t length,
                                    uint8_t* buffer, uint64_t* delivered)
{
    *delivered = 0;
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    const uint32_t type = block.GetCompression();
    const bool storedAsIs =
        type == kCompressionNone || (!block.IsStreamed() && block.compressedSize == block.uncompressedSize);
    if (type != kCompressionNone && GetDecompressor(type) == nullptr)
        return kBlockDecodeFailed;
    if (storedAsIs)
    {
        // Stored bytes bypass the cache.
        return ReadRawData(m_CompressedOffsets[blockIndex] + offsetInBlock, length, buffer, delivered)
                   ? kBlockOk
                   : kBlockReadFailed;
    }

    // A read of a whole chunk that nobody has cached needs no cache: the
    // caller's buffer takes the decoded bytes, which saves a copy.
    if (!block.IsStreamed() && offsetInBlock == 0 && length == block.uncompressedSize &&
        !IsChunkCached(blockIndex))
    {
        const int decoded = DecodeChunkInto(blockIndex, buffer);
        if (decoded == kBlockOk)
            *delivered = length;
        return decoded < 0 ? decoded : kBlockOk;
    }

    int status = kBlockOk;
    CachedBlock* entry = nullptr;
    {
        std::unique_lock<std::mutex> lock(m_CacheLock);
        entry = FindCachedBlock(lock, blockIndex, offsetInBlock);
        if (entry == nullptr)
            entry = AcquireCachedBlock(lock, blockIndex, &status);
    }
    if (entry == nullptr)
        return status < 0 ? status : kBlockOk;

    uint64_t copied = 0;
    while (copied < length)
    {
        const uint64_t offset = offsetInBlock + copied;
        if (!entry->Holds(offset))
        {
            if (!block.IsStreamed() || offset < entry->start)
                break;
            status = DecodeStreamedWindow(entry);
            if (entry->data.empty() || (status != kBlockOk && !entry->Holds(offset)))
                break;
            continue;
        }
        const uint64_t inWindow = offset - entry->start;
        const uint64_t count = std::min<uint64_t>(length - copied, entry->data.size() - inWindow);
        std::memcpy(buffer + copied, entry->data.data() + inWindow, count);
        copied += count;
    }
    ReleaseCachedBlock(entry, status);
    *delivered = copied;
    return status < 0 ? status : kBlockOk;
}

ArchiveStorageReader::CachedBlock* ArchiveStorageReader::FindCachedBlock(std::unique_lock<std::mutex>& lock,
                                                                         uint32_t block,
                                                                         uint64_t offsetInBlock)
{
    const bool streamed = m_BlocksInfo.blocks[block].IsStreamed();
    for (CachedBlock* entry : m_Cache)
    {
        if (entry->block != static_cast<int32_t>(block))
            continue;
        if (streamed)
        {
            // The window's end counts: reading on from there decodes the next window.
            if (entry->locked || offsetInBlock < entry->start ||
                offsetInBlock - entry->start > entry->data.size())
                continue;
            entry->locked = true;
        }
        else
        {
            ++entry->users;
            m_CacheChanged.wait(lock, [entry] { return !entry->locked; });
            if (entry->block != static_cast<int32_t>(block))
            {
                // Its load failed; the caller loads the block itself.
                --entry->users;
                return nullptr;
            }
            entry->stamp = ++m_UseCounter;
            return entry;
        }
        ++entry->users;
        entry->stamp = ++m_UseCounter;
        return entry;
    }
    return nullptr;
}

ArchiveStorageReader::CachedBlock*
ArchiveStorageReader::AcquireCachedBlock(std::unique_lock<std::mutex>& lock, uint32_t block, int* status)
{
    CachedBlock* victim = nullptr;
    for (CachedBlock* entry : m_Cache)
    {
        if (!entry->locked && entry->users == 0 && (victim == nullptr || entry->stamp < victim->stamp))
            victim = entry;
    }
    if (victim == nullptr)
    {
        // The cache grows to the number of blocks in use at the same time.
        victim = NewObjectWithLabel<CachedBlock>(kMemFile);
        if (victim == nullptr)
        {
            *status = kBlockDecodeFailed;
            return nullptr;
        }
        m_Cache.push_back(victim);
    }
    ResetCachedBlock(victim, static_cast<int32_t>(block));
    victim->locked = true;
    victim->users = 1;

    const bool streamed = m_BlocksInfo.blocks[block].IsStreamed();
    lock.unlock();
    const int loaded = streamed ? DecodeStreamedWindow(victim) : LoadChunkBlock(victim);
    lock.lock();

    if (streamed ? loaded >= 0 : loaded == kBlockOk)
    {
        // A chunk is shared from now on; a streamed block stays with this read.
        if (!streamed)
        {
            victim->locked = false;
            m_CacheChanged.notify_all();
        }
        return victim;
    }
    ResetCachedBlock(victim, -1);
    --victim->users;
    victim->locked = false;
    m_CacheChanged.notify_all();
    *status = loaded;
    return nullptr;
}

void ArchiveStorageReader::ReleaseCachedBlock(CachedBlock* entry, int status)
{
    std::lock_guard<std::mutex> lock(m_CacheLock);
    entry->stamp = ++m_UseCounter;
    --entry->users;
    if (m_BlocksInfo.blocks[entry->block].IsStreamed())
    {
        // A decoder that failed cannot go on from where it stopped.
        if (status < 0)
            ResetCachedBlock(entry, -1);
        entry->locked = false;
    }
}

void ArchiveStorageReader::ResetCachedBlock(CachedBlock* entry, int32_t block)
{
    const StorageBlock* target = block >= 0 ? &m_BlocksInfo.blocks[block] : nullptr;
    const bool targetDecodes =
        target != nullptr && target->IsStreamed() && target->GetCompression() != kCompressionNone;
    if (entry->decoderState != nullptr && (!targetDecodes || target->GetCompression() != entry->decoderType))
    {
        if (IDecompressor* decompressor = GetDecompressor(entry->decoderType))
            decompressor->ReleaseStreamContext(entry->decoderState);
        entry->decoderState = nullptr;
    }
    entry->block = block;
    entry->start = 0;
    entry->data.clear();
    entry->input.clear();
    entry->inputPosition = 0;
    entry->inputConsumed = 0;
    if (targetDecodes)
    {
        IDecompressor* decompressor = GetDecompressor(target->GetCompression());
        if (decompressor != nullptr && decompressor->CreateStreamContext(entry->decoderState))
            entry->decoderType = target->GetCompression();
        else if (decompressor != nullptr && entry->decoderState != nullptr)
        {
            decompressor->ReleaseStreamContext(entry->decoderState);
            entry->decoderState = nullptr;
        }
    }
    entry->stamp = ++m_UseCounter;
}

void ArchiveStorageReader::FreeCache()
{
    std::lock_guard<std::mutex> lock(m_CacheLock);
    for (CachedBlock* entry : m_Cache)
    {
        if (entry->decoderState != nullptr)
        {
            if (IDecompressor* decompressor = GetDecompressor(entry->decoderType))
                decompressor->ReleaseStreamContext(entry->decoderState);
        }
        DeleteObjectWithLabel(entry, kMemFile);
    }
    m_Cache.clear();
}

bool ArchiveStorageReader::IsChunkCached(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_CacheLock);
    for (const CachedBlock* entry : m_Cache)
    {
        if (entry->block == static_cast<int32_t>(block))
            return true;
    }
    return false;
}

int ArchiveStorageReader::FetchStoredChunk(uint32_t blockIndex, StoredChunk& stored)
{
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    const uint32_t type = block.GetCompression();
    if (GetDecompressor(type) == nullptr)
        return kBlockDecodeFailed;
    const bool sizeBelievable = block.uncompressedSize <= MaxDecodedSize(type, block.compressedSize) &&
                                FitsBuffer(block.uncompressedSize);
    const uint64_t storedPosition = m_CompressedOffsets[blockIndex];

    // The legacy stream's skipped length field would split the bytes: only
    // the handle's path knows how to join them.
    stored.mappingHold = std::shared_lock<std::shared_mutex>(m_MappingLock);
    if (!m_SkipLzmaSizeField && m_Mapping.Covers(m_DataStart + storedPosition, block.compressedSize))
    {
        if (!sizeBelievable)
            return kBlockDecodeFailed;
        stored.bytes = m_Mapping.Data() + m_DataStart + storedPosition;
        return kBlockOk;
    }
    stored.mappingHold.unlock();

    // Nothing is allocated for stored bytes the file does not have.
    if (m_DataStart + storedPosition + block.compressedSize > GetFileSize())
        return kBlockBytesMissing;
    if (!sizeBelievable)
        return kBlockDecodeFailed;
    stored.scratch = AcquireScratch(block.compressedSize);
    if (stored.scratch == nullptr)
        return kBlockDecodeFailed;
    uint64_t bytesRead = 0;
    if (!ReadRawData(storedPosition, block.compressedSize, stored.scratch->data(), &bytesRead))
        return kBlockReadFailed;
    if (bytesRead != block.compressedSize)
        return kBlockBytesMissing;
    stored.bytes = stored.scratch->data();
    return kBlockOk;
}

int ArchiveStorageReader::DecodeStoredChunk(uint32_t blockIndex, const uint8_t* stored, uint8_t* destination)
{
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    uint32_t consumed = block.compressedSize;
    uint32_t produced = block.uncompressedSize;
    const bool decoded =
        GetDecompressor(block.GetCompression())->Decompress(stored, consumed, destination, produced);
    return decoded && produced == block.uncompressedSize ? kBlockOk : kBlockDecodeFailed;
}

int ArchiveStorageReader::DecodeChunkInto(uint32_t blockIndex, uint8_t* buffer)
{
    StoredChunk stored(*this);
    if (const int status = FetchStoredChunk(blockIndex, stored); status != kBlockOk)
        return status;
    return DecodeStoredChunk(blockIndex, stored.bytes, buffer);
}

int ArchiveStorageReader::LoadChunkBlock(CachedBlock* entry)
{
    const uint32_t blockIndex = static_cast<uint32_t>(entry->block);
    StoredChunk stored(*this);
    if (const int status = FetchStoredChunk(blockIndex, stored); status != kBlockOk)
        return status;
    entry->data.resize_with_value(m_BlocksInfo.blocks[blockIndex].uncompressedSize);
    if (const int status = DecodeStoredChunk(blockIndex, stored.bytes, entry->data.data());
        status != kBlockOk)
        return status;
    entry->start = 0;
    m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
    return kBlockOk;
}

dynamic_array<uint8_t>* ArchiveStorageReader::AcquireScratch(uint64_t size)
{
    dynamic_array<uint8_t>* scratch = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_ScratchLock);
        if (!m_Scratch.empty())
        {
            scratch = m_Scratch.back();
            m_Scratch.pop_back();
        }
    }
    if (scratch == nullptr)
    {
        scratch = NewObjectWithLabel<dynamic_array<uint8_t>>(kMemFile, kMemFile);
        if (scratch == nullptr)
            return nullptr;
    }
    if (scratch->size() < size)
        scratch->resize_with_value(static_cast<size_t>(size));
    return scratch;
}

void ArchiveStorageReader::ReleaseScratch(dynamic_array<uint8_t>* scratch)
{
    std::lock_guard<std::mutex> lock(m_ScratchLock);
    m_Scratch.push_back(scratch);
}

void ArchiveStorageReader::FreeScratch()
{
    std::lock_guard<std::mutex> lock(m_ScratchLock);
    for (dynamic_array<uint8_t>* scratch : m_Scratch)
        DeleteObjectWithLabel(scratch, kMemFile);
    m_Scratch.clear();
}

int ArchiveStorageReader::DecodeStreamedWindow(CachedBlock* entry)
{
    const StorageBlock& block = m_BlocksInfo.blocks[entry->block];
    IDecompressor* decompressor = GetDecompressor(block.GetCompression());
    if (decompressor == nullptr || entry->decoderState == nullptr)
        return kBlockDecodeFailed;

    entry->start += entry->data.size();
    const uint64_t windowSize = std::min<uint64_t>(block.uncompressedSize - entry->start, kStreamWindowSize);
    entry->data.resize_with_value(windowSize);
    if (windowSize == 0)
        return kBlockOk;

    const uint64_t storedPosition = m_CompressedOffsets[entry->block];
    const bool windowEndsBlock = entry->start + windowSize == block.uncompressedSize;
    uint64_t produced = 0;
    for (;;)
    {
        if (entry->inputPosition == entry->input.size() && entry->inputConsumed < block.compressedSize)
        {
            const uint64_t want =
                std::min<uint64_t>(block.compressedSize - entry->inputConsumed, kStreamWindowSize);
            entry->input.resize_with_value(want);
            uint64_t got = 0;
            if (!ReadRawData(storedPosition + entry->inputConsumed, want, entry->input.data(), &got))
            {
                entry->data.resize_with_value(produced);
                return kBlockReadFailed;
            }
            entry->input.resize_with_value(got);
            entry->inputConsumed += got;
            entry->inputPosition = 0;
        }
        // The call made once every stored byte is in carries the finish mode.
        const bool lastInput = entry->inputConsumed == block.compressedSize;
        const uint32_t finishMode =
            windowEndsBlock && lastInput ? kDecompressFinishEnd : kDecompressFinishAny;
        uint32_t consumed = static_cast<uint32_t>(entry->input.size() - entry->inputPosition);
        uint32_t room = static_cast<uint32_t>(windowSize - produced);
        if (!decompressor->DecompressStream(entry->decoderState, entry->input.data() + entry->inputPosition,
                                            consumed, entry->data.data() + produced, room, finishMode))
        {
            entry->data.resize_with_value(produced);
            return kBlockDecodeFailed;
        }
        entry->inputPosition += consumed;
        produced += room;
        if (produced == windowSize)
        {
            if (windowEndsBlock)
                m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
            return kBlockOk;
        }
        // Input used up with nothing more in the file, or a decoder that stalls.
        if (consumed == 0 && room == 0)
        {
            entry->data.resize_with_value(produced);
            return kBlockBytesMissing;
        }
    }
}

IDecompressor* ArchiveStorageReader::GetDecompressor(uint32_t type)
{
    if (type == kCompressionNone || type >= kCompressionFirstUnsupported)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_DecompressorLock);
    if (m_Decompressors[type] == nullptr)
        m_Decompressors[type] = CreateDecompressor(type, kMemFile);
    return m_Decompressors[type];
}

void ArchiveStorageReader::FeedDirectoryData(uint64_t position, const uint8_t* bytes, uint64_t count)
{
    std::lock_guard<std::mutex> lock(m_DirectoryLock);
    if (IsDirectoryComplete() || m_DirectoryUnreadable)
        return;
    if (position == 0 && m_PendingDirectory.empty())
    {
        const int result = ParseDirectoryFrom(const_cast<uint8_t*>(bytes), count);
        if (result != kArchiveReadIncomplete)
            return;
    }
    // Only bytes that continue the collected ones are kept: a gap would parse as zeros.
    const uint64_t collected = m_PendingDirectory.size();
    if (position > collected || position + count <= collected)
        return;
    const uint8_t* tail = bytes + (collected - position);
    m_PendingDirectory.reserve(collected + (count - (collected - position)));
    for (const uint8_t* byte = tail; byte != bytes + count; ++byte)
        m_PendingDirectory.push_back(*byte);
    if (ParseDirectoryFrom(m_PendingDirectory.data(), m_PendingDirectory.size()) != kArchiveReadIncomplete)
        m_PendingDirectory.Clear();
}

int ArchiveStorageReader::ParseDirectoryFrom(uint8_t* bytes, uint64_t count)
{
    FileEntryData entry;
    if (!MakeMemoryFileEntry(entry, kMemFile, FileOpenMode::Read, bytes, count, false))
        return kArchiveReadIncomplete;
    FileAccessor memory;
    memory.Open(entry, FileOpenMode::Read);
    dynamic_array<ArchiveNode> nodes(kMemFile);
    int result = ReadDirectory(memory, m_Header, nodes);
    memory.Close();
    if (result == kArchiveReadOk && !NodesLieInsideDataStream(nodes, GetDataStreamSize()))
        result = kArchiveReadUnsupported;
    if (result == kArchiveReadOk)
    {
        m_Nodes.swap(nodes);
        m_DirectoryComplete.store(true, std::memory_order_release);
    }
    else if (result == kArchiveReadUnsupported)
    {
        m_DirectoryUnreadable = true;
    }
    return result;
}
