// Reading every node of an LZ4-chunked archive through the archive file system
// (mount, open each node, read it in 1 MiB pieces) against decoding the same
// LZ4 chunks straight into memory. Both produce the same 64 MiB of data.

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <benchmark/benchmark.h>
#include <lz4.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Writes generated nodes to a temporary archive and keeps the same bytes as separately compressed
// chunks in memory, then times reading them back by each route. BenchArchive does all the
// preparation in its constructor and is built once, on the first call to Archive, so both
// benchmarks share it and neither times the setup. The sizes depend on each other: a node and the
// read buffer must each be a whole number of chunks, here 8, which makes 512 chunks in all.
constexpr size_t kNodeCount = 64;
constexpr size_t kNodeSize = 1u << 20;
constexpr int32_t kChunkSize = 131072;
constexpr size_t kReadPieceSize = 1u << 20;

// The content depends only on the node number, so every run compresses the same data. In each 1024
// bytes the first 256 are noise and the other 768 repeat the letters a to s, giving LZ4 both hard
// and easy stretches. Byte 300 has 300 >> 8 = 1, so it is 'a' + 300 % 19 = 'p'.
std::vector<char> NodeContent(size_t node)
{
    std::vector<char> bytes(kNodeSize);
    uint32_t state = uint32_t(node) * 2654435761u + 1;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        state = state * 1664525u + 1013904223u;
        bytes[i] = (i >> 8) % 4 == 0 ? char(state >> 24) : char('a' + i % 19);
    }
    return bytes;
}

// The archive on disk, mounted for the program's length, and the same data as
// LZ4 chunks in memory.
class BenchArchive
{
public:
    BenchArchive()
    {
        CreateFileSystem();
        // mkdtemp needs a writable string ending in six X characters and replaces them in place,
        // so pattern holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Folder = pattern;
        const std::string path = m_Folder + "/bench.orvex";

        ArchiveStorageWriter writer;
        // The chunk size must match the one used for m_Chunks below, or the two benchmarks would
        // decode different block sizes.
        if (!writer.Create(path.c_str(), true, false) ||
            !writer.BeginChunkedBlock(kCompressionLz4, 1, kChunkSize))
            throw std::runtime_error("cannot create the archive");
        for (size_t node = 0; node < kNodeCount; ++node)
        {
            const std::vector<char> content = NodeContent(node);
            m_NodePaths.push_back("bench:/node" + std::to_string(node));
            // The node's offset counts uncompressed bytes and relies on nodes being added in order
            // without gaps: node 3 starts at 3 * 1048576 = 3145728.
            if (!writer.AddData(content.data(), content.size()) ||
                !writer.AddNode(("node" + std::to_string(node)).c_str(), 0, node * kNodeSize, kNodeSize))
                throw std::runtime_error("cannot fill the archive");
            for (size_t at = 0; at < content.size(); at += kChunkSize)
            {
                // The buffer has LZ4's worst-case size, so even the noisy parts fit; it is cut to
                // the real size afterwards, because the decoder takes the chunk's length from it.
                std::vector<char> chunk(LZ4_compressBound(kChunkSize));
                const int size =
                    LZ4_compress_default(content.data() + at, chunk.data(), kChunkSize, int(chunk.size()));
                chunk.resize(size);
                m_Chunks.push_back(std::move(chunk));
            }
        }
        uint32_t crc = 0;
        // The archive has to be finished before it is mounted from the same path below.
        if (!writer.Finalize(crc))
            throw std::runtime_error("cannot finish the archive");

        // This prefix is the one m_NodePaths carries, which is how opening "bench:/node0" reaches
        // this archive.
        m_FileSystem = new ArchiveFileSystem("bench:");
        if (!m_FileSystem->MountArchive(path.c_str(), nullptr))
            throw std::runtime_error("cannot mount the archive");
        GetFileSystem()->Mount(m_FileSystem);
    }
    ~BenchArchive()
    {
        // Teardown runs in reverse: unmount before deleting the mounted object, and delete the
        // folder last. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        GetFileSystem()->Unmount(m_FileSystem);
        delete m_FileSystem;
        DestroyFileSystem();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    const std::vector<std::string>& NodePaths() const { return m_NodePaths; }
    const std::vector<std::vector<char>>& Chunks() const { return m_Chunks; }

private:
    std::string m_Folder;
    ArchiveFileSystem* m_FileSystem = nullptr;
    std::vector<std::string> m_NodePaths;
    std::vector<std::vector<char>> m_Chunks;
};

BenchArchive& Archive()
{
    static BenchArchive archive;
    return archive;
}

void ReadArchiveOurs(benchmark::State& state)
{
    BenchArchive& archive = Archive();
    std::vector<char> buffer(kReadPieceSize);
    for (auto _ : state)
    {
        uint64_t total = 0;
        for (const std::string& path : archive.NodePaths())
        {
            FileAccessor file;
            if (!file.Open(path.c_str(), FileOpenMode::Read))
            {
                state.SkipWithError("cannot open a node");
                return;
            }
            uint64_t got = 0;
            // A full node takes one 1 MiB read, then a second that yields nothing and ends the
            // loop. A failed read ends it too, and the total below tells the two apart.
            while (file.Read(buffer.size(), buffer.data(), &got) && got > 0)
                total += got;
            file.Close();
        }
        if (total != kNodeCount * kNodeSize)
        {
            state.SkipWithError("short read");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kNodeCount * kNodeSize));
}

void ReadArchiveBaseline(benchmark::State& state)
{
    BenchArchive& archive = Archive();
    std::vector<char> buffer(kReadPieceSize);
    for (auto _ : state)
    {
        size_t at = 0;
        for (const std::vector<char>& chunk : archive.Chunks())
        {
            // Output goes round in the 1 MiB buffer. After eight chunks at is 8 * 131072 =
            // 1048576, so the ninth starts again at 0 and never runs past the end.
            if (at == buffer.size())
                at = 0;
            const int size =
                LZ4_decompress_safe(chunk.data(), buffer.data() + at, int(chunk.size()), kChunkSize);
            // LZ4 returns a negative number for malformed input, so this one test catches both
            // errors and short chunks before at is advanced.
            if (size != kChunkSize)
            {
                state.SkipWithError("decode failed");
                return;
            }
            at += size_t(size);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts decompressed bytes, 64 MiB per iteration as in the other benchmark, so the two
    // throughputs compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kNodeCount * kNodeSize));
}
} // namespace

BENCHMARK(ReadArchiveOurs)->Name("ReadArchive/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadArchiveBaseline)->Name("ReadArchive/baseline")->Unit(benchmark::kMillisecond);
