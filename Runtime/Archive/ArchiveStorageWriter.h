#pragma once

#include "Runtime/Archive/ArchiveBlocksInfo.h"
#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Utilities/LabelledAllocator.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class ICompressor;

// Writes an archive in the current format. Blocks are begun with a compression
// type and filled with AddData: a chunked block is cut into chunks of a fixed
// size, each compressed on its own (and stored when compression does not make
// it smaller); a streamed block is stored as it comes. Nodes name ranges of the
// data stream. Finalize writes block table, directory and header and returns
// the CRC-32 of all data added.
//
// With the blocks info after the header the data go to "<path>.tmp" first and
// are copied behind the blocks info at the end. Every failure is reported once
// through the log and answers false; after a failure the writer is only
// destroyed, and what it wrote stays on disk.
class ArchiveStorageWriter
{
public:
    // A block's sizes are 32-bit: the largest block, and so the point at which
    // a streamed block is closed and the next one begun.
    static constexpr uint32_t kMaxBlockSize = 0xFFFFFFFF;
    static constexpr int32_t kDefaultLevel = 5;

    // `maxStreamedBlockSize` lets tools and tests cut streamed data into
    // smaller blocks than the format's limit.
    explicit ArchiveStorageWriter(uint32_t maxStreamedBlockSize = kMaxBlockSize);
    ~ArchiveStorageWriter();
    ArchiveStorageWriter(const ArchiveStorageWriter&) = delete;
    ArchiveStorageWriter& operator=(const ArchiveStorageWriter&) = delete;

    bool Create(const char* path, bool blocksInfoAfterHeader, bool webSignature);
    // Both finish the open block first. Chunked blocks of a type without a
    // compressor, and streamed blocks of any type but none, are refused.
    bool BeginChunkedBlock(uint32_t type, int32_t level, int32_t chunkSize);
    bool BeginStreamedBlock(uint32_t type, int32_t level);
    bool AddData(const void* bytes, uint64_t length);
    // Refused for a path already added or a range overlapping an added node.
    bool AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size);
    bool Finalize(uint32_t& crc);

    const ArchiveStorageHeader& GetHeader() const { return m_Header; }
    const ArchiveBlocksInfo& GetBlocksInfo() const { return m_BlocksInfo; }
    const dynamic_array<ArchiveNode>& GetNodes() const { return m_Nodes; }
    uint64_t GetUncompressedSize() const { return m_TotalUncompressed; }

private:
    bool BeginBlock(bool streamed, uint32_t type, int32_t level, int32_t chunkSize);
    bool FinishBlock();
    bool WriteChunk(const uint8_t* bytes, uint32_t length);
    bool WriteStreamData(const uint8_t* bytes, uint64_t length);
    void CloseCurrentBlock();
    bool WriteBlocksInfoAndDirectory();
    bool CopyTemporaryData();
    void ReportError(const std::string& message) const;
    std::string TemporaryPath() const { return m_Path + ".tmp"; }

    using NodeNameMap = std::map<std::string, uint32_t, std::less<>,
                                 LabelledAllocator<std::pair<const std::string, uint32_t>>>;

    std::string m_Path;
    FileAccessor m_File;
    NodeNameMap m_NodeNames{LabelledAllocator<std::pair<const std::string, uint32_t>>(kMemFile)};
    ArchiveStorageHeader m_Header;
    ArchiveBlocksInfo m_BlocksInfo;
    dynamic_array<ArchiveNode> m_Nodes{kMemFile};
    uint64_t m_TotalUncompressed = 0;
    uint64_t m_TotalStored = 0;
    uint32_t m_Crc = 0;
    int32_t m_Level = kDefaultLevel;
    int32_t m_ChunkSize = -1;
    uint32_t m_MaxStreamedBlockSize;
    ICompressor* m_Compressor = nullptr;
    // The start of a chunk that AddData has not completed yet.
    dynamic_array<uint8_t> m_Input;
    dynamic_array<uint8_t> m_Output;
    StorageBlock m_CurrentBlock;
    bool m_BlockBegun = false;
};
