/*
 * Pins down the rules of MemoryFileSystem: how paths become keys, which opens may coexist, and
 * what create, delete, move and enumerate accept. The fixture's helpers bind a fresh entry to the
 * fixture's own file system for each call, so state passes between steps only through the stored
 * tree or through an entry that a test keeps open. Tests that need an open file hold such an entry
 * and call the file system on it directly. The final test runs several threads against one
 * instance.
 */
#include "Runtime/Threads/Thread.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
class MemoryFileSystemTest : public ::testing::Test
{
protected:
    // An entry bound straight to the file system under test, so these tests do
    // not depend on the process-wide mount list.
    FileEntryData Entry(const char* path)
    {
        FileEntryData entry;
        std::strcpy(entry.path, path);
        fs.InitEntry(entry);
        return entry;
    }

    bool Exists(const char* path)
    {
        FileEntryData entry = Entry(path);
        return fs.Exists(entry);
    }

    bool IsDirectory(const char* path)
    {
        FileEntryData entry = Entry(path);
        return fs.IsDirectory(entry);
    }

    bool CreateFile(const char* path)
    {
        FileEntryData entry = Entry(path);
        return fs.CreateAsFile(entry);
    }

    bool CreateDirectory(const char* path)
    {
        FileEntryData entry = Entry(path);
        return fs.CreateAsDirectory(entry);
    }

    // Write mode drops earlier contents, so calling this again on the same path resets the file.
    // The Close matters too: a writer left open would shut out later readers.
    void WriteFile(const char* path, const std::string& text)
    {
        FileEntryData entry = Entry(path);
        ASSERT_TRUE(fs.Open(entry, FileOpenMode::Write, 0)) << path;
        uint64_t written = 0;
        ASSERT_TRUE(fs.Write(entry, text.size(), text.data(), &written));
        ASSERT_EQ(written, text.size());
        ASSERT_TRUE(fs.Close(entry));
    }

    // Takes the size from the open entry and reads from offset 0, so the result does not depend on
    // where the entry's position stands.
    std::string ReadOpen(FileEntryData& entry)
    {
        std::string text(static_cast<size_t>(fs.Size(entry)), '\0');
        uint64_t read = 0;
        EXPECT_TRUE(fs.ReadAt(entry, 0, text.size(), text.data(), &read));
        text.resize(static_cast<size_t>(read));
        return text;
    }

    std::string ReadFile(const char* path)
    {
        FileEntryData entry = Entry(path);
        // The marker text keeps a refused open apart from a file that opened and was empty, which
        // gives "".
        if (!fs.Open(entry, FileOpenMode::Read, 0))
            return "<not opened>";
        std::string text = ReadOpen(entry);
        fs.Close(entry);
        return text;
    }

    bool Delete(const char* path, bool recursive)
    {
        FileEntryData entry = Entry(path);
        return fs.Delete(entry, recursive);
    }

    bool Move(const char* from, const char* to)
    {
        FileEntryData source = Entry(from);
        FileEntryData destination = Entry(to);
        return fs.Move(source, destination);
    }

    // Turns the entries into strings in the order they were enumerated, with " (dir)" marking
    // directories, so an ElementsAre check covers order and kind as well as names. Pass result to
    // see whether Enumerate itself succeeded, since a failed call and an empty directory both give
    // an empty list.
    std::vector<std::string> List(const char* path, bool recursive, uint32_t flags = 0,
                                  bool* result = nullptr)
    {
        FileEntryData entry = Entry(path);
        FileEnumerationList found;
        const bool listed = fs.Enumerate(entry, found, recursive, nullptr, flags);
        if (result != nullptr)
            *result = listed;
        std::vector<std::string> paths;
        for (const FileEnumerationEntry& item : found)
            paths.push_back(std::string(item.path) + (item.isDirectory ? " (dir)" : ""));
        return paths;
    }

    // googletest builds a new fixture for each test, so each one starts with an empty tree.
    MemoryFileSystem fs{"mem:/"};
};
} // namespace

