/*
 * Tests FileHandle both on a scripted accessor, whose failures can be set exactly, and on real
 * files where reopening and locking matter. A scripted entry carries its accessor with it, so the
 * handle's calls land in the fixture's ScriptedFile and the test can inspect or change it between
 * calls. The handle keeps its own position, and the expected values follow from the byte counts
 * the accessor reports.
 */
#include "Runtime/Files/FileHandle.h"

#include "FilesTestSupport.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <cstring>

namespace
{
// Serves one in-memory file whose behaviour a test sets: opens that fail a
// number of times, writes that stop short, closes that fail.
class ScriptedFile : public FileAccessorHandler
{
public:
    int failingOpens = 0;
    int openCalls = 0;
    uint64_t writeRoom = UINT64_MAX;
    bool closeFails = false;
    std::string content;

    bool Open(FileEntryData& entry, FileOpenMode, uint32_t) override
    {
        ++openCalls;
        // The call is counted before the comparison: with failingOpens at 3, calls 1 to 3 fail and
        // the fourth succeeds.
        if (openCalls <= failingOpens)
            return false;
        // Any non-null value marks the entry as open; the other methods only test it against null.
        entry.fileHandle = this;
        m_Position = 0;
        return true;
    }
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) override
    {
        m_Position = position;
        return Read(entry, size, buffer, read);
    }
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* read) override
    {
        if (entry.fileHandle == nullptr)
            return false;
        // The comparison keeps the unsigned subtraction from wrapping when the position lies
        // beyond the end; such a read has 0 bytes available.
        const uint64_t available = m_Position < content.size() ? content.size() - m_Position : 0;
        const uint64_t count = std::min(size, available);
        std::memcpy(buffer, content.data() + m_Position, count);
        m_Position += count;
        *read = count;
        return true;
    }
    bool WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntryData& entry, uint64_t size, const void* data, uint64_t* written) override
    {
        if (entry.fileHandle == nullptr)
            return false;
        // A short write still returns true and reports the smaller count, so it is up to the
        // handle to notice the difference. writeRoom caps each call separately and is not used up.
        const uint64_t count = std::min(size, writeRoom);
        content.append(static_cast<const char*>(data), count);
        *written = count;
        return true;
    }
    bool Close(FileEntryData& entry) override
    {
        const bool wasOpen = entry.fileHandle != nullptr;
        // The entry is cleared even when the close is scripted to fail, so a second close finds
        // nothing open and succeeds.
        entry.fileHandle = nullptr;
        return !(wasOpen && closeFails);
    }
    bool Seek(FileEntryData&, int64_t, FileSeekOrigin) override { return false; }
    uint64_t Position(FileEntryData&) override { return m_Position; }
    bool SetLength(FileEntryData&, uint64_t) override { return false; }
    uint64_t Size(FileEntryData&) override { return content.size(); }

private:
    uint64_t m_Position = 0;
};

class FileHandleTest : public FileSystemTest
{
protected:
    // The path has no effect on what is read or written here; it matters to the test that expects
    // it in an error message.
    FileEntryData ScriptedEntry(const char* path = "scripted.bin")
    {
        FileEntryData entry;
        std::strcpy(entry.path, path);
        entry.accessorHandler = &m_File;
        return entry;
    }

    ScriptedFile m_File;
};

