/*
 * Mounts an asset catalog handler over a temporary bundle and checks opening, reading, seeking and
 * naming through the engine's file system. SetUp writes the bundle, points the process arguments
 * at it, creates the file system and mounts the handler, in that order. TearDown undoes this from
 * the mount back to the directory, because the arguments and the file system are shared by the
 * whole process.
 */
#include "Runtime/PlatformEntry/AssetCatalogFileSystemHandler.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A bundle whose catalog holds "asset120" (bytes 0..119), "empty" (no data)
// and "levels/intro", mounted under "res:" for the test.
class AssetCatalogFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_Bundle = std::filesystem::temp_directory_path() / ("orvex-res-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Bundle / "DataAssets" / "levels");
        std::string bytes;
        // Each byte equals its own offset, so a byte that was read tells where it came from.
        for (int i = 0; i < 120; ++i)
            bytes.push_back(static_cast<char>(i));
        Write("asset120", bytes);
        Write("empty", "");
        Write("levels/intro", "intro");
        // Lies beside DataAssets, where a name with ".." would lead if it were followed.
        std::ofstream(m_Bundle / "secret") << "outside the catalog";

        const std::string option = "--bundle=" + m_Bundle.string();
        const char* arguments[] = {"bilm", option.c_str()};
        foundation::SetProcessArguments(2, arguments);
        CreateFileSystem();
        GetFileSystem()->Mount(&m_Handler);
    }

    void TearDown() override
    {
        // The handler is a member and outlives the file system, so it is taken out while the file
        // system still exists.
        GetFileSystem()->Unmount(&m_Handler);
        DestroyFileSystem();
        const char* arguments[] = {"bilm"};
        foundation::SetProcessArguments(1, arguments);
        std::filesystem::remove_all(m_Bundle);
    }

    void Write(const char* name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the data is on disk before
        // the bundle is mounted.
        std::ofstream(m_Bundle / "DataAssets" / name, std::ios::binary) << bytes;
    }

    std::filesystem::path m_Bundle;
    AssetCatalogFileSystemHandler m_Handler{"res:"};
};

TEST_F(AssetCatalogFileSystemTest, ReadsAtAnOffsetAreCutAtTheEndAndMoveThePosition)
{
    FileAccessor file;
    ASSERT_TRUE(file.Open("res:asset120", FileOpenMode::Read));
    // The 0xEE filling reveals writes past the returned count, and the 99 below must be
    // overwritten.
    std::vector<uint8_t> buffer(100, 0xEE);
    uint64_t count = 99;
    // From offset 90 just 120 - 90 = 30 bytes remain. The short read succeeds, and the position
    // ends at 90 + 30 = 120.
    ASSERT_TRUE(file.ReadAt(90, 100, buffer.data(), &count));
    EXPECT_EQ(count, 30u);
    EXPECT_EQ(buffer[0], 90);
    EXPECT_EQ(buffer[29], 119);
    EXPECT_EQ(buffer[30], 0xEE);
    EXPECT_EQ(file.Position(), 120u);

    // Reading past the end is a success with no bytes, and the position still moves to the asked
    // offset.
    ASSERT_TRUE(file.ReadAt(200, 10, buffer.data(), &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file.Position(), 200u);
}

TEST_F(AssetCatalogFileSystemTest, SeeksFollowTheEngineOriginsAndAFailedSeekKeepsThePosition)
{
    FileAccessor file;
    ASSERT_TRUE(file.Open("res:asset120", FileOpenMode::Read));
    // The steps share one file, so each starts where the last one ended. Origin 3 counts from the
    // end (120 - 20 = 100) and origin 2 from the current position (20 + 5 = 25; 25 - 30 is
    // negative and fails). The unknown origin 9 counts from the start.
    const struct
    {
        int64_t offset;
        int origin;
        bool succeeds;
        uint64_t position;
    } steps[] = {
        {-20, 3, true, 100}, {1, 3, false, 100}, {20, 0, true, 20}, {5, 2, true, 25},
        {-30, 2, false, 25}, {7, 9, true, 7},    {121, 1, false, 7},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << step.offset << " from " << step.origin);
        EXPECT_EQ(file.Seek(step.offset, static_cast<FileSeekOrigin>(step.origin)), step.succeeds);
        EXPECT_EQ(file.Position(), step.position);
    }
    uint8_t byte = 0;
    uint64_t count = 0;
    // Byte 7 shows that reading continues from the position kept after the failed seek.
    ASSERT_TRUE(file.Read(1, &byte, &count));
    EXPECT_EQ(byte, 7);
}

TEST_F(AssetCatalogFileSystemTest, NamesSkipThePrefixAndItsSlashes)
{
    // All slashes right after the prefix are dropped, while those inside the name stay.
    const std::pair<const char*, const char*> cases[] = {
        {"res:intro", "intro"}, {"res://intro", "intro"}, {"res:/levels/intro", "levels/intro"}, {"res:", ""}};
    for (const auto& [path, name] : cases)
        EXPECT_EQ(m_Handler.AssetCatalogNameFromPath(path), name) << path;

    FileEntryData nested("res://levels/intro");
    EXPECT_EQ(nested.handler, &m_Handler);
    EXPECT_TRUE(nested.Exists());
    EXPECT_EQ(nested.Size(), 5u);
}

TEST_F(AssetCatalogFileSystemTest, OnlyReadingAnAssetWithDataOpens)
{
    FileAccessor file;
    EXPECT_FALSE(file.Open("res:asset120", FileOpenMode::Write));
    EXPECT_FALSE(file.Open("res:asset120", FileOpenMode::ReadWrite));
    EXPECT_FALSE(file.Open("res:missing", FileOpenMode::Read));
    // An asset without data is treated as absent, both when opened and when asked whether it
    // exists.
    EXPECT_FALSE(file.Open("res:empty", FileOpenMode::Read));
    EXPECT_FALSE(FileEntryData("res:empty").Exists());

    // A closed file still reports its asset's length.
    EXPECT_EQ(FileEntryData("res:asset120").Size(), 120u);
    ASSERT_TRUE(file.Open("res:asset120", FileOpenMode::Read));
    uint64_t written = 0;
    EXPECT_FALSE(file.Write(1, "x", &written));
    EXPECT_FALSE(file.SetLength(0));
    EXPECT_TRUE(file.Close());
}

TEST_F(AssetCatalogFileSystemTest, NamesCannotLeaveTheCatalog)
{
    // The first two lead to the existing "secret" file. The third would reach levels/intro on disk
    // but is refused for its doubled slash, and the last is a directory.
    for (const char* path : {"res:../secret", "res:levels/../../secret", "res:levels//intro", "res:levels"})
    {
        FileAccessor file;
        EXPECT_FALSE(file.Open(path, FileOpenMode::Read)) << path;
        EXPECT_FALSE(FileEntryData(path).Exists()) << path;
    }
}
} // namespace