TEST_F(MemoryFileSystemTest, PathsNameKeys)
{
    // A key is the path without the mount point and without slashes at either end, in lower case.
    // The root therefore has the empty key. Only ASCII letters are folded: the Ä keeps its case
    // while .BIN becomes .bin.
    const std::pair<const char*, const char*> cases[] = {
        {"mem:/Bundles/Level.BIN", "bundles/level.bin"},
        {"mem:bundles/level.bin", "bundles/level.bin"},
        {"mem://bundles/level.bin/", "bundles/level.bin"},
        {"mem:/", ""},
        {"mem:", ""},
        {"bundles/Ä.BIN", "bundles/Ä.bin"},
        // Only a leading mount point is one.
        {"data/mem:/x", "data/mem:/x"},
    };
    for (const auto& [path, key] : cases)
        EXPECT_EQ(fs.MakeKey(path), key) << path;
    EXPECT_EQ(fs.GetMountPoint(), "mem:");
}

TEST_F(MemoryFileSystemTest, ClaimsOnlyPathsThatBeginWithTheMountPoint)
{
    // The colon is part of the mount point, so "memory/a" is refused although it starts with the
    // same three letters, and "me" is too short to match.
    const std::pair<const char*, bool> cases[] = {
        {"mem:/a.txt", true},       {"mem:", true},      {"mem:a", true}, {"/data/mem:/a", false},
        {"archive:/mem:/a", false}, {"memory/a", false}, {"me", false},   {"", false},
    };
    for (const auto& [path, claimed] : cases)
    {
        EXPECT_EQ(fs.CanHandle(path), claimed) << path;
        EXPECT_EQ(fs.IsAbsolutePath(path), claimed) << path;
    }
    EXPECT_EQ(fs.ToAbsolutePath("a/b.txt"), "mem:/a/b.txt");
    EXPECT_EQ(fs.ToAbsolutePath("mem:/a/b.txt"), "mem:/a/b.txt");
}

TEST(MemoryFileSystemMountPointTest, AFolderMountPointClaimsOnlyItsOwnTree)
{
    // This mount point has no colon to end it, so a plain prefix test would also accept
    // "/virtual/cachefoo/a.bin". After the prefix, the path has to end or go on with a slash.
    MemoryFileSystem folder("/virtual/cache/");
    const std::pair<const char*, bool> cases[] = {
        {"/virtual/cache/a.bin", true},
        {"/virtual/cache", true},
        {"/virtual/cache/", true},
        {"/virtual/cachefoo/a.bin", false},
        {"/virtual/cache.old", false},
        {"/virtual", false},
        {nullptr, false},
    };
    for (const auto& [path, claimed] : cases)
    {
        EXPECT_EQ(folder.CanHandle(path), claimed) << (path != nullptr ? path : "null");
        EXPECT_EQ(folder.IsAbsolutePath(path), claimed) << (path != nullptr ? path : "null");
    }
    EXPECT_EQ(folder.MakeKey("/virtual/cache/A.bin"), "a.bin");
    // A neighbouring folder is not cut down to a key inside this tree.
    EXPECT_EQ(folder.MakeKey("/virtual/cachefoo/a.bin"), "virtual/cachefoo/a.bin");
}

TEST_F(MemoryFileSystemTest, RootAlwaysExistsAndCannotBeDeleted)
{
    EXPECT_TRUE(Exists("mem:/"));
    EXPECT_TRUE(IsDirectory("mem:"));
    EXPECT_FALSE(Delete("mem:/", true));
    EXPECT_FALSE(Delete("mem:", false));
    EXPECT_TRUE(Exists("mem:/"));
    std::string parent;
    // The root has no parent to report, so the call fails there.
    EXPECT_FALSE(fs.GetParentDirectory("mem:/", parent));
    EXPECT_STREQ(fs.GetName(), "Memory");
}

TEST_F(MemoryFileSystemTest, FileNeedsNoParentAndListsInLowerCase)
{
    ASSERT_TRUE(CreateFile("mem:/A/B.txt"));
    EXPECT_TRUE(Exists("mem:/a/b.TXT"));
    // Creating a/b.txt adds no entry for "a". Directories exist only when created explicitly,
    // apart from the root.
    EXPECT_FALSE(Exists("mem:/a"));
    EXPECT_FALSE(IsDirectory("mem:/a/b.txt"));
    EXPECT_THAT(List("mem:/", true), ElementsAre("mem:/a/b.txt"));

    std::string parent;
    // The return value tells whether the parent exists, but the parent's path is written even when
    // the answer is false. Once mem:/a is created the same call returns true.
    EXPECT_FALSE(fs.GetParentDirectory("mem:/a/b.txt", parent));
    EXPECT_EQ(parent, "mem:/a");
    ASSERT_TRUE(CreateDirectory("mem:/a"));
    EXPECT_TRUE(fs.GetParentDirectory("mem:/a/b.txt", parent));
    // The parent of a top-level entry is the root, which exists without being created.
    EXPECT_TRUE(fs.GetParentDirectory("mem:/a", parent));
}

