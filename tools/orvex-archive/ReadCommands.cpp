/*
 * Implements the commands that read an archive: listing its nodes, writing one node's bytes out,
 * and checking the whole. Each opens the archive through a small owning wrapper, makes sure the
 * directory is complete, and then walks the nodes. Extraction and checking share one piecewise
 * read loop and differ in the sink that receives the bytes, standard output or a running checksum.
 */
#include "ArchiveTool.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Files/Crc32.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{
constexpr uint64_t kReadPieceSize = 1 << 20;

// An initialized reader with its file open; released when it goes.
class OpenArchive
{
public:
    // A failed open is kept as a status, not thrown, so callers must ask IsReady before they use
    // the reader.
    explicit OpenArchive(const std::string& path)
    {
        std::error_code error;
        m_Path = std::filesystem::absolute(path, error).string();
        m_Reader = new ArchiveStorageReader();
        m_Status = m_Reader->InitializeFromPath(m_Path.c_str(), 0);
    }
    ~OpenArchive()
    {
        // The file is closed just when opening it succeeded, but the reader was allocated either
        // way and has to be released either way.
        if (m_Status == 0)
            m_Reader->CloseFile();
        m_Reader->Release(kMemFile);
    }
    // A copy would release the same reader a second time.
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    bool IsReady() const { return m_Status == 0; }
    ArchiveStorageReader& operator*() { return *m_Reader; }
    ArchiveStorageReader* operator->() { return m_Reader; }

    // Legacy web archives keep their directory inside the compressed stream:
    // reading the stream's start brings it in.
    bool CompleteDirectory()
    {
        // The bytes read here are dropped; the reads matter for what the reader learns from them.
        // If the directory is already complete, the loop does not run at all.
        std::vector<uint8_t> buffer(kReadPieceSize);
        const uint64_t size = m_Reader->GetDataStreamSize();
        for (uint64_t position = 0;
             !m_Reader->IsDirectoryComplete() && !m_Reader->IsDirectoryUnreadable() && position < size;)
        {
            uint64_t got = 0;
            // A read of zero bytes counts as failure, because the position would stand still and
            // the loop would not end.
            if (!m_Reader->Read(position, buffer.size(), buffer.data(), &got) || got == 0)
                return false;
            position += got;
        }
        return m_Reader->IsDirectoryComplete();
    }

private:
    std::string m_Path;
    ArchiveStorageReader* m_Reader;
    int m_Status;
};

int OpenError(const std::string& archive)
{
    return ReportToolError("cannot read the archive " + archive);
}

// Streams [offset, offset + size) of the data stream to `sink`; false on a
// failed or short read.
template <class Sink>
bool ReadRange(ArchiveStorageReader& reader, uint64_t offset, uint64_t size, Sink&& sink)
{
    std::vector<uint8_t> buffer(kReadPieceSize);
    while (size > 0)
    {
        // The reader may deliver less than was asked for, so the position moves by what arrived. A
        // range of 2.5 MiB asks for 1 MiB, 1 MiB and then the remaining half. An empty range
        // succeeds without calling the sink.
        uint64_t got = 0;
        const uint64_t want = std::min<uint64_t>(size, buffer.size());
        if (!reader.Read(offset, want, buffer.data(), &got) || got == 0)
            return false;
        if (!sink(buffer.data(), got))
            return false;
        offset += got;
        size -= got;
    }
    return true;
}
} // namespace

int ListArchive(const std::string& archive)
{
    OpenArchive reader(archive);
    if (!reader.IsReady() || !reader.CompleteDirectory())
        return OpenError(archive);
    for (const ArchiveNode& node : reader->GetNodes())
        std::printf("%s\t%llu\t%llu\t%u\n", node.path.c_str(), static_cast<unsigned long long>(node.offset),
                    static_cast<unsigned long long>(node.size), node.flags);
    return 0;
}

int CatArchiveNode(const std::string& archive, const std::string& nodePath)
{
    OpenArchive reader(archive);
    if (!reader.IsReady() || !reader.CompleteDirectory())
        return OpenError(archive);
    for (const ArchiveNode& node : reader->GetNodes())
    {
        // The path must match exactly, and the first node that matches is taken.
        if (std::string_view(node.path) != nodePath)
            continue;
        if ((node.flags & kNodeDirectory) != 0)
            return ReportToolError(nodePath + " is a folder");
        // Written as a subtraction because offset + size could wrap around in 64 bits; the first
        // test keeps the subtraction from going below zero. With 100 bytes of data, offset 90 and
        // size 20, 20 exceeds the 10 left and the node is refused.
        if (node.offset > reader->GetDataStreamSize() ||
            node.size > reader->GetDataStreamSize() - node.offset)
            return ReportToolError(nodePath + " lies outside the archive's data");
        const bool read = ReadRange(*reader, node.offset, node.size,
                                    [](const uint8_t* bytes, uint64_t count)
                                    { return std::fwrite(bytes, 1, count, stdout) == count; });
        // The writes may have reached no further than the stdio buffer, so a full disk or closed
        // pipe can first show up in the flush.
        if (!read || std::fflush(stdout) != 0)
            return ReportToolError("cannot read " + nodePath + " from " + archive);
        return 0;
    }
    return ReportToolError("no node " + nodePath + " in " + archive);
}

int VerifyArchive(const std::string& archive)
{
    OpenArchive reader(archive);
    if (!reader.IsReady() || !reader.CompleteDirectory())
        return OpenError(archive);
    const uint64_t streamSize = reader->GetDataStreamSize();
    if (!NodesLieInsideDataStream(reader->GetNodes(), streamSize))
        return ReportToolError("a node of " + archive + " lies outside its data");
    // The checksum is carried from piece to piece and finished once at the end, so the piece size
    // has no effect on it.
    uint32_t crc = Crc32Begin();
    // The sink accepts everything, so a false result here means that reading failed.
    const bool read = ReadRange(*reader, 0, streamSize,
                                [&crc](const uint8_t* bytes, uint64_t count)
                                {
                                    crc = Crc32Update(crc, bytes, count);
                                    return true;
                                });
    if (!read)
        return ReportToolError("the data of " + archive + " cannot be read whole");
    std::printf("ok: %zu nodes, %zu blocks, %llu bytes of data\n", reader->GetNodes().size(),
                reader->GetBlocks().size(), static_cast<unsigned long long>(streamSize));
    std::printf("crc32 %08x\n", Crc32Finish(crc));
    return 0;
}
