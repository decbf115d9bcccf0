// Reading a large file through the virtual file system (a FileAccessor on the
// local handler) against plain read() calls on a descriptor. Both read the same
// warm 256 MiB file in 1 MiB chunks.

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr size_t kFileSize = 256u << 20;
constexpr size_t kChunkSize = 1u << 20;

// The file lives in a temporary folder for the length of the program.
class LargeFile
{
public:
    LargeFile()
    {
        // mkdtemp writes the final name over the XXXXXX in place, so it needs a mutable buffer,
        // and pattern holds the real folder afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Folder = pattern;
        m_Path = m_Folder + "/large.bin";
        std::vector<char> chunk(kChunkSize);
        // The cast keeps bits 24 to 31 of the product: i = 1 gives 0x9E and i = 2 gives 0x3C.
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>(i * 2654435761u >> 24);
        const int descriptor = open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The chunk size divides the file size exactly, so 256 full writes fill the file with no
        // partial chunk at the end.
        for (size_t written = 0; written < kFileSize; written += chunk.size())
        {
            if (write(descriptor, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
                throw std::runtime_error("cannot write the benchmark file");
        }
        close(descriptor);
        CreateFileSystem();
    }
    ~LargeFile()
    {
        DestroyFileSystem();
        // Passing an error_code selects the overload that reports failure instead of throwing,
        // which a destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    const char* Path() const { return m_Path.c_str(); }

private:
    std::string m_Folder;
    std::string m_Path;
};

// The first caller pays for writing the file and later callers share it. Both benchmarks call this
// ahead of their loops, so that cost is not timed.
const LargeFile& TheFile()
{
    static LargeFile file;
    return file;
}

void ReadFileOurs(benchmark::State& state)
{
    const LargeFile& file = TheFile();
    std::vector<char> buffer(kChunkSize);
    for (auto _ : state)
    {
        // Opening is part of each timed iteration, as it is in the baseline.
        FileAccessor accessor;
        if (!accessor.Open(file.Path(), FileOpenMode::Read))
        {
            // SkipWithError does not leave a ranged for loop by itself, hence the return.
            state.SkipWithError("open failed");
            return;
        }
        uint64_t total = 0;
        uint64_t count = 0;
        // Bytes are added only when Read returns true, so data lost at the end shows up in the
        // size check below.
        while (accessor.Read(buffer.size(), buffer.data(), &count))
            total += count;
        benchmark::DoNotOptimize(total);
        if (total != kFileSize)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void ReadFileBaseline(benchmark::State& state)
{
    const LargeFile& file = TheFile();
    std::vector<char> buffer(kChunkSize);
    for (auto _ : state)
    {
        const int descriptor = open(file.Path(), O_RDONLY);
        uint64_t total = 0;
        ssize_t count = 0;
        // Zero marks the end of the file and -1 an error. Both stop the loop, so a failed open or
        // read is noticed as a total below kFileSize.
        while ((count = read(descriptor, buffer.data(), buffer.size())) > 0)
            total += static_cast<uint64_t>(count);
        close(descriptor);
        benchmark::DoNotOptimize(total);
        if (total != kFileSize)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
} // namespace

BENCHMARK(ReadFileOurs)->Name("ReadFile/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileBaseline)->Name("ReadFile/baseline")->Unit(benchmark::kMillisecond);