TEST_F(MemoryFileSystemTest, CreatingAnExistingPathFails)
{
    ASSERT_TRUE(CreateFile("mem:/file"));
    ASSERT_TRUE(CreateDirectory("mem:/dir"));
    // "mem:/FILE/" reduces to the key "file", so it collides with the first entry. A name taken by
    // a file blocks a directory and the other way round, and both spellings of the root count as
    // taken.
    for (const char* path : {"mem:/file", "mem:/FILE/", "mem:/dir", "mem:/", "mem:"})
    {
        EXPECT_FALSE(CreateFile(path)) << path;
        EXPECT_FALSE(CreateDirectory(path)) << path;
    }
    EXPECT_FALSE(IsDirectory("mem:/file"));
    EXPECT_TRUE(IsDirectory("mem:/dir"));
}

TEST_F(MemoryFileSystemTest, OpenModesOnNewAndExistingFiles)
{
    FileEntryData missing = Entry("mem:/missing");
    // A refused open must not replace the error already held in the entry with a different one.
    missing.lastError = FileSystemError::NotFound;
    EXPECT_FALSE(fs.Open(missing, FileOpenMode::Read, 0));
    EXPECT_EQ(missing.lastError, FileSystemError::NotFound);
    EXPECT_FALSE(Exists("mem:/missing"));

    FileEntryData created = Entry("mem:/new");
    ASSERT_TRUE(fs.Open(created, FileOpenMode::Write, 0));
    // Write mode creates a missing file, which starts at zero length and stays in the tree after
    // closing.
    EXPECT_EQ(fs.Size(created), 0u);
    EXPECT_TRUE(fs.Close(created));
    EXPECT_TRUE(Exists("mem:/new"));

    struct Case
    {
        FileOpenMode mode;
        uint64_t position;
        const char* after;
    };
    // "old text" has 8 bytes. Write empties the file first, leaving just "XY"; ReadWrite keeps it
    // and starts at 0, so two bytes are replaced; Append starts at 8 and extends it to 10.
    const Case cases[] = {
        {FileOpenMode::Write, 0, "XY"},
        {FileOpenMode::ReadWrite, 0, "XYd text"},
        {FileOpenMode::Append, 8, "old textXY"},
    };
    for (const Case& c : cases)
    {
        // Each mode needs the same starting contents, since the previous round changed the file.
        WriteFile("mem:/f", "old text");
        FileEntryData entry = Entry("mem:/f");
        ASSERT_TRUE(fs.Open(entry, c.mode, 0));
        EXPECT_EQ(fs.Position(entry), c.position) << static_cast<int>(c.mode);
        ASSERT_TRUE(fs.Write(entry, 2, "XY", nullptr));
        ASSERT_TRUE(fs.Close(entry));
        EXPECT_EQ(ReadFile("mem:/f"), c.after) << static_cast<int>(c.mode);
    }

    FileEntryData invalid = Entry("mem:/f");
    // Integers that match no mode are refused, not treated as some default mode.
    EXPECT_FALSE(fs.Open(invalid, static_cast<FileOpenMode>(4), 0));
    EXPECT_FALSE(fs.Open(invalid, static_cast<FileOpenMode>(-1), 0));
}

