#include "Runtime/Archive/ArchiveStorageWriter.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/ICompressor.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint64_t kCopyPieceSize = 32768;
} // namespace

ArchiveStorageWriter::ArchiveStorageWriter(uint32_t maxStreamedBlockSize)
    : m_MaxStreamedBlockSize(std::max<uint32_t>(maxStreamedBlockSize, 1))
{
}

ArchiveStorageWriter::~ArchiveStorageWriter()
{
    DestroyCompressor(m_Compressor, kMemFile);
    m_File.Close();
}

void ArchiveStorageWriter::ReportError(const std::string& message) const
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}

bool ArchiveStorageWriter::Create(const char* path, bool blocksInfoAfterHeader, bool webSignature)
{
    m_Path = path;
    m_NodeNames.clear();
    m_Header = ArchiveStorageHeader();
    if (!blocksInfoAfterHeader)
        m_Header.flags |= kHeaderBlocksInfoAtEnd;
    if (webSignature)
        m_Header.SetWebSignature();
    m_BlocksInfo = ArchiveBlocksInfo();
    m_Nodes.clear();
    m_TotalUncompressed = 0;
    m_TotalStored = 0;
    m_Crc = Crc32Begin();

    const std::string outputPath = blocksInfoAfterHeader ? TemporaryPath() : m_Path;
    if (!m_File.Open(outputPath.c_str(), FileOpenMode::Write))
    {
        ReportError(FormatString("Unable to open archive file for writing: '%s'", outputPath.c_str()));
        return false;
    }
    if (!blocksInfoAfterHeader &&
        (!m_File.SetLength(m_Header.GetHeaderSize()) || !m_File.Seek(0, FileSeekOrigin::End)))
    {
        ReportError(FormatString("Unable to reserve header in the archive file: '%s'", m_Path.c_str()));
        return false;
    }
    return true;
}

bool ArchiveStorageWriter::BeginChunkedBlock(uint32_t type, int32_t level, int32_t chunkSize)
{
    return BeginBlock(false, type, level, chunkSize);
}

bool ArchiveStorageWriter::BeginStreamedBlock(uint32_t type, int32_t level)
{
    return BeginBlock(true, type, level, -1);
}

bool ArchiveStorageWriter::BeginBlock(bool streamed, uint32_t type, int32_t level, int32_t chunkSize)
{
    if (m_BlockBegun && !FinishBlock())
        return false;
    // A chunk that never fills would take the data forever.
    if (!streamed && chunkSize <= 0)
    {
        ReportError(FormatString("Chunk size must be positive when creating archive '%s'!", m_Path.c_str()));
        return false;
    }
    // Streamed data are written as they come, so only a compressor with a
    // stream mode could compress them, and none of this engine's has one.
    if (streamed && type != kCompressionNone)
        return false;
    if (m_Compressor != nullptr && m_Compressor->GetCompressionType() != type)
    {
        DestroyCompressor(m_Compressor, kMemFile);
        m_Compressor = nullptr;
    }
    m_Level = level;
    m_ChunkSize = chunkSize;
    if (type != kCompressionNone && m_Compressor == nullptr)
    {
        m_Compressor = CreateCompressor(type, kMemFile);
        if (m_Compressor == nullptr)
            return false;
    }
    m_CurrentBlock = StorageBlock();
    m_CurrentBlock.flags =
        static_cast<uint16_t>((type & kBlockCompressionMask) | (streamed ? kBlockStreamed : 0));
    m_BlockBegun = true;
    return true;
}

bool ArchiveStorageWriter::AddData(const void* bytes, uint64_t length)
{
    if (!m_BlockBegun)
    {
        ReportError(FormatString("BeginBlock must be called before adding any data to the archive '%s'!",
                                 m_Path.c_str()));
        return false;
    }
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    if (m_CurrentBlock.IsStreamed())
        return WriteStreamData(source, length);

    const uint32_t chunkSize = static_cast<uint32_t>(m_ChunkSize);
    while (length > 0)
    {
        // Whole chunks straight from the caller's bytes; a partial one waits in m_Input.
        if (m_Input.empty() && length >= chunkSize)
        {
            if (!WriteChunk(source, chunkSize))
                return false;
            source += chunkSize;
            length -= chunkSize;
            continue;
        }
        const size_t take = static_cast<size_t>(std::min<uint64_t>(length, chunkSize - m_Input.size()));
        const size_t at = m_Input.size();
        m_Input.resize_with_value(at + take, 0);
        std::memcpy(m_Input.data() + at, source, take);
        source += take;
        length -= take;
        if (m_Input.size() == chunkSize)
        {
            if (!WriteChunk(m_Input.data(), chunkSize))
                return false;
            m_Input.clear();
        }
    }
    return true;
}

