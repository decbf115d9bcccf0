/*
 * Packs a folder tree into one archive. The tree is listed and sorted first, then the files' bytes
 * are streamed back to back into a single block while a node is recorded for each file and folder
 * with its place in that data. The writer is driven in a fixed order: create, begin the block, add
 * data and nodes, finalize. Any failing step ends the command through the error reporter, whose
 * result is the exit status.
 */
#include "ArchiveTool.h"

#include "Runtime/Archive/ArchiveStorageWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int32_t kChunkSize = 131072;
// Files pass through a buffer of 1 MiB, so memory use does not grow with file size.
constexpr size_t kReadPieceSize = 1 << 20;

struct Entry
{
    std::string archivePath;
    fs::path source;
    bool isDirectory;
};

// Every file and folder under the root, in byte-wise path order, so that the
// same tree always packs into the same bytes.
bool CollectEntries(const fs::path& root, std::vector<Entry>& entries)
{
    std::error_code error;
    fs::recursive_directory_iterator it(root, error), end;
    for (; !error && it != end; it.increment(error))
    {
        const fs::path relative = it->path().lexically_relative(root);
        const bool isDirectory = it->is_directory(error);
        if (!isDirectory && !it->is_regular_file(error))
            continue;
        // The generic form uses '/' on every platform, so stored paths and their order do not
        // depend on the host's separator.
        entries.push_back({relative.generic_string(), it->path(), isDirectory});
    }
    if (error)
        return false;
    // Directory iteration has no specified order. A folder also sorts before its contents, since
    // "a" is a prefix of "a/b".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.archivePath < b.archivePath; });
    return true;
}

bool AddFileData(ArchiveStorageWriter& writer, const fs::path& source, uint64_t& size)
{
    std::ifstream stream(source, std::ios::binary);
    if (!stream)
        return false;
    std::vector<char> buffer(kReadPieceSize);
    size = 0;
    while (stream)
    {
        stream.read(buffer.data(), std::streamsize(buffer.size()));
        // The last read usually comes up short and puts the stream in a failed state, yet its
        // bytes count. A 2.5 MiB file gives two full pieces and one of half a MiB.
        const std::streamsize got = stream.gcount();
        if (got > 0 && !writer.AddData(buffer.data(), uint64_t(got)))
            return false;
        size += uint64_t(got);
    }
    // The loop also ends on a read error; the end-of-file flag tells a complete file from a broken
    // read.
    return stream.eof();
}
} // namespace

int PackArchive(const PackOptions& options)
{
    const fs::path root(options.directory);
    std::error_code error;
    if (!fs::is_directory(root, error))
        return ReportToolError("not a folder: " + options.directory);
    std::vector<Entry> entries;
    if (!CollectEntries(root, entries))
        return ReportToolError("cannot list the folder " + options.directory);

    const std::string output = fs::absolute(options.output, error).string();
    ArchiveStorageWriter writer;
    if (!writer.Create(output.c_str(), !options.blocksInfoAtEnd, options.webSignature))
        return ReportToolError("cannot create " + options.output);
    // Any value but "lz4" gets the uncompressed block; the command line lets just "none" and "lz4"
    // through.
    const bool begun =
        options.compression == "lz4"
            ? writer.BeginChunkedBlock(kCompressionLz4, ArchiveStorageWriter::kDefaultLevel, kChunkSize)
            : writer.BeginStreamedBlock(kCompressionNone, ArchiveStorageWriter::kDefaultLevel);
    if (!begun)
        return ReportToolError("cannot begin a block of " + options.compression + " data");

    // Running position in the uncompressed data, and at the end its total size. Folders add
    // nothing: folder a, then a/x of 10 bytes and a/y of 5, get offsets 0, 0 and 10, and the total
    // is 15.
    uint64_t offset = 0;
    size_t files = 0;
    size_t folders = 0;
    for (const Entry& entry : entries)
    {
        uint64_t size = 0;
        if (!entry.isDirectory && !AddFileData(writer, entry.source, size))
            return ReportToolError("cannot read " + entry.source.string());
        const uint32_t flags = entry.isDirectory ? uint32_t(kNodeDirectory) : 0u;
        if (!writer.AddNode(entry.archivePath.c_str(), flags, offset, size))
            return ReportToolError("cannot add the node " + entry.archivePath);
        offset += size;
        (entry.isDirectory ? folders : files) += 1;
    }
    uint32_t crc = 0;
    if (!writer.Finalize(crc))
        return ReportToolError("cannot finish " + options.output);
    std::printf("packed %zu files and %zu folders, %llu bytes of data, into %s\n", files, folders,
                static_cast<unsigned long long>(offset), options.output.c_str());
    std::printf("crc32 %08x\n", crc);
    return 0;
}

int ReportToolError(const std::string& message)
{
    std::fprintf(stderr, "orvex-archive: %s\n", message.c_str());
    return 1;
}