TEST_F(MemoryFileSystemTest, ReadersShareAWriterExcludesReadersAndWriters)
{
    WriteFile("mem:/f", "text");
    FileEntryData reader1 = Entry("mem:/f");
    FileEntryData reader2 = Entry("mem:/f");
    ASSERT_TRUE(fs.Open(reader1, FileOpenMode::Read, 0));
    ASSERT_TRUE(fs.Open(reader2, FileOpenMode::Read, 0));
    // Readers alone do not count as a lock.
    EXPECT_FALSE(fs.IsLocked(reader1));

    // A writer may join readers; then nobody else gets in.
    FileEntryData writer = Entry("mem:/F");
    // The upper-case name leads to the same key, so this writer shares the data with both readers.
    ASSERT_TRUE(fs.Open(writer, FileOpenMode::ReadWrite, 0));
    EXPECT_TRUE(fs.IsLocked(writer));
    FileEntryData second = Entry("mem:/f");
    EXPECT_FALSE(fs.Open(second, FileOpenMode::Append, 0));
    EXPECT_FALSE(fs.Open(second, FileOpenMode::Read, 0));

    ASSERT_TRUE(fs.Close(writer));
    ASSERT_TRUE(fs.Close(reader1));
    // Closing the writer does not lift the exclusion while a handle that was open beside it
    // remains. Here reader2 still holds the data, and only its Close makes the file free to open
    // again.
    EXPECT_FALSE(fs.Open(second, FileOpenMode::Read, 0)) << "a reader still holds the data";
    ASSERT_TRUE(fs.Close(reader2));
    EXPECT_FALSE(fs.IsLocked(reader2));
    ASSERT_TRUE(fs.Open(second, FileOpenMode::Read, 0));
    EXPECT_EQ(ReadOpen(second), "text");
    EXPECT_TRUE(fs.Close(second));
    // The first Close ended this entry's hold on the file, so a second one has nothing to close
    // and reports false.
    EXPECT_FALSE(fs.Close(second));
}

// A directory can be opened for reading and then behaves as a file of size 0. The writing modes
// are refused, so a directory cannot gain contents or turn into a file.
TEST_F(MemoryFileSystemTest, DirectoryOpensOnlyForReadingAsAnEmptyFile)
{
    ASSERT_TRUE(CreateDirectory("mem:/d"));
    for (FileOpenMode mode : {FileOpenMode::Write, FileOpenMode::ReadWrite, FileOpenMode::Append})
    {
        FileEntryData entry = Entry("mem:/d");
        EXPECT_FALSE(fs.Open(entry, mode, 0)) << static_cast<int>(mode);
    }
    FileEntryData entry = Entry("mem:/d");
    ASSERT_TRUE(fs.Open(entry, FileOpenMode::Read, 0));
    EXPECT_EQ(fs.Size(entry), 0u);
    EXPECT_TRUE(fs.Close(entry));
    EXPECT_TRUE(IsDirectory("mem:/d"));
}

TEST_F(MemoryFileSystemTest, OpenFileOutlivesDeleteAndReplacement)
{
    WriteFile("mem:/f", "first");
    FileEntryData reader = Entry("mem:/f");
    ASSERT_TRUE(fs.Open(reader, FileOpenMode::Read, 0));

    ASSERT_TRUE(Delete("mem:/f", false));
    EXPECT_FALSE(Exists("mem:/f"));
    // Delete removes the name, while the open entry keeps the old data alive until it is closed.
    EXPECT_EQ(ReadOpen(reader), "first");

    // A new file under the same name is another file.
    WriteFile("mem:/f", "second");
    WriteFile("mem:/g", "third");
    // Moving onto an existing closed file replaces it. The reader opened before the delete is tied
    // to neither "second" nor "third".
    ASSERT_TRUE(Move("mem:/g", "mem:/f"));
    EXPECT_EQ(ReadOpen(reader), "first");
    EXPECT_EQ(ReadFile("mem:/f"), "third");
    EXPECT_TRUE(fs.Close(reader));
}

