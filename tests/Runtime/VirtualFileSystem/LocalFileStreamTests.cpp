/*
 * Tests reading, writing, seeking and resizing of local files through FileAccessor. An accessor is
 * opened on a path with a mode, works at a position of its own and is closed, after which the
 * content is read back independently. Errors are reported by a false result plus the lastError of
 * the accessor's entry. Two tests count the process's open descriptors to show that opening again
 * does not leak the former stream.
 */
#include "FileSystemTestFixture.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using LocalFileStreamTest = FileSystemTest;

// Counts the entries of /proc/self/fd, which exists on Linux. The directory iterator holds a
// descriptor itself and is counted too, so compare one result with another and do not rely on the
// absolute number.
size_t OpenDescriptorCount()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

TEST_F(LocalFileStreamTest, OpenModesCreateTruncateKeepOrAppend)
{
    // The rows pin down how modes treat an existing "hello" when "XY" is written: Write empties it
    // first, ReadWrite overwrites in place to give "XYllo", and Append starts at position 5 to
    // give "helloXY". Read is the one mode that fails on a missing file.
    const struct
    {
        FileOpenMode mode;
        bool fileExists;
        bool opens;
        FileSystemError error;
        uint64_t positionAfterOpen;
        std::string contentAfterWritingXY;
    } cases[] = {
        {FileOpenMode::Read, false, false, FileSystemError::NotFound, 0, ""},
        {FileOpenMode::Read, true, true, FileSystemError::None, 0, "hello"},
        {FileOpenMode::Write, false, true, FileSystemError::None, 0, "XY"},
        {FileOpenMode::Write, true, true, FileSystemError::None, 0, "XY"},
        {FileOpenMode::ReadWrite, false, true, FileSystemError::None, 0, "XY"},
        {FileOpenMode::ReadWrite, true, true, FileSystemError::None, 0, "XYllo"},
        {FileOpenMode::Append, false, true, FileSystemError::None, 0, "XY"},
        {FileOpenMode::Append, true, true, FileSystemError::None, 5, "helloXY"},
    };
    int index = 0;
    for (const auto& test : cases)
    {
        // A new name per row keeps a file created by one case from being found by the next.
        const std::string path = PathOf("mode" + std::to_string(index++));
        if (test.fileExists)
            WriteText(path, "hello");
        FileAccessor accessor;
        EXPECT_EQ(accessor.Open(path.c_str(), test.mode), test.opens) << path;
        EXPECT_EQ(accessor.GetEntry().lastError, test.error) << path;
        if (!test.opens)
            continue;
        EXPECT_EQ(accessor.Position(), test.positionAfterOpen) << path;
        uint64_t written = 0;
        // In Read mode the result is deliberately not checked; the unchanged "hello" below is what
        // counts there.
        const bool wrote = accessor.Write(2, "XY", &written);
        // Closing comes before ReadText because written bytes may still sit in the stream's
        // buffer.
        EXPECT_TRUE(accessor.Close());
        if (test.mode != FileOpenMode::Read)
        {
            EXPECT_TRUE(wrote && written == 2) << path;
        }
        EXPECT_EQ(ReadText(path), test.contentAfterWritingXY) << path;
    }
}

TEST_F(LocalFileStreamTest, OpeningWithoutPermissionIsAccessDenied)
{
    // The super-user may read the file whatever its mode bits say, so the open would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    const std::string path = PathOf("locked-out");
    WriteText(path, "x");
    chmod(path.c_str(), 0);
    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(path.c_str(), FileOpenMode::Read));
    EXPECT_EQ(accessor.GetEntry().lastError, FileSystemError::AccessDenied);
}