bool ArchiveStorageWriter::WriteChunk(const uint8_t* bytes, uint32_t length)
{
    if (length == 0)
        return true;
    m_Crc = Crc32Update(m_Crc, bytes, length);

    const uint8_t* stored = bytes;
    uint32_t storedLength = length;
    uint32_t type = kCompressionNone;
    if (m_Compressor != nullptr)
    {
        m_Output.resize_with_value(length, 0);
        uint32_t compressedLength = length;
        if (m_Compressor->Compress(bytes, length, m_Output.data(), compressedLength, m_Level) &&
            compressedLength < length)
        {
            stored = m_Output.data();
            storedLength = compressedLength;
            type = m_CurrentBlock.GetCompression();
        }
    }
    uint64_t written = 0;
    if (!m_File.Write(storedLength, stored, &written) || written != storedLength)
    {
        ReportError(FormatString("Failed to write compressed chunk to the archive '%s'!", m_Path.c_str()));
        return false;
    }
    m_TotalUncompressed += length;
    m_TotalStored += storedLength;
    StorageBlock block;
    block.uncompressedSize = length;
    block.compressedSize = storedLength;
    block.flags = static_cast<uint16_t>((m_CurrentBlock.flags & ~kBlockCompressionMask) | type);
    m_BlocksInfo.blocks.push_back(block);
    return true;
}

bool ArchiveStorageWriter::WriteStreamData(const uint8_t* bytes, uint64_t length)
{
    while (length > 0)
    {
        if (m_CurrentBlock.uncompressedSize == m_MaxStreamedBlockSize)
            CloseCurrentBlock();
        const uint32_t piece = static_cast<uint32_t>(
            std::min<uint64_t>(length, m_MaxStreamedBlockSize - m_CurrentBlock.uncompressedSize));
        m_Crc = Crc32Update(m_Crc, bytes, piece);
        uint64_t written = 0;
        if (!m_File.Write(piece, bytes, &written) || written != piece)
        {
            ReportError(
                FormatString("Failed to write compressed stream to the archive '%s'!", m_Path.c_str()));
            return false;
        }
        m_TotalUncompressed += piece;
        m_TotalStored += piece;
        m_CurrentBlock.uncompressedSize += piece;
        m_CurrentBlock.compressedSize += piece;
        bytes += piece;
        length -= piece;
    }
    return true;
}

void ArchiveStorageWriter::CloseCurrentBlock()
{
    if (m_CurrentBlock.uncompressedSize == 0)
        return;
    m_BlocksInfo.blocks.push_back(m_CurrentBlock);
    m_CurrentBlock.uncompressedSize = 0;
    m_CurrentBlock.compressedSize = 0;
}

bool ArchiveStorageWriter::FinishBlock()
{
    if (!m_BlockBegun)
    {
        ReportError(FormatString("BeginBlock must be called before adding any data to the archive '%s'!",
                                 m_Path.c_str()));
        return false;
    }
    if (m_CurrentBlock.IsStreamed())
    {
        CloseCurrentBlock();
        return true;
    }
    const bool written = WriteChunk(m_Input.data(), static_cast<uint32_t>(m_Input.size()));
    m_Input.clear();
    return written;
}

bool ArchiveStorageWriter::AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size)
{
    const auto [slot, inserted] = m_NodeNames.emplace(path, static_cast<uint32_t>(m_Nodes.size()));
    if (!inserted)
    {
        ReportError(FormatString("Node '%s' already exists in the archive", path));
        return false;
    }
    // Ends saturate, so a range reaching past 2^64 still overlaps what lies behind it.
    const uint64_t end = offset + std::min(size, UINT64_MAX - offset);
    for (const ArchiveNode& existing : m_Nodes)
    {
        const uint64_t existingEnd = existing.offset + std::min(existing.size, UINT64_MAX - existing.offset);
        if (existing.offset < end && offset < existingEnd)
        {
            ReportError(FormatString("Node '%s' overlaps with existing node '%s' in the archive", path,
                                     existing.path.c_str()));
            return false;
        }
    }
    ArchiveNode& node = m_Nodes.emplace_back();
    node.offset = offset;
    node.size = size;
    node.flags = flags;
    node.path = path;
    return true;
}