TEST_F(FileHandleTest, PositionFollowsReadsAndWrites)
{
    m_File.content = "0123456789";
    FileHandle handle;
    EXPECT_FALSE(handle.IsValid());
    ASSERT_TRUE(handle.Open(ScriptedEntry(), FileOpenMode::ReadWrite));
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.GetFileLength(), 10u);

    char buffer[8] = {};
    // Eight bytes are asked for at offset 6 of 10, so four arrive and the position moves to the
    // end. ReadAt moves the position too: the next one, three bytes from 2, leaves it at 5.
    EXPECT_EQ(handle.ReadAt(6, buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(handle.GetPosition(), 10u);
    EXPECT_EQ(handle.ReadAt(2, buffer, 3), 3u);
    EXPECT_EQ(handle.GetPosition(), 5u);
    EXPECT_EQ(handle.Read(buffer, 2), 2u);
    EXPECT_EQ(handle.GetPosition(), 7u);

    m_File.writeRoom = 6;
    // Only 6 of the 10 bytes are accepted, so the write reports failure, yet the position advances
    // by what was written, from 7 to 13.
    EXPECT_FALSE(handle.Write("abcdefghij", 10));
    EXPECT_EQ(handle.GetPosition(), 13u);
    m_File.writeRoom = UINT64_MAX;
    EXPECT_TRUE(handle.Write("xy", 2));
    EXPECT_EQ(handle.GetPosition(), 15u);
}

TEST_F(FileHandleTest, RetryOptionTriesFiveTimes)
{
    // With the retry option three failures are followed by a success on the fourth attempt, while
    // five failures use up all attempts. Without it a single failure is final.
    const struct
    {
        uint32_t options;
        int failingOpens;
        bool opened;
        int attempts;
    } cases[] = {
        {kFileHandleOpenNoOptions, 0, true, 1},
        {kFileHandleOpenNoOptions, 1, false, 1},
        {kFileHandleOpenRetry, 3, true, 4},
        {kFileHandleOpenRetry, 5, false, 5},
    };
    for (const auto& c : cases)
    {
        // The scripted file is shared by all rows, so its call count has to start again for each
        // one.
        m_File.openCalls = 0;
        m_File.failingOpens = c.failingOpens;
        FileHandle handle;
        EXPECT_EQ(handle.Open(ScriptedEntry(), FileOpenMode::Read, c.options), c.opened);
        EXPECT_EQ(m_File.openCalls, c.attempts);
        EXPECT_EQ(handle.IsValid(), c.opened);
    }
}

TEST_F(FileHandleTest, FailedCloseIsReportedAndStillCloses)
{
    OutputRecorder recorder;
    FileHandle handle;
    ASSERT_TRUE(handle.Open(ScriptedEntry("stuck/file.bin"), FileOpenMode::Read));
    // Set after the open, so that only the close is affected.
    m_File.closeFails = true;
    EXPECT_FALSE(handle.Close());
    // The handle lets go of the file even though closing failed; the caller gets one error message
    // and no chance to retry.
    EXPECT_FALSE(handle.IsValid());
    ASSERT_EQ(OutputRecorder::Messages().size(), 1u);
    EXPECT_EQ(OutputRecorder::Messages()[0].first, "Closing file stuck/file.bin");
    EXPECT_EQ(OutputRecorder::Messages()[0].second, kLogTypeError);

    // Closed handles have nothing left to close or read.
    EXPECT_TRUE(handle.Close());
    char buffer[1];
    EXPECT_EQ(handle.Read(buffer, 1), 0u);
    EXPECT_FALSE(handle.Write("x", 1));
    EXPECT_EQ(handle.GetFileLength(), 0u);
}

TEST_F(FileHandleTest, ReopeningClosesThePreviousFile)
{
    WriteFileOnDisk(InFolder("first"), "first");
    WriteFileOnDisk(InFolder("second"), "second!");
    FileHandle handle;
    ASSERT_TRUE(handle.Open(InFolder("first").c_str(), FileOpenMode::Read));
    char buffer[8] = {};
    handle.Read(buffer, 3);
    // The handle still has the first file open at position 3; opening the second must start again
    // from 0 with the new length.
    ASSERT_TRUE(handle.Open(InFolder("second").c_str(), FileOpenMode::Read));
    EXPECT_EQ(handle.GetPosition(), 0u);
    EXPECT_EQ(handle.GetFileLength(), 7u);
    EXPECT_EQ(handle.Read(buffer, 8), 7u);
    EXPECT_EQ(std::string(buffer, 7), "second!");

    // A failed open does not fall back to the earlier file: that one is closed and the handle is
    // left invalid.
    EXPECT_FALSE(handle.Open(InFolder("missing").c_str(), FileOpenMode::Read));
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(FileHandleTest, ClosingALockedHandleReleasesTheLock)
{
    WriteFileOnDisk(InFolder("locked"), "data");
    {
        // No unlock is called in this block; leaving it destroys both handles, and that alone must
        // free the lock.
        FileHandle handle;
        ASSERT_TRUE(handle.Open(InFolder("locked").c_str(), FileOpenMode::Read));
        ASSERT_TRUE(handle.Lock(FileLockMode::Exclusive));
        FileHandle other;
        ASSERT_TRUE(other.Open(InFolder("locked").c_str(), FileOpenMode::Read));
        // A second handle on the same file is refused even within one process, which proves that
        // the lock is really held.
        EXPECT_FALSE(other.Lock(FileLockMode::Exclusive));
    }
    FileHandle later;
    ASSERT_TRUE(later.Open(InFolder("locked").c_str(), FileOpenMode::Read));
    // Succeeds only if the lock went away with the handle that held it.
    EXPECT_TRUE(later.Lock(FileLockMode::Exclusive));
    EXPECT_TRUE(later.Lock(FileLockMode::Unlock));
}
} // namespace