TEST_F(MemoryFileSystemTest, DeleteDirectoryOnlyRecursivelyWhenItHasDescendants)
{
    for (const char* path : {"mem:/d", "mem:/d/y"})
        ASSERT_TRUE(CreateDirectory(path));
    // The siblings d-2, dx and d.txt share the prefix "d" but are not inside the directory. In
    // byte order '-' and '.' come before '/', so d-2 and d.txt sort between "d" and "d/x". A
    // delete that matched the prefix without the slash, or removed everything from "d" up to the
    // last descendant, would take them too.
    for (const char* path : {"mem:/d/x", "mem:/d/y/z", "mem:/d-2", "mem:/dx", "mem:/d.txt"})
        ASSERT_TRUE(CreateFile(path));

    // The refusal has to leave the whole subtree in place, down to the deepest entry.
    EXPECT_FALSE(Delete("mem:/d", false));
    EXPECT_TRUE(Exists("mem:/d/y/z"));
    ASSERT_TRUE(Delete("mem:/d", true));
    EXPECT_THAT(List("mem:/", true), ElementsAre("mem:/d-2", "mem:/d.txt", "mem:/dx"));

    ASSERT_TRUE(CreateDirectory("mem:/empty"));
    EXPECT_TRUE(Delete("mem:/empty", false));
    // The directory is already gone, so deleting it again fails.
    EXPECT_FALSE(Delete("mem:/empty", false));
    FileEntryData entry = Entry("mem:/dx");
    // DeleteRecursive is for directories; on a file it fails and leaves the file alone.
    EXPECT_FALSE(fs.DeleteRecursive(entry));
    EXPECT_TRUE(Exists("mem:/dx"));
}

TEST_F(MemoryFileSystemTest, EnumerateVisitsTheDirectorysKeyRange)
{
    for (const char* path : {"mem:/d", "mem:/d/y"})
        ASSERT_TRUE(CreateDirectory(path));
    for (const char* path : {"mem:/d/x", "mem:/d/y/z", "mem:/d.txt", "mem:/d-2"})
        ASSERT_TRUE(CreateFile(path));

    // Without recursion d/y/z is left out, because a further slash follows "d/y". The siblings d-2
    // and d.txt lie next to this range in key order and must not appear either.
    EXPECT_THAT(List("mem:/d", false), ElementsAre("mem:/d/x", "mem:/d/y (dir)"));
    EXPECT_THAT(List("mem:/D/", true), ElementsAre("mem:/d/x", "mem:/d/y (dir)", "mem:/d/y/z"));
    // Named without the mount point, the listing gives bare keys.
    EXPECT_THAT(List("d", true), ElementsAre("d/x", "d/y (dir)", "d/y/z"));
    EXPECT_THAT(List("mem:", false), ElementsAre("mem:/d (dir)", "mem:/d-2", "mem:/d.txt"));

    bool listed = true;
    EXPECT_THAT(List("mem:/missing", true, 0, &listed), ElementsAre());
    // A missing directory makes Enumerate return false, which the empty list alone would not show.
    EXPECT_FALSE(listed);

    FileEntryData entry = Entry("mem:/d");
    FileEnumerationList found;
    // Enumerate appends to the caller's list and does not clear it: one entry already there plus
    // d/x and d/y makes 3, with d/y at index 2.
    found.emplace_back();
    std::strcpy(found[0].path, "kept");
    ASSERT_TRUE(fs.Enumerate(entry, found, false, nullptr, 0));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_STREQ(found[0].path, "kept");
    EXPECT_TRUE(found[2].modified.IsZero());
    EXPECT_FALSE(found[2].isHidden);
}