bool ArchiveStorageWriter::Finalize(uint32_t& crc)
{
    if (!FinishBlock())
    {
        ReportError(FormatString("Unable to process final block of to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    // A directory that points past the data would make an archive no reader accepts.
    for (const ArchiveNode& node : m_Nodes)
    {
        if (node.offset > m_TotalUncompressed || node.size > m_TotalUncompressed - node.offset)
        {
            ReportError(FormatString("Node '%s' lies outside the data of the archive '%s'", node.path.c_str(),
                                     m_Path.c_str()));
            return false;
        }
    }
    const bool blocksInfoAfterHeader = (m_Header.flags & kHeaderBlocksInfoAtEnd) == 0;
    if (blocksInfoAfterHeader)
    {
        if (!m_File.Close())
        {
            ReportError(FormatString("Failed to close temporary archive file: '%s'", m_Path.c_str()));
            return false;
        }
        if (!m_File.Open(m_Path.c_str(), FileOpenMode::Write))
        {
            ReportError(FormatString("Unable to open final archive file for writing: %s", m_Path.c_str()));
            return false;
        }
        if (!m_File.SetLength(m_Header.GetHeaderSize()) || !m_File.Seek(0, FileSeekOrigin::End))
        {
            ReportError(FormatString("Unable to reserve header in the archive file: '%s'", m_Path.c_str()));
            return false;
        }
    }
    const uint32_t finishedCrc = Crc32Finish(m_Crc);

    if (!WriteBlocksInfoAndDirectory())
    {
        ReportError(FormatString("Unable to write directory to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    if (blocksInfoAfterHeader && !CopyTemporaryData())
        return false;
    if (!m_File.Seek(0, FileSeekOrigin::Begin))
    {
        ReportError(FormatString("Unable to seek archive file: '%s'", m_Path.c_str()));
        return false;
    }
    if (!WriteArchiveHeader(m_File, m_Header))
    {
        ReportError(FormatString("Unable to write header to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    const uint64_t expected = m_TotalStored + m_Header.GetHeaderSize() + m_Header.compressedBlocksInfoSize;
    const uint64_t actual = m_File.Size();
    if (actual != expected)
    {
        ReportError(FormatString("Mismatching archive size: '%s'. Expected %llu, got %llu", m_Path.c_str(),
                                 static_cast<unsigned long long>(expected),
                                 static_cast<unsigned long long>(actual)));
        return false;
    }
    if (!m_File.Close())
    {
        ReportError(FormatString("Failed to close archive file: '%s'", m_Path.c_str()));
        return false;
    }
    crc = finishedCrc;
    return true;
}

// The block table and directory are stored uncompressed: the one compressed
// form readers accept for them has no compressor in this engine.
bool ArchiveStorageWriter::WriteBlocksInfoAndDirectory()
{
    const uint64_t size = GetBlocksInfoSize(m_BlocksInfo, &m_Nodes);
    if (size > UINT32_MAX)
        return false;
    if (!WriteBlocksInfo(m_File, m_BlocksInfo) || !WriteDirectory(m_File, m_Nodes))
        return false;
    m_Header.compressedBlocksInfoSize = static_cast<uint32_t>(size);
    m_Header.uncompressedBlocksInfoSize = static_cast<uint32_t>(size);
    m_Header.flags = (m_Header.flags & ~uint32_t(0x7F)) | kHeaderDirectoryInBlocksInfo;
    m_Header.size = size + m_Header.GetHeaderSize() + m_TotalStored;
    return true;
}

bool ArchiveStorageWriter::CopyTemporaryData()
{
    const std::string temporaryPath = TemporaryPath();
    FileAccessor temporary;
    if (!temporary.Open(temporaryPath.c_str(), FileOpenMode::Read))
    {
        ReportError(
            FormatString("Unable to open temporary archive file for reading: '%s'", temporaryPath.c_str()));
        return false;
    }
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    buffer.resize_with_value(kCopyPieceSize, 0);
    uint64_t copied = 0;
    for (;;)
    {
        uint64_t bytesRead = 0;
        if (!temporary.Read(kCopyPieceSize, buffer.data(), &bytesRead) || bytesRead == 0)
            break;
        uint64_t written = 0;
        if (!m_File.Write(bytesRead, buffer.data(), &written) || written != bytesRead)
            break;
        copied += bytesRead;
    }
    if (copied != m_TotalStored)
    {
        ReportError(FormatString("Copying data failed when creating archive file: '%s'", m_Path.c_str()));
        return false;
    }
    temporary.Close();
    DeleteFileOrDirectory(temporaryPath.c_str(), false);
    return true;
}
