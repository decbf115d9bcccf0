/*
 * Reads a generated file through the block cache and compares the result with the bytes kept in
 * memory, then covers a read past the end and a file that does not exist. The fixture starts the
 * file system and the asynchronous read manager and collects log messages, so a test can also
 * check that a read logged nothing, or exactly one message.
 */
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr size_t kBlockSize = 64;

std::vector<std::string>& LoggedMessages()
{
    // The log callback is a plain function and cannot carry state, so the list is static. It
    // outlives each test, which is why SetUp clears it.
    static std::vector<std::string> messages;
    return messages;
}

void RecordMessage(const std::string& message, const std::string&, LogType, bool)
{
    LoggedMessages().push_back(message);
}

int Swallow(int, const char*, va_list)
{
    return 0;
}

class FileCacherReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoggedMessages().clear();
        SetConsoleCallback(&Swallow);
        GetGlobalCallbacks().logMessage.Register(&RecordMessage);
        // The file system comes up before the read manager, and TearDown takes them down in
        // reverse.
        CreateFileSystem();
        CreateAsyncReadManager();
        // Seven whole blocks and a short last one, so block edges and the file
        // end fall inside multi-byte reads.
        for (size_t i = 0; i < kBlockSize * 7 + 17; ++i)
            m_Bytes.push_back(static_cast<char>((i * 31 + (i >> 6)) & 0xFF));
        m_Path = m_Folder / "data.bin";
        std::ofstream(m_Path, std::ios::binary)
            .write(m_Bytes.data(), static_cast<std::streamsize>(m_Bytes.size()));
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        DestroyFileSystem();
        GetGlobalCallbacks().logMessage.Unregister(&RecordMessage);
        SetConsoleCallback(nullptr);
    }

    TemporaryFolder m_Folder;
    // Must stay below m_Folder, whose path its initialiser uses.
    ScopedEnvironmentVariable m_Home{"ORVEX_HOME", m_Folder.Path().c_str()};
    // The expected 465 bytes. The i * 31 part alone would repeat every 256 bytes, or four blocks;
    // adding the block number makes block 4 start with 4 where block 0 starts with 0, so a
    // mixed-up block is noticed.
    std::vector<char> m_Bytes;
    std::string m_Path;
};
} // namespace

TEST_F(FileCacherReadTest, ReadsEveryByteAcrossBlocksInAnyOrder)
{
    FileCacherRead file(m_Path.c_str(), kBlockSize);
    ASSERT_EQ(file.GetFileLength(), m_Bytes.size());

    CachedReader reader;
    reader.InitRead(file, 0, m_Bytes.size());
    std::vector<char> forwards(m_Bytes.size());
    // Six does not divide 64, so some reads straddle a block edge, such as the one at 60 that
    // covers bytes 60 to 65. The last starts at 462 and is cut to 3 bytes.
    for (size_t position = 0; position < forwards.size(); position += 6)
        reader.ReadBytes(forwards.data() + position, std::min<size_t>(6, forwards.size() - position));
    EXPECT_EQ(forwards, m_Bytes);

    // Backwards and jumping, so blocks are found again in either slot or reloaded.
    for (long signedPosition = long(m_Bytes.size()) - 4; signedPosition >= 0; signedPosition -= 37)
    {
        // Positions run from 461 down to 17. The counter is signed because an unsigned one would
        // wrap instead of dropping below zero.
        const size_t position = size_t(signedPosition);
        int32_t expected;
        std::memcpy(&expected, m_Bytes.data() + position, sizeof(expected));
        EXPECT_EQ(reader.ReadInt32At(position), expected) << "at " << position;
    }
    // Ends before the log check, so that a message logged while finishing counts too.
    reader.End();
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(FileCacherReadTest, DirectReadPastTheEndIsClampedAndZeroFilled)
{
    FileCacherRead file(m_Path.c_str(), kBlockSize);
    const size_t start = m_Bytes.size() - 10;
    // Filled with 'x' so that the zeros expected after the first 10 bytes must have been written
    // by the read. It starts at 455 and asks for 25 bytes where 10 remain.
    std::vector<char> out(25, 'x');
    file.DirectRead(out.data(), start, out.size());

    EXPECT_EQ(std::string(out.data(), 10), std::string(m_Bytes.data() + start, 10));
    EXPECT_EQ(std::string(out.data() + 10, 15), std::string(15, '\0'));
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_EQ(LoggedMessages()[0], "m_FileSize - position < size");
}

TEST_F(FileCacherReadTest, AMissingFileHasNoBlocks)
{
    FileCacherRead file((m_Folder / "missing.bin").c_str(), kBlockSize);
    EXPECT_EQ(file.GetFileLength(), 0u);
    // Starts as a non-null value, so the nulls checked below must come from the lock call.
    uint8_t* begin = reinterpret_cast<uint8_t*>(1);
    uint8_t* end = reinterpret_cast<uint8_t*>(1);
    file.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
    file.UnlockCacheBlock(0);
}
