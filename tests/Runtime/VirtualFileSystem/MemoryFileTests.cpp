/*
 * Tests MemoryFile, a handle with a mode and a position over reference-counted file data. Most
 * cases start from a file that makes its own data, while others pass in a
 * MultiBlocksMemoryFileData to see how handles share it. Reads, writes and seeks go through the
 * handle and move its position; the data holds the bytes and the length. Closing a handle gives up
 * its reference but leaves the data to its other holders.
 */
#include "Runtime/VirtualFileSystem/MemoryFile.h"
#include "Runtime/VirtualFileSystem/MultiBlocksMemoryFileData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Reads from offset 0 whatever the position is. ReadAt moves the position, so check Position
// before calling this.
std::string ReadAll(MemoryFile& file)
{
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    uint64_t read = 0;
    EXPECT_TRUE(file.ReadAt(0, bytes.size(), bytes.data(), &read));
    bytes.resize(static_cast<size_t>(read));
    return bytes;
}

// A read-write file holding "0123456789".
struct TenByteFile
{
    TenByteFile()
    {
        uint64_t written = 0;
        EXPECT_TRUE(file.Write(10, "0123456789", &written));
        EXPECT_EQ(written, 10u);
    }
    MemoryFile file{kMemFile, nullptr, FileOpenMode::ReadWrite};
};
} // namespace

TEST(MemoryFile, SparseWriteReadsZerosWhereNothingWasWritten)
{
    MemoryFile file(kMemFile, nullptr, FileOpenMode::ReadWrite);
    EXPECT_EQ(file.Size(), 0u);

    uint64_t written = 0;
    // The write starts far beyond the empty file's end. The length becomes 20000 + 10 = 20010, and
    // the position follows to the end of the written bytes.
    ASSERT_TRUE(file.WriteAt(20000, 10, "abcdefghij", &written));
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(file.Size(), 20010u);
    EXPECT_EQ(file.Position(), 20010u);

    // The non-zero fill proves that the zeros checked below were put there by the read.
    std::vector<uint8_t> bytes(20010, 0xAB);
    uint64_t read = 0;
    ASSERT_TRUE(file.ReadAt(0, bytes.size(), bytes.data(), &read));
    ASSERT_EQ(read, 20010u);
    // Never-written blocks and the unwritten head of the written block alike.
    for (size_t i = 0; i < 20000; ++i)
        ASSERT_EQ(bytes[i], 0) << "at " << i;
    EXPECT_EQ(std::string(bytes.begin() + 20000, bytes.end()), "abcdefghij");
}

