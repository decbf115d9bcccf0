/*
 * Checks how an entry stores a path and binds it to the handler that will serve it. Setting a path
 * normalises the separators, refuses what does not fit the buffer and looks up a handler in the
 * process-wide file system, which the fixture creates anew for each test. Further tests rebind,
 * copy and destroy entries to show what is carried over and when a handler is told that an entry
 * has let go of it.
 */
#include "FileSystemTestFixture.h"
#include "PrefixHandler.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <cstdio>
#include <string>

namespace
{
using FileEntryDataTest = FileSystemTest;

TEST_F(FileEntryDataTest, BindingTurnsBackslashesIntoSlashesAndKeepsTheRestAsGiven)
{
    const struct
    {
        const char* given;
        const char* stored;
    } cases[] = {
        {"a\\b\\c.txt", "a/b/c.txt"},
        {"\\\\server\\share", "//server/share"},
        {"mixed/sep\\arators/", "mixed/sep/arators/"},
        {"./relative/../kept", "./relative/../kept"},
        {"", ""},
    };
    for (const auto& test : cases)
    {
        FileEntryData entry(test.given);
        EXPECT_STREQ(entry.GetPath(), test.stored) << test.given;
        // Nothing is mounted in this test, so the root gets every path, even the empty one.
        EXPECT_EQ(entry.handler, GetFileSystem()->GetRoot()) << test.given;
    }
}

TEST_F(FileEntryDataTest, PathLongerThanTheBufferIsRefusedNotCut)
{
    // Cutting would name another, existing file: the cut must never reach it.
    const std::string victim = PathOf("victim");
    WriteText(victim, "keep me");
    std::string tooLong = victim + std::string(kMaxFilePathLength, 'x');
    // One character over the limit is the shortest path that must be refused. The assertion below
    // makes sure that it still begins with the name of the existing file, without which the test
    // would prove nothing.
    tooLong.resize(kMaxFilePathLength + 1);
    ASSERT_EQ(tooLong.compare(0, victim.size(), victim), 0);

    FileEntryData entry(tooLong.c_str());
    EXPECT_EQ(entry.lastError, FileSystemError::PathTooLong);
    EXPECT_EQ(entry.handler, nullptr);
    EXPECT_EQ(entry.accessorHandler, nullptr);
    EXPECT_STREQ(entry.GetPath(), "");
    EXPECT_FALSE(entry.Exists());
    EXPECT_FALSE(entry.Delete(true));
    EXPECT_FALSE(DeleteFileOrDirectory(std::string(2000, 'y').c_str(), true));

    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(tooLong.c_str(), FileOpenMode::Write));
    EXPECT_EQ(accessor.GetEntry().lastError, FileSystemError::PathTooLong);
    EXPECT_EQ(ReadText(victim), "keep me");
}

TEST_F(FileEntryDataTest, PathOfExactlyTheLimitIsKept)
{
    // The limit counts characters without the terminator, so a path of exactly this length has to
    // come back whole.
    const std::string longest(kMaxFilePathLength, 'n');
    FileEntryData entry;
    EXPECT_TRUE(entry.SetPath(longest.c_str()));
    EXPECT_EQ(std::string(entry.GetPath()), longest);
    EXPECT_NE(entry.handler, nullptr);
}

TEST_F(FileEntryDataTest, RebindingAfterARefusedPathWorks)
{
    FileEntryData entry(std::string(2000, 'z').c_str());
    ASSERT_EQ(entry.handler, nullptr);
    EXPECT_TRUE(entry.SetPath(m_Folder.Path().c_str()));
    EXPECT_EQ(entry.lastError, FileSystemError::None);
    EXPECT_TRUE(entry.IsDirectoryCreated());
}

TEST_F(FileEntryDataTest, RebindingToItsOwnPathOrResolvingOntoItselfKeepsThePath)
{
    const std::string path = PathOf("self.txt");
    WriteText(path, "x");
    FileEntryData entry(path.c_str());
    // The argument points into the buffer that SetPath is about to write, so clearing or
    // overwriting that buffer too early would lose the path.
    EXPECT_TRUE(entry.SetPath(entry.GetPath()));
    EXPECT_STREQ(entry.GetPath(), path.c_str());
    EXPECT_TRUE(entry.Exists());

    // Source and destination are the same entry here, which brings the same overlap.
    ASSERT_TRUE(entry.handler->ResolveSymLink(entry, entry));
    EXPECT_STREQ(entry.GetPath(), path.c_str());
    EXPECT_TRUE(entry.Exists());
}

TEST_F(FileEntryDataTest, FileNameIsTheTextAfterTheLastSeparator)
{
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"a/b/c.txt", "c.txt"}, {"name", "name"}, {"dir/", ""}, {"/x", "x"}, {"a\\b", "b"},
    };
    for (const auto& test : cases)
    {
        FileEntryData entry(test.path);
        EXPECT_STREQ(entry.GetFileName(), test.name) << test.path;
    }
}

TEST_F(FileEntryDataTest, CopyOfAnOpenEntryIsBoundAfreshWithoutTheOpenFile)
{
    const std::string path = PathOf("open.bin");
    WriteText(path, "data");
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(path.c_str(), FileOpenMode::Read));
    FileEntryData& open = accessor.GetEntry();
    ASSERT_NE(open.fileHandle, nullptr);
    // Planted so that the copy can be seen to start with no error instead of inheriting this one.
    open.lastError = FileSystemError::Failure;

    FileEntryData copy(open);
    EXPECT_EQ(copy.fileHandle, nullptr);
    EXPECT_EQ(copy.lastError, FileSystemError::None);
    EXPECT_EQ(copy.handler, open.handler);
    EXPECT_STREQ(copy.GetPath(), path.c_str());

    // Assignment starts from an entry already bound elsewhere, so the former path must be replaced
    // too.
    FileEntryData assigned("elsewhere");
    assigned = open;
    EXPECT_EQ(assigned.fileHandle, nullptr);
    EXPECT_STREQ(assigned.GetPath(), path.c_str());
}

TEST_F(FileEntryDataTest, OperationsOnAnEmptyEntryAnswerFalseOrZero)
{
    FileEntryData entry;
    EXPECT_FALSE(entry.Exists());
    EXPECT_FALSE(entry.IsDirectory());
    EXPECT_FALSE(entry.IsLocked());
    EXPECT_FALSE(entry.CreateAsDirectory());
    EXPECT_FALSE(entry.Delete(false));
    EXPECT_FALSE(entry.SetFlags(1, 1));
    EXPECT_FALSE(entry.Lock(FileLockMode::Exclusive, nullptr));
    EXPECT_EQ(entry.Size(), 0u);
}

TEST_F(FileEntryDataTest, RebindingReleasesTheFormerHandlersBinding)
{
    // Counts the entries that let go of it. Moving to /elsewhere gives 1; the second binding ends
    // with the inner scope and gives 2. That scope has to close before the count is read and the
    // handler is unmounted.
    PrefixHandler handler("pfx:");
    GetFileSystem()->Mount(&handler);
    {
        FileEntryData entry("pfx:/one");
        ASSERT_EQ(entry.handler, &handler);
        entry.SetPath("/elsewhere");
        EXPECT_EQ(handler.releasedEntries, 1);
        entry.SetPath("pfx:/two");
    }
    EXPECT_EQ(handler.releasedEntries, 2);
    GetFileSystem()->Unmount(&handler);
}
} // namespace
