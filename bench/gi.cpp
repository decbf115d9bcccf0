// Reading a system's 4 MiB input workspace at scene load: the kit's reader
// through the engine's paged stream over a FileAccessor, against one read()
// of the whole file and the same header and block copies from memory.

#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "platform/gikit/KitMemory.h"
#include "platform/gikit/KitObjects.h"
#include "tests/support/GIChunkWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// 4 MiB is 4194304, which divided by 32 gives 131072 clusters. The same constant builds the file
// and checks what the reader returns.
constexpr int kClusters = (4 << 20) / 32;

// Owns a temporary folder holding the one workspace file, together with the engine's file system,
// for as long as the object lives.
class WorkspaceFile
{
public:
    WorkspaceFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the string holds the real folder name only after the call.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Folder = pattern;
        m_Path = m_Folder + "/3f.iws.neo";
        gitest::SystemDescription system = gitest::RowSystem(gitest::MakeId(0x3f), kClusters);
        gitest::WriteFile(m_Path, gitest::InputWorkspaceChunk(system).Write());
        CreateFileSystem();
    }
    ~WorkspaceFile()
    {
        // Teardown runs opposite to construction: the file system goes first, then the folder it
        // was reading from.
        DestroyFileSystem();
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument, so no filesystem
        // error is thrown out of the destructor.
        std::filesystem::remove_all(m_Folder, ignored);
    }
    const char* Path() const { return m_Path.c_str(); }

private:
    std::string m_Folder;
    std::string m_Path;
};

// The file is built on first use and kept until the process exits, so both cases read the same
// bytes and neither pays for writing them in its timed loop.
const WorkspaceFile& TheFile()
{
    static WorkspaceFile file;
    return file;
}

void GeoStreamOurs(benchmark::State& state)
{
    const WorkspaceFile& file = TheFile();
    for (auto _ : state)
    {
        // The accessor and the stream are made anew in every iteration, so opening the file is
        // part of the measured time, as it is in the baseline.
        FileAccessor accessor;
        if (!accessor.Open(file.Path(), FileOpenMode::Read))
        {
            state.SkipWithError("open failed");
            return;
        }
        OrvexGeoStream stream(&accessor);
        gikit::InputWorkspace* workspace = gikit::ReadInputWorkspace(stream, gikit::kAllSections);
        // The null test comes first because ClusterCount dereferences the workspace. The count
        // then proves that the input was read as it was written.
        if (!workspace || gikit::ClusterCount(*workspace) != kClusters)
        {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(workspace->blocks[0].data);
        // The workspace is released inside the loop, so its cost is timed in both cases and
        // objects do not pile up over the iterations.
        gikit::ReleaseObject(workspace);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file.Path())));
}

void GeoStreamBaseline(benchmark::State& state)
{
    const WorkspaceFile& file = TheFile();
    size_t size = std::filesystem::file_size(file.Path());
    // The buffer is allocated once, outside the timed loop, so the baseline pays for reading into
    // it but not for creating it.
    std::vector<uint8_t> bytes(size);
    for (auto _ : state)
    {
        int descriptor = open(file.Path(), O_RDONLY);
        // The copies below index into the whole file, so a read that returns fewer bytes than the
        // file size ends the case.
        if (read(descriptor, bytes.data(), size) != ssize_t(size))
        {
            state.SkipWithError("read failed");
            return;
        }
        close(descriptor);
        // The same copies the reader makes: the object with its header, then
        // each block's contents into its own aligned block.
        auto* workspace = gikit::NewObject<gikit::InputWorkspace>("InputWorkspace");
        // The first 8 bytes of the file are skipped; the workspace header follows them directly.
        size_t offset = 8;
        std::memcpy(workspace->header, bytes.data() + offset, sizeof(workspace->header));
        offset += sizeof(workspace->header);
        // Blocks must be walked in order, since where one starts depends on the length of the one
        // before. Each has 8 bytes of tags and length, then its contents: a block at offset 1000
        // with length 100 has its data at 1008, and the next block starts at 1108.
        for (gikit::DataBlock& block : workspace->blocks)
        {
            std::memcpy(&block.tag, bytes.data() + offset, 2);
            std::memcpy(&block.secondTag, bytes.data() + offset + 2, 2);
            std::memcpy(&block.length, bytes.data() + offset + 4, 4);
            offset += 8;
            block.data = gikit::Allocate(size_t(block.length), 16, "InputWorkspace");
            std::memcpy(block.data, bytes.data() + offset, size_t(block.length));
            offset += size_t(block.length);
        }
        benchmark::DoNotOptimize(workspace->blocks[0].data);
        gikit::ReleaseObject(workspace);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
} // namespace

BENCHMARK(GeoStreamOurs)->Name("GeoStream/ours");
BENCHMARK(GeoStreamBaseline)->Name("GeoStream/baseline");
