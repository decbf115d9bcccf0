/*
 * Writes a map of named byte buffers to disk, either as loose files in a folder or as one chunked
 * archive. Both archive paths make their calls in the same order: Create, BeginChunkedBlock, then
 * AddData with AddNode for each file, and Finalize at the end. A node records where its file's
 * bytes start in the joined data, so the running offset must follow the order of the AddData
 * calls. Failures go through Report, whose false result becomes the caller's own.
 */
#include "BundleOutput.h"

#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/PlayerDataArchive.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

constexpr int32_t kArchiveChunkSize = 131072;

bool Report(const std::string& message)
{
    std::fprintf(stderr, "orvex-bundle: %s\n", message.c_str());
    return false;
}

bool WriteArchive(const std::map<std::string, std::vector<uint8_t>>& files, const fs::path& path)
{
    ArchiveStorageWriter writer;
    if (!writer.Create(path.string().c_str(), true, false) ||
        !writer.BeginChunkedBlock(kCompressionLz4, ArchiveStorageWriter::kDefaultLevel, kArchiveChunkSize))
        return Report("cannot create " + path.string());
    uint64_t offset = 0;
    // The map yields files in name order. Sizes of 100 and 50 bytes give nodes at offsets 0 and
    // 100.
    for (const auto& [name, bytes] : files)
    {
        if (!writer.AddData(bytes.data(), bytes.size()) || !writer.AddNode(name.c_str(), 0, offset, bytes.size()))
            return Report("cannot add " + name + " to " + path.string());
        offset += bytes.size();
    }
    uint32_t crc = 0;
    if (!writer.Finalize(crc))
        return Report("cannot finish " + path.string());
    return true;
}

constexpr uint32_t kSerializedFileNode = 4;

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the state is tested after it.
    // A stream that never opened fails the same test.
    stream.close();
    return stream.good() || Report("cannot write " + path.string());
}
} // namespace

bool WriteDataFolder(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& dataFolder,
                     bool archive)
{
    const fs::path folder(dataFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder may exist already, so the outcome is judged by what is there now and not by the
    // error code.
    if (!fs::is_directory(folder, error))
        return Report("cannot create the folder " + dataFolder);
    const fs::path archivePath = folder / kPlayerDataArchiveName;
    if (archive)
    {
        for (const auto& [name, bytes] : files)
            fs::remove(folder / name, error);
        return WriteArchive(files, archivePath);
    }
    // The archive is looked in first: a stale one would hide the new files.
    fs::remove(archivePath, error);
    for (const auto& [name, bytes] : files)
        if (!WriteFile(folder / name, bytes))
            return false;
    return true;
}

bool WriteAssetBundle(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& firstFile,
                      const std::string& path, bool compress)
{
    // Pointers into the caller's map avoid copying the buffers. With files a, b, c and b as
    // `firstFile`, the order becomes b, a, c; without a match it stays the name order.
    std::vector<const std::pair<const std::string, std::vector<uint8_t>>*> order;
    for (const auto& file : files)
    {
        if (file.first == firstFile)
            order.insert(order.begin(), &file);
        else
            order.push_back(&file);
    }
    std::error_code error;
    // A bare file name has no parent, so there is no folder to create.
    if (fs::path(path).has_parent_path())
        fs::create_directories(fs::path(path).parent_path(), error);
    ArchiveStorageWriter writer;
    if (!writer.Create(path.c_str(), true, false) ||
        !writer.BeginChunkedBlock(compress ? kCompressionLz4 : kCompressionNone, ArchiveStorageWriter::kDefaultLevel,
                                  kArchiveChunkSize))
        return Report("cannot create " + path);
    uint64_t offset = 0;
    for (const auto* file : order)
    {
        const std::vector<uint8_t>& bytes = file->second;
        if (!writer.AddData(bytes.data(), bytes.size()) ||
            !writer.AddNode(file->first.c_str(), kSerializedFileNode, offset, bytes.size()))
            return Report("cannot add " + file->first + " to " + path);
        offset += bytes.size();
    }
    uint32_t crc = 0;
    if (!writer.Finalize(crc))
        return Report("cannot finish " + path);
    return true;
}