TEST(MemoryFile, ReadAtTheEndSucceedsWithNothingAndKeepsThePosition)
{
    TenByteFile ten;
    ASSERT_TRUE(ten.file.Seek(3, FileSeekOrigin::Begin));
    char buffer[4];
    uint64_t read = 99;
    // Offset 10 is exactly the end and 50 lies well past it. Both succeed with a count of 0 and
    // leave the position at 3.
    EXPECT_TRUE(ten.file.ReadAt(10, sizeof buffer, buffer, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(ten.file.ReadAt(50, sizeof buffer, buffer, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(ten.file.Position(), 3u);

    // Only bytes 8 and 9 are left, so a request for 4 is cut to 2. Since bytes were read, the
    // position moves to 8 + 2 = 10.
    EXPECT_TRUE(ten.file.ReadAt(8, sizeof buffer, buffer, &read));
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(ten.file.Position(), 10u);
}

TEST(MemoryFile, SeekTargetsAndRefusals)
{
    struct Case
    {
        uint64_t start;
        int64_t offset;
        FileSeekOrigin origin;
        bool succeeds;
        uint64_t position;
    };
    // Targets from 0 to 10 are accepted, the end included. Anything outside is refused and the
    // position stays: from 5, End with -11 gives 10 - 11 = -1, so it remains 5.
    const Case cases[] = {
        {0, 0, FileSeekOrigin::End, true, 10},
        // From the end the target is the size plus the offset, as for local files.
        {0, -4, FileSeekOrigin::End, true, 6},
        {0, -10, FileSeekOrigin::End, true, 0},
        {5, 4, FileSeekOrigin::End, false, 5},
        {5, -11, FileSeekOrigin::End, false, 5},
        {10, 1, FileSeekOrigin::Current, false, 10},
        {4, -3, FileSeekOrigin::Current, true, 1},
        {4, -5, FileSeekOrigin::Current, false, 4},
        {4, 6, FileSeekOrigin::Current, true, 10},
        {4, 7, FileSeekOrigin::Begin, true, 7},
        {4, 11, FileSeekOrigin::Begin, false, 4},
        {4, -1, FileSeekOrigin::Begin, false, 4},
        // Any other origin seeks from the beginning.
        {4, 2, static_cast<FileSeekOrigin>(0), true, 2},
    };
    for (const Case& c : cases)
    {
        TenByteFile ten;
        ASSERT_TRUE(ten.file.Seek(static_cast<int64_t>(c.start), FileSeekOrigin::Begin));
        EXPECT_EQ(ten.file.Seek(c.offset, c.origin), c.succeeds)
            << "from " << c.start << " by " << c.offset << " origin " << static_cast<int>(c.origin);
        EXPECT_EQ(ten.file.Position(), c.position)
            << "from " << c.start << " by " << c.offset << " origin " << static_cast<int>(c.origin);
    }
}

TEST(MemoryFile, ModeDecidesWhatIsAllowed)
{
    struct Case
    {
        FileOpenMode mode;
        bool canRead;
        bool canWrite;
    };
    const Case cases[] = {
        {FileOpenMode::Read, true, false},
        {FileOpenMode::Write, false, true},
        {FileOpenMode::ReadWrite, true, true},
        {FileOpenMode::Append, false, true},
    };
    for (const Case& c : cases)
    {
        MultiBlocksMemoryFileData* data = NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, 8192u);
        data->WriteBytes(0, 4, "data");
        MemoryFile file(kMemFile, data, c.mode);
        // The file holds its own reference, so the test can drop the one it got on creation. The
        // data then lives as long as the file.
        data->Release();

        char buffer[4];
        uint64_t count = 0;
        EXPECT_EQ(file.ReadAt(0, 4, buffer, &count), c.canRead) << static_cast<int>(c.mode);
        EXPECT_EQ(file.WriteAt(0, 2, "DA", &count), c.canWrite) << static_cast<int>(c.mode);
        EXPECT_EQ(file.SetLength(1), c.canWrite) << static_cast<int>(c.mode);
        // Only the writable modes were cut to 1 byte; a refused SetLength leaves all 4.
        EXPECT_EQ(file.Size(), c.canWrite ? 1u : 4u) << static_cast<int>(c.mode);
    }
}

TEST(MemoryFile, SetLengthKeepsThePosition)
{
    TenByteFile ten;
    ASSERT_TRUE(ten.file.Seek(8, FileSeekOrigin::Begin));
    ASSERT_TRUE(ten.file.SetLength(4));
    // Position 8 now lies beyond the 4-byte end. Shortening doesn't pull it back, although Seek
    // would refuse such a target.
    EXPECT_EQ(ten.file.Position(), 8u);
    EXPECT_EQ(ReadAll(ten.file), "0123");
}

// After Close, operations return false while Size and Position give 0, even though the file held
// 10 bytes.
TEST(MemoryFile, ClosedFileRefusesEverything)
{
    TenByteFile ten;
    ASSERT_TRUE(ten.file.Close());
    EXPECT_FALSE(ten.file.IsOpen());
    EXPECT_FALSE(ten.file.Close());

    char buffer[4];
    uint64_t count = 0;
    EXPECT_FALSE(ten.file.Read(4, buffer, &count));
    EXPECT_FALSE(ten.file.Write(4, "abcd", &count));
    EXPECT_FALSE(ten.file.Seek(0, FileSeekOrigin::Begin));
    EXPECT_FALSE(ten.file.SetLength(0));
    EXPECT_EQ(ten.file.Size(), 0u);
    EXPECT_EQ(ten.file.Position(), 0u);
}

TEST(MemoryFile, FilesOnSharedDataKeepTheirOwnPositionAndReference)
{
    MultiBlocksMemoryFileData* data = NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, 8192u);
    {
        MemoryFile writer(kMemFile, data, FileOpenMode::Write);
        MemoryFile reader(kMemFile, data, FileOpenMode::Read);
        // One reference belongs to the test and one to each of the two files.
        EXPECT_EQ(data->GetRefCount(), 3);

        ASSERT_TRUE(writer.Write(6, "shared", nullptr));
        char buffer[3];
        uint64_t read = 0;
        // The reader starts at its own position 0, so it sees the writer's bytes although the
        // writer already stands at 6.
        ASSERT_TRUE(reader.Read(3, buffer, &read));
        EXPECT_EQ(std::string(buffer, 3), "sha");
        EXPECT_EQ(reader.Position(), 3u);
        EXPECT_EQ(writer.Position(), 6u);

        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(data->GetRefCount(), 2);
    }
    // Leaving the scope released the reader's reference without an explicit Close. The test's own
    // reference keeps the data valid for these checks and must be released last.
    EXPECT_EQ(data->GetRefCount(), 1);
    EXPECT_EQ(data->GetDataLength(), 6u);
    data->Release();
}

TEST(MemoryFile, OffsetsAndLengthsBeyondFourGigabytes)
{
    MemoryFile file(kMemFile, nullptr, FileOpenMode::ReadWrite);
    // The offset is 5 * 2^30 + 3 = 5368709123, above the 32-bit limit of 4294967295. Cut to 32
    // bits it would become 1073741827, and the size and position checks would fail.
    const uint64_t far = (uint64_t(5) << 30) + 3;
    uint64_t written = 0;
    ASSERT_TRUE(file.WriteAt(far, 4, "tail", &written));
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(file.Size(), far + 4);

    ASSERT_TRUE(file.Seek(-4, FileSeekOrigin::End));
    EXPECT_EQ(file.Position(), far);
    char buffer[4];
    uint64_t read = 0;
    ASSERT_TRUE(file.Read(4, buffer, &read));
    EXPECT_EQ(std::string(buffer, 4), "tail");
}
