/*
 * Opens an archive, reads its block table and directory, and serves reads addressed by position in
 * the uncompressed data stream. Initialize must succeed first: it fills the block table and the
 * offset tables that Read searches. Read splits a request at block boundaries, and ReadBlock
 * copies stored bytes, decodes a whole chunk into the caller's buffer, or goes through the shared
 * block cache. For "OrvexWeb" legacy streams the directory is not known after opening; it is
 * assembled from the bytes that reads deliver.
 */
#include "Runtime/Archive/ArchiveStorageReader.h"

#include "Runtime/Archive/ArchiveReaderBlocks.h"
#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Archive/LegacyDirectoryParser.h"
#include "Runtime/Archive/WholeBlockDecoder.h"
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/IDecompressor.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace archive_reader;

ArchiveStorageReader::ArchiveStorageReader()
    : m_Nodes(kMemFile), m_UncompressedOffsets(kMemDynamicArray), m_CompressedOffsets(kMemDynamicArray),
      m_Cache(kMemFile), m_Scratch(kMemFile)
{
}

ArchiveStorageReader::~ArchiveStorageReader()
{
    FreeCache();
    FreeScratch();
    DeleteObjectWithLabel(m_PendingDirectory, kMemFile);
    if (m_OpenCount > 0)
        m_File.Close();
    // Taken by reference so that the null lands in the array slot itself.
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
        // The tables must exist before the node check, because GetDataStreamSize takes its answer
        // from their last entry. ReadHeader has by then made its last change to the block sizes.
        BuildOffsetTables();
        // Nodes are read through the data stream: one outside it is a forged directory.
        if (IsDirectoryComplete() && !NodesLieInsideDataStream(m_Nodes, GetDataStreamSize()))
            result = kArchiveReadUnsupported;
    }
    if (result != kArchiveReadOk)
    {
        // An incomplete file is not logged, since the same archive may open once more of it has
        // arrived.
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
    // "OrvexRaw" also counts as a legacy stream, so it has to be caught here; the next branch is
    // left with "OrvexWeb" without the web-signature flag.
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
        // The marker is tested before the addition, which would otherwise wrap to a position just
        // below baseOffset.
        if (blocksInfoOffset == kArchiveUnknownOffset ||
            !m_File.Seek(static_cast<int64_t>(baseOffset + blocksInfoOffset), FileSeekOrigin::Begin))
            return kArchiveReadIncomplete;
        result = m_Header.GetBlocksInfoCompression() == kCompressionNone
                     ? ReadBlocksAndDirectory(m_File)
                     : ReadCompressedBlocksInfo(baseOffset + blocksInfoOffset);
    }
    if (result != kArchiveReadOk)
        return result;

    // Header offsets count from the archive's first byte, so an archive embedded at 4096 with a
    // data offset of 150 has its data at 4246.
    m_DataStart = baseOffset + m_Header.GetDataOffset();
    if (!m_File.Seek(static_cast<int64_t>(m_DataStart), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;
    // The LZMA size field is counted in the stored size but is not part of the compressed data
    // proper. Taking it off here, before BuildOffsetTables sums the sizes, keeps the tables
    // consistent with the flag. The strict comparison prevents wrapping and leaves at least one
    // byte to decode.
    if (m_Header.IsLegacyStream() && m_Header.signature == std::string_view(kArchiveSignatureWeb) &&
        !m_BlocksInfo.blocks.empty() && m_BlocksInfo.blocks[0].compressedSize > kLzmaSizeFieldSize)
    {
        m_SkipLzmaSizeField = true;
        m_BlocksInfo.blocks[0].compressedSize -= kLzmaSizeFieldSize;
    }
    return kArchiveReadOk;
}

// Serves both the archive file and the memory file holding a decoded blocks info; the accessor
// must stand at the hash.
int ArchiveStorageReader::ReadBlocksAndDirectory(FileAccessor& file)
{
    if (const int result = ReadBlocksInfo(file, m_BlocksInfo); result != kArchiveReadOk)
        return result;
    if (m_Header.flags & kHeaderDirectoryInBlocksInfo)
    {
        if (const int result = ReadDirectory(file, m_Header, m_Nodes); result != kArchiveReadOk)
            return result;
    }
    // Also set when the flags announce no directory, leaving the nodes empty. The release store
    // publishes the nodes written above to a thread that loads the flag with acquire.
    m_DirectoryComplete.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

// Expects m_File to stand at blocksInfoPosition already, as ReadHeader leaves it; the parameter
// serves only the size check.
int ArchiveStorageReader::ReadCompressedBlocksInfo(uint64_t blocksInfoPosition)
{
    const uint32_t type = m_Header.GetBlocksInfoCompression();
    const uint32_t storedSize = m_Header.compressedBlocksInfoSize;
    const uint32_t size = m_Header.uncompressedBlocksInfoSize;
    // Both sizes come from the file, so they are checked before the buffers they determine are
    // allocated.
    if (blocksInfoPosition + storedSize > GetFileSize())
        return kArchiveReadIncomplete;
    if (!IsDecodedSizeBelievable(type, storedSize, size))
        return kArchiveReadUnsupported;
    IDecompressor* decompressor = GetDecompressor(type);
    if (decompressor == nullptr)
        return kArchiveReadUnsupported;
    // No stored bytes decode to a blocks info, which holds at least its hash and count.
    if (storedSize == 0)
        return kArchiveReadIncomplete;

    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.resize_with_value(storedSize);
    uint64_t bytesRead = 0;
    if (!m_File.Read(storedSize, stored.data(), &bytesRead) || bytesRead != storedSize)
        return kArchiveReadIncomplete;
    dynamic_array<uint8_t> blocksInfo(kMemTempAlloc);
    if (!DecodeWholeBlock(*decompressor, stored.data(), storedSize, size, blocksInfo))
        return kArchiveReadIncomplete;

    FileEntryData entry;
    // Wrapping the decoded bytes as a file lets the same parser, with its end-of-file checks,
    // handle them. The entry refers to blocksInfo's bytes, so the accessor is closed before that
    // buffer goes away.
    if (!MakeMemoryFileEntry(entry, kMemTempAlloc, FileOpenMode::Read, blocksInfo.data(), size, false))
        return kArchiveReadIncomplete;
    FileAccessor memory;
    memory.Open(entry, FileOpenMode::Read);
    const int result = ReadBlocksAndDirectory(memory);
    memory.Close();
    return result;
}

// Entry i is where block i starts and entry i + 1 where it ends. Uncompressed sizes 100 and 50
// with compressed sizes 40 and 50 give {0, 100, 150} and {0, 40, 90}. The sums are 64-bit because
// several 32-bit sizes can exceed 32 bits together.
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

// True does not mean the request was filled: a read can stop at the end of the stream or at
// missing data, so callers compare bytesRead with length. A block failure returns false with a
// count of 0, although earlier blocks may already have written to the buffer.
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
    // Finds the first start beyond the position; the block before it holds the byte. With {0, 100,
    // 150}, position 100 finds index 2 and so block 1. The leading 0 keeps the subtraction from
    // going below zero.
    const uint64_t* found =
        std::upper_bound(m_UncompressedOffsets.begin(), m_UncompressedOffsets.end(), position);
    for (size_t block = static_cast<size_t>(found - m_UncompressedOffsets.begin()) - 1;
         block < blocks.size() && done < length; ++block)
    {
        const uint64_t offsetInBlock = position + done - m_UncompressedOffsets[block];
        // Reading 60 bytes at 90 from blocks of 100 and 50 takes 10 from the first and 50 from the
        // second.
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
    // Reached while an "OrvexWeb" stream's directory is still unknown; only the bytes really
    // delivered are passed on.
    if (done > 0 && !IsDirectoryComplete())
        FeedDirectoryData(position, destination, done);
    if (bytesRead != nullptr)
        *bytesRead = done;
    return true;
}

// Negative results are failures; any other outcome returns kBlockOk, and a short `delivered` tells
// that data is missing.
int ArchiveStorageReader::ReadBlock(uint32_t blockIndex, uint64_t offsetInBlock, uint64_t length,
                                    uint8_t* buffer, uint64_t* delivered)
{
    *delivered = 0;
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    const uint32_t type = block.GetCompression();
    // A chunk whose two sizes match was stored without compression despite its type. Streamed
    // blocks are excluded, so equal sizes do not stop them from being decoded.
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
        // The lock is scoped to finding or acquiring the entry; the copy loop below runs outside
        // it and must hand the entry back through ReleaseCachedBlock.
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
            // Only a streamed block can move its window on, and an offset before the window's
            // start is not looked for by decoding further.
            if (!block.IsStreamed() || offset < entry->start)
                break;
            status = DecodeStreamedWindow(entry);
            // An empty window ends the loop, which could otherwise spin without progress. A status
            // other than kBlockOk is tolerated while the window holds the wanted offset, so bytes
            // decoded before the trouble are still copied.
            if (entry->data.empty() || (status != kBlockOk && !entry->Holds(offset)))
                break;
            continue;
        }
        const uint64_t inWindow = offset - entry->start;
        // For a window of 50 bytes starting at 100, offset 120 with 80 bytes left copies 30; the
        // next round needs a new window.
        const uint64_t count = std::min<uint64_t>(length - copied, entry->data.size() - inWindow);
        std::memcpy(buffer + copied, entry->data.data() + inWindow, count);
        copied += count;
    }
    // Every way out of the loop leads here, so an acquired entry is released exactly once.
    ReleaseCachedBlock(entry, status);
    *delivered = copied;
    return status < 0 ? status : kBlockOk;
}

IDecompressor* ArchiveStorageReader::GetDecompressor(uint32_t type)
{
    // Also the bounds check for the array index below, as the type comes from the file.
    if (type == kCompressionNone || type >= kCompressionFirstUnsupported)
        return nullptr;
    // Creation on first use happens under the lock, so two threads cannot both fill a slot. The
    // lock does not cover use of the returned decompressor, which is shared by all callers of that
    // type and lives until the destructor.
    std::lock_guard<std::mutex> lock(m_DecompressorLock);
    if (m_Decompressors[type] == nullptr)
        m_Decompressors[type] = CreateDecompressor(type, kMemFile);
    return m_Decompressors[type];
}