TEST_F(MemoryFileSystemTest, EnumerateFlagsFilterByName)
{
    // The names are chosen so that each filter has something to drop and something similar to
    // keep. Keys are lower case, so CVS and scratch.TMP are matched and listed as cvs and
    // scratch.tmp.
    for (const char* path : {"mem:/.hidden", "mem:/CVS", "mem:/backup~", "mem:/scratch.TMP", "mem:/plain"})
        ASSERT_TRUE(CreateFile(path));
    for (const char* path : {"mem:/folder.tmp", "mem:/.git", "mem:/folder", "mem:/folder/.inner"})
        ASSERT_TRUE(CreateDirectory(path));

    struct Case
    {
        uint32_t flags;
        std::vector<std::string> listed;
    };
    // Ignored names are dropped for files and directories alike: .hidden, cvs, backup~ and .git
    // all go. The temporary filter applies to files only, so scratch.tmp goes while the directory
    // folder.tmp stays. Flags combine with a bitwise or.
    const Case cases[] = {
        {kFileEnumerationSkipIgnoredNames,
         {"mem:/folder (dir)", "mem:/folder.tmp (dir)", "mem:/plain", "mem:/scratch.tmp"}},
        {kFileEnumerationSkipTemporaryFiles,
         {"mem:/.git (dir)", "mem:/.hidden", "mem:/backup~", "mem:/cvs", "mem:/folder (dir)",
          "mem:/folder.tmp (dir)", "mem:/plain"}},
        {kFileEnumerationSkipVisibleFiles, {"mem:/.git (dir)", "mem:/folder (dir)", "mem:/folder.tmp (dir)"}},
        {kFileEnumerationSkipVisibleDirectories | kFileEnumerationSkipIgnoredNames,
         {"mem:/plain", "mem:/scratch.tmp"}},
        // No memory entry is hidden.
        {kFileEnumerationSkipHiddenFiles | kFileEnumerationSkipHiddenDirectories,
         {"mem:/.git (dir)", "mem:/.hidden", "mem:/backup~", "mem:/cvs", "mem:/folder (dir)",
          "mem:/folder.tmp (dir)", "mem:/plain", "mem:/scratch.tmp"}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(List("mem:/", false, c.flags), ElementsAreArray(c.listed)) << c.flags;

    // A dropped directory's descendants are still visited.
    EXPECT_THAT(
        List("mem:/", true, kFileEnumerationSkipVisibleDirectories | kFileEnumerationSkipVisibleFiles),
        ElementsAre());
    EXPECT_THAT(List("mem:/", true, kFileEnumerationSkipVisibleDirectories),
                ::testing::Contains("mem:/plain"));
}

TEST_F(MemoryFileSystemTest, MoveRules)
{
    struct Case
    {
        const char* to;
        bool moves;
    };
    // A destination may be free or a closed file. It is refused when it is a directory, the root,
    // a file open for writing, or the source itself, which "mem:/SOURCE" is once folded to lower
    // case.
    const Case cases[] = {
        {"mem:/closed", true},   {"mem:/new/place", true}, {"mem:/dir", false},
        {"mem:/writing", false}, {"mem:/SOURCE", false},   {"mem:/", false},
    };
    for (const Case& c : cases)
    {
        // Each round restores the three files, because a successful move consumes the source and
        // may replace "closed".
        WriteFile("mem:/source", "moved bytes");
        WriteFile("mem:/closed", "old");
        WriteFile("mem:/writing", "busy");
        // The result is not asserted, since from the second round on the directory already exists
        // and creation returns false.
        CreateDirectory("mem:/dir");
        FileEntryData writer = Entry("mem:/writing");
        ASSERT_TRUE(fs.Open(writer, FileOpenMode::Append, 0));

        EXPECT_EQ(Move("mem:/source", c.to), c.moves) << c.to;
        // A refused move must leave the source in place.
        EXPECT_EQ(Exists("mem:/source"), !c.moves) << c.to;
        if (c.moves)
        {
            EXPECT_EQ(ReadFile(c.to), "moved bytes") << c.to;
        }
        // A directory reads as an empty file, so "" shows that it still opens. It would read
        // "moved bytes" if the move had replaced it.
        EXPECT_EQ(ReadFile("mem:/dir"), "") << c.to;
        // The writer has to close first, or the read on the next step would be refused.
        fs.Close(writer);
        EXPECT_EQ(ReadFile("mem:/writing"), "busy") << c.to;
    }
    ASSERT_TRUE(CreateDirectory("mem:/other"));
    // Only files move: a directory, the root and a missing source are all refused, and none of
    // these attempts leaves anything at the destination.
    EXPECT_FALSE(Move("mem:/other", "mem:/elsewhere"));
    EXPECT_FALSE(Move("mem:/", "mem:/elsewhere"));
    EXPECT_FALSE(Move("mem:/nothing", "mem:/elsewhere"));
    EXPECT_FALSE(Exists("mem:/elsewhere"));
}

TEST_F(MemoryFileSystemTest, SizeAndTimesOfClosedEntries)
{
    WriteFile("mem:/f", "12345");
    CreateDirectory("mem:/d");
    // Size works on an entry that was not opened and gives 0 for directories and missing paths.
    // Modification times are zero for all three, so callers can't compare ages here.
    const std::pair<const char*, uint64_t> cases[] = {{"mem:/f", 5}, {"mem:/d", 0}, {"mem:/missing", 0}};
    for (const auto& [path, size] : cases)
    {
        FileEntryData entry = Entry(path);
        EXPECT_EQ(fs.Size(entry), size) << path;
        EXPECT_TRUE(fs.GetLastModificationTime(entry).IsZero()) << path;
    }
}

// The entry names an existing file but is not open, so calls that need an open handle fail and
// Position gives 0. The final read confirms that the refused writes and SetLength left the
// contents alone.
TEST_F(MemoryFileSystemTest, OperationsWithoutAnOpenFileAnswerFalse)
{
    WriteFile("mem:/f", "abc");
    FileEntryData entry = Entry("mem:/f");
    char buffer[3];
    uint64_t count = 7;
    EXPECT_FALSE(fs.Read(entry, 3, buffer, &count));
    EXPECT_FALSE(fs.ReadAt(entry, 0, 3, buffer, &count));
    EXPECT_FALSE(fs.Write(entry, 3, "xyz", &count));
    EXPECT_FALSE(fs.WriteAt(entry, 0, 3, "xyz", &count));
    EXPECT_FALSE(fs.Seek(entry, 0, FileSeekOrigin::Begin));
    EXPECT_FALSE(fs.SetLength(entry, 0));
    EXPECT_EQ(fs.Position(entry), 0u);
    EXPECT_FALSE(fs.Close(entry));
    EXPECT_FALSE(fs.Lock(entry, FileLockMode::Exclusive));
    EXPECT_FALSE(fs.Copy(entry, entry));
    EXPECT_TRUE(fs.GetEntryExtra(entry).IsZero());
    EXPECT_EQ(ReadFile("mem:/f"), "abc");
}

TEST_F(MemoryFileSystemTest, ThreadsWorkOnTheirOwnFilesAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kFilesEach = 50;
    struct Worker
    {
        MemoryFileSystem* fs;
        int index;
        int mismatches = 0;
        // Static so that it can serve as the thread's entry function; the worker arrives as the
        // untyped argument.
        static int32_t Run(void* self)
        {
            Worker& worker = *static_cast<Worker*>(self);
            MemoryFileSystem& fs = *worker.fs;
            for (int i = 0; i < kFilesEach; ++i)
            {
                const std::string path = "mem:/t" + std::to_string(worker.index) + "/f" + std::to_string(i);
                // Lengths run from 100 to 100 + 49 * 50 = 2550 bytes, and each worker fills its
                // files with its own letter, so bytes from another thread's file would show up as
                // a mismatch.
                const std::string text(100 + i * 50, static_cast<char>('a' + worker.index));
                FileEntryData entry;
                std::strcpy(entry.path, path.c_str());
                fs.InitEntry(entry);
                // Results are not checked here. The text is never empty, so a failed open or write
                // shows up below as wrong bytes or a wrong count.
                fs.Open(entry, FileOpenMode::Write, 0);
                fs.Write(entry, text.size(), text.data(), nullptr);
                fs.Close(entry);
                fs.Open(entry, FileOpenMode::Read, 0);
                std::string back(text.size(), '\0');
                uint64_t read = 0;
                fs.Read(entry, back.size(), back.data(), &read);
                fs.Close(entry);
                if (back != text || read != text.size())
                    ++worker.mismatches;
                // Deleting the even indexes makes the tree shrink as well as grow while other
                // threads use it, and leaves 25 of the 50 files.
                if (i % 2 == 0)
                    fs.Delete(entry, false);
            }
            return 0;
        }
    };
    // The vector is filled before any thread starts, because the threads receive pointers to its
    // elements and a later push_back could move them.
    std::vector<Worker> workers;
    for (int i = 0; i < kThreads; ++i)
        workers.push_back(Worker{&fs, i});
    Thread threads[kThreads];
    for (int i = 0; i < kThreads; ++i)
        ASSERT_TRUE(threads[i].Run(&Worker::Run, &workers[i]));
    // The counters are plain ints, so they may be read only after the threads have finished.
    for (Thread& thread : threads)
        thread.WaitForExit(false);

    for (const Worker& worker : workers)
        EXPECT_EQ(worker.mismatches, 0) << worker.index;
    // 4 * 50 / 2 = 100 files remain. The t0 to t3 directories were not created as entries, so they
    // add nothing to the count.
    EXPECT_EQ(List("mem:/", true).size(), static_cast<size_t>(kThreads * kFilesEach / 2));
}