TEST_F(LocalFileStreamTest, ReadingAtTheEnd)
{
    const std::string path = PathOf("short");
    WriteText(path, "abc");
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(path.c_str(), FileOpenMode::Read));
    char buffer[8] = {};
    // The odd start value makes sure that the count is really written by the call.
    uint64_t count = 99;
    EXPECT_TRUE(accessor.Read(8, buffer, &count));
    EXPECT_EQ(count, 3u);
    // Read and ReadAt differ at the end of the file: Read returns false with a count of 0, ReadAt
    // returns true with 0. Neither is an error, so loops over Read must look at lastError to tell
    // the end from a failure.
    EXPECT_FALSE(accessor.Read(8, buffer, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(accessor.GetEntry().lastError, FileSystemError::None);
    EXPECT_TRUE(accessor.ReadAt(3, 8, buffer, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(accessor.ReadAt(1, 8, buffer, &count));
    EXPECT_EQ(std::string(buffer, count), "bc");
}

TEST_F(LocalFileStreamTest, SeekTargetsFromEachOrigin)
{
    const std::string path = PathOf("seek");
    WriteText(path, "0123456789");
    // The rows build on one another, as they share one accessor. From 4, moving by 2 gives 6; End
    // with 3 gives 13, past the ten bytes, which is allowed. End with -11 would be -1, so it fails
    // and the position stays 13. The unknown origin 7 acts like Begin, giving 5.
    const struct
    {
        int64_t offset;
        FileSeekOrigin origin;
        bool succeeds;
        uint64_t position;
    } cases[] = {
        {4, FileSeekOrigin::Begin, true, 4},          {2, FileSeekOrigin::Current, true, 6},
        {-4, FileSeekOrigin::End, true, 6},           {0, FileSeekOrigin::End, true, 10},
        {3, FileSeekOrigin::End, true, 13},           {-11, FileSeekOrigin::End, false, 13},
        {5, static_cast<FileSeekOrigin>(7), true, 5},
    };
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(path.c_str(), FileOpenMode::Read));
    for (const auto& test : cases)
    {
        EXPECT_EQ(accessor.Seek(test.offset, test.origin), test.succeeds)
            << test.offset << " from " << static_cast<int>(test.origin);
        EXPECT_EQ(accessor.Position(), test.position)
            << test.offset << " from " << static_cast<int>(test.origin);
    }
}

TEST_F(LocalFileStreamTest, OffsetsAndSizesBeyondFourGigabytesAreKept)
{
    // A sparse file: only the last byte is written.
    const std::string path = PathOf("large.bin");
    // This is 5368709127. Cut to 32 bits it would be 1073741831, so a narrow type anywhere on the
    // way gives a clearly different position or size.
    const uint64_t farOffset = (5ull << 30) + 7;
    FileAccessor writer;
    ASSERT_TRUE(writer.Open(path.c_str(), FileOpenMode::Write));
    uint64_t written = 0;
    ASSERT_TRUE(writer.WriteAt(farOffset, 1, "Z", &written));
    EXPECT_EQ(writer.Position(), farOffset + 1);
    EXPECT_EQ(writer.Size(), farOffset + 1);
    ASSERT_TRUE(writer.Close());

    FileAccessor reader;
    ASSERT_TRUE(reader.Open(path.c_str(), FileOpenMode::Read));
    EXPECT_EQ(reader.Size(), farOffset + 1);
    ASSERT_TRUE(reader.Seek(-1, FileSeekOrigin::End));
    EXPECT_EQ(reader.Position(), farOffset);
    char byte = 0;
    uint64_t count = 0;
    EXPECT_TRUE(reader.ReadAt(farOffset, 1, &byte, &count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(byte, 'Z');
    // The length can be changed even though this accessor was opened for Read. The low 32 bits of
    // 3 << 32 are zero, so a truncated value would show up as an empty file.
    EXPECT_TRUE(reader.SetLength(3ull << 32));
    EXPECT_EQ(reader.Size(), 3ull << 32);
}

TEST_F(LocalFileStreamTest, SizeCountsBytesStillBufferedInTheStream)
{
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(PathOf("buffered").c_str(), FileOpenMode::Write));
    uint64_t written = 0;
    ASSERT_TRUE(accessor.Write(5, "12345", &written));
    // The five bytes may not have reached the file yet, but Size must include them.
    EXPECT_EQ(accessor.Size(), 5u);
    // Shortening has to deal with the buffered bytes first. If they were flushed after the cut,
    // Close would bring back "12345" instead of leaving "12".
    EXPECT_TRUE(accessor.SetLength(2));
    EXPECT_TRUE(accessor.Close());
    EXPECT_EQ(ReadText(PathOf("buffered")), "12");
}

TEST_F(LocalFileStreamTest, ClosingAnUnopenedOrClosedAccessor)
{
    FileAccessor never;
    EXPECT_TRUE(never.Close());

    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(PathOf("c").c_str(), FileOpenMode::Write));
    EXPECT_TRUE(accessor.Close());
    // IsOpen still answers true after Close, so it does not tell whether the stream can be used.
    // The Read below fails, and Position falls back to 0.
    EXPECT_TRUE(accessor.IsOpen());
    EXPECT_TRUE(accessor.Close());
    char byte;
    uint64_t count = 0;
    EXPECT_FALSE(accessor.Read(1, &byte, &count));
    EXPECT_EQ(accessor.Position(), 0u);
}

TEST_F(LocalFileStreamTest, ReopeningAnAccessorClosesTheFileItHad)
{
    WriteText(PathOf("first"), "1");
    WriteText(PathOf("second"), "22");
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(PathOf("first").c_str(), FileOpenMode::Read));
    // Taken while one file is open, so the same number after the second Open means that the first
    // descriptor was closed.
    const size_t descriptorsWithOneFile = OpenDescriptorCount();
    ASSERT_TRUE(accessor.Open(PathOf("second").c_str(), FileOpenMode::Read));
    EXPECT_EQ(accessor.Size(), 2u);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsWithOneFile);
}

TEST_F(LocalFileStreamTest, OpeningAnEntryThatIsAlreadyOpenClosesItsFormerStream)
{
    WriteText(PathOf("twice"), "abc");
    FileEntryData entry(PathOf("twice").c_str());
    ASSERT_TRUE(entry.accessorHandler->Open(entry, FileOpenMode::Read, 0));
    const size_t descriptorsWithOneFile = OpenDescriptorCount();
    // Repeating the open makes a leak add up: three streams left behind would raise the count by
    // three.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(entry.accessorHandler->Open(entry, FileOpenMode::Read, 0));
    EXPECT_EQ(OpenDescriptorCount(), descriptorsWithOneFile);
    EXPECT_EQ(entry.Size(), 3u);
    EXPECT_TRUE(entry.accessorHandler->Close(entry));
}
} // namespace
