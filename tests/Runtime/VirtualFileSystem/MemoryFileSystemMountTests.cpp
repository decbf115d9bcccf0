/*
 * Checks a memory file system that is reached through the process's file system instead of being
 * called directly. FileEntryData binds paths beginning with mem:/ to it, and FileAccessor then
 * carries reads, writes and seeks there. The last two tests name no mounted path: they wrap a raw
 * buffer in an entry and open that entry, once with the caller keeping the buffer and once with
 * ownership handed over.
 */
#include "FileSystemTestFixture.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
class MountedMemoryFileSystemTest : public FileSystemTest
{
protected:
    MountedMemoryFileSystemTest() { memory = GetFileSystem()->AcquireMemoryFileSystem(); }

    // ASSERT macros return only from this helper, so a failed write is recorded but the calling
    // test carries on.
    static void Write(const char* path, const std::string& text)
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(path, FileOpenMode::Write));
        uint64_t written = 0;
        ASSERT_TRUE(file.Write(text.size(), text.data(), &written));
        ASSERT_EQ(written, text.size());
    }

    static std::string ReadFrom(FileAccessor& file)
    {
        std::string text(static_cast<size_t>(file.Size()), '\0');
        uint64_t read = 0;
        EXPECT_TRUE(file.ReadAt(0, text.size(), text.data(), &read));
        text.resize(static_cast<size_t>(read));
        return text;
    }

    MemoryFileSystem* memory = nullptr;
};
} // namespace

TEST_F(MountedMemoryFileSystemTest, PathsUnderTheMountPointBindToIt)
{
    ASSERT_NE(memory, nullptr);
    FileEntryData inside("mem:/A/B.txt");
    EXPECT_EQ(inside.handler, memory);
    // A local path that merely contains the mount point stays with the local handler.
    FileEntryData outside(PathOf("mem:/x").c_str());
    EXPECT_NE(outside.handler, memory);
}

TEST_F(MountedMemoryFileSystemTest, CreatedFileShowsInARecursiveListing)
{
    FileEntryData created("mem:/A/B.txt");
    ASSERT_TRUE(memory->CreateAsFile(created));
    Write("mem:/A/C.bin", "bytes");

    FileEnumerationList found;
    // mem:/a was not created as a directory, so the recursive listing holds just the two files,
    // under lower-case names.
    ASSERT_TRUE(GetFileSystem()->Enumerate("mem:/", found, true, 0));
    std::vector<std::string> paths;
    for (const FileEnumerationEntry& item : found)
        paths.emplace_back(item.path);
    EXPECT_THAT(paths, ElementsAre("mem:/a/b.txt", "mem:/a/c.bin"));
}

TEST_F(MountedMemoryFileSystemTest, FileDeletedWhileOpenStaysReadableThroughTheAccessor)
{
    Write("mem:/level.bin", "level data");
    FileAccessor reader;
    ASSERT_TRUE(reader.Open("mem:/level.bin", FileOpenMode::Read));

    ASSERT_TRUE(DeleteFileOrDirectory("mem:/level.bin", false));
    FileEntryData gone("mem:/level.bin");
    EXPECT_FALSE(gone.Exists());

    EXPECT_EQ(ReadFrom(reader), "level data");
    // The size is still 10 after the delete, so the target is 10 - 4 = 6, where "data" starts.
    ASSERT_TRUE(reader.Seek(-4, FileSeekOrigin::End));
    char tail[4];
    uint64_t read = 0;
    ASSERT_TRUE(reader.Read(4, tail, &read));
    EXPECT_EQ(std::string(tail, 4), "data");
}

TEST_F(MountedMemoryFileSystemTest, EntryOverACallersBufferReadsThroughAnAccessor)
{
    char header[] = "ARCHIVE-HEADER";
    FileEntryData entry;
    // Length 14 leaves out the array's terminating zero. The final false keeps ownership with the
    // test, so header has to outlive the open file.
    ASSERT_TRUE(MakeMemoryFileEntry(entry, kMemFile, FileOpenMode::Read, header, 14, false));

    FileAccessor file;
    ASSERT_TRUE(file.Open(entry, FileOpenMode::Read));
    EXPECT_EQ(file.Size(), 14u);
    EXPECT_EQ(ReadFrom(file), "ARCHIVE-HEADER");
    EXPECT_FALSE(file.Write(1, "x", nullptr));
    EXPECT_TRUE(file.Close());
}

TEST_F(MountedMemoryFileSystemTest, EntryOverOwnedBytesFreesThemWhenClosed)
{
    void* bytes = ORVEX_MALLOC(kMemFile, 8);
    std::memcpy(bytes, "12345678", 8);
    FileEntryData entry;
    // The final true hands the allocation over, which is why the test has no free call of its own.
    ASSERT_TRUE(MakeMemoryFileEntry(entry, kMemFile, FileOpenMode::ReadWrite, bytes, 8, true));

    FileAccessor file;
    ASSERT_TRUE(file.Open(entry, FileOpenMode::ReadWrite));
    // Offset 8 is the current end, so this grows the file from 8 to 12 bytes instead of
    // overwriting.
    ASSERT_TRUE(file.WriteAt(8, 4, "9abc", nullptr));
    EXPECT_EQ(ReadFrom(file), "123456789abc");
    // The leak checker of the sanitizer build sees whether closing freed the bytes.
    EXPECT_TRUE(file.Close());
}
