/*
 * Copies and moves files and folders between local paths, the in-memory "mem:/" files and a
 * mounted archive, then looks at both ends. Each operation takes two FileEntryData objects, which
 * bind a path to the handler that serves it; whether the two handlers are the same decides if a
 * move can be a rename or must be a copy followed by a delete. Successful runs must leave no side
 * files behind, and failed or refused ones must leave existing content as it was. The tests work
 * on the process-wide file system, so a handler mounted by a test has to be unmounted before it is
 * destroyed.
 */
#include "ArchiveFileTestFixture.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/CopyAndMoveFiles.h"
#include "Runtime/VirtualFileSystem/CopyFileContents.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <unistd.h>

namespace
{
using namespace archive_fixture;
namespace fs = std::filesystem;

class CopyAndMoveFilesTest : public ArchiveFileTest
{
protected:
    // The memory files act as the second handler: a move between a local path and "mem:/" cannot
    // be a plain rename.
    CopyAndMoveFilesTest() { GetFileSystem()->AcquireMemoryFileSystem(); }

    // Goes through the engine's accessor, so it can also write "mem:/" paths that the standard
    // library does not know. A failed ASSERT leaves only this helper; the calling test carries on.
    static void WriteEngineFile(const std::string& path, const std::string& text)
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::Write));
        uint64_t written = 0;
        if (!text.empty())
        {
            ASSERT_TRUE(file.Write(text.size(), text.data(), &written));
        }
        ASSERT_TRUE(file.Close());
    }

    // Asks the engine's file system, so it also works for "mem:/" and archive paths. The entry is
    // built anew on each call and holds no state from before an operation.
    static bool Exists(const std::string& path)
    {
        FileEntryData entry(path.c_str());
        return entry.Exists();
    }

    // An archive node whose second block is corrupt: every copy of it fails
    // after the first block was written.
    std::string MountBrokenNode(ArchiveFileSystem& archive)
    {
        const Bytes data = MakeData(8192, 3);
        auto blocks = Chunk(data, 4096, kLz4);
        // 8192 bytes in chunks of 4096 make two blocks. Only the content of the second is
        // overwritten and its length stays the same, so the archive still mounts and the first
        // 4096 bytes still read well.
        std::fill(blocks[1].stored.begin(), blocks[1].stored.end(), 0xFF);
        EXPECT_TRUE(archive.MountArchive(
            WriteFile("broken", CurrentArchive(blocks, {{0, 8192, 0, "n"}})).c_str(), nullptr));
        // The file system now refers to the caller's object, so the caller must unmount it before
        // it goes out of scope.
        GetFileSystem()->Mount(&archive);
        return "broken:/n";
    }

    // Looks through the standard library and so sees local files only; side paths in "mem:/" have
    // to be checked with Exists.
    static std::vector<std::string> SidePathsOf(const std::string& path)
    {
        std::vector<std::string> found;
        for (const char* extension : {".part", ".old", ".bak", ".tmp"})
        {
            if (fs::exists(path + extension))
                found.push_back(path + extension);
        }
        return found;
    }
};

TEST_F(CopyAndMoveFilesTest, MovingInsideOneHandlerRenamesAndAcrossHandlersCopiesThenDeletes)
{
    WriteText(PathOf("a"), "alpha");
    FileEntryData from(PathOf("a").c_str());
    FileEntryData to(PathOf("b").c_str());
    ASSERT_TRUE(MoveFileOrDirectory(from, to, 0));
    EXPECT_EQ(ReadText(PathOf("b")), "alpha");
    EXPECT_FALSE(fs::exists(PathOf("a")));

    WriteEngineFile("mem:/m", "from memory");
    FileEntryData memory("mem:/m");
    // This destination still holds "alpha" from the rename above, so the move across handlers also
    // has to replace a file.
    FileEntryData local(PathOf("b").c_str());
    ASSERT_TRUE(MoveFileOrDirectory(memory, local, 0));
    EXPECT_EQ(ReadText(PathOf("b")), "from memory");
    EXPECT_FALSE(Exists("mem:/m"));
    EXPECT_TRUE(SidePathsOf(PathOf("b")).empty());
}

TEST_F(CopyAndMoveFilesTest, AFolderMovedAcrossHandlersLeavesNoSidePaths)
{
    // The empty folder, like the empty file below, has no content that would bring it along, so a
    // copy driven by data alone would lose it.
    fs::create_directories(PathOf("tree/sub/empty"));
    WriteText(PathOf("tree/one"), "1");
    WriteText(PathOf("tree/sub/two"), "22");
    WriteText(PathOf("tree/sub/zero"), "");
    FileEntryData from(PathOf("tree").c_str());
    FileEntryData to("mem:/tree");
    ASSERT_TRUE(MoveFileOrDirectory(from, to, 0));
    EXPECT_FALSE(fs::exists(PathOf("tree")));
    EXPECT_TRUE(SidePathsOf(PathOf("tree")).empty());
    EXPECT_TRUE(Exists("mem:/tree/sub/empty"));
    EXPECT_TRUE(Exists("mem:/tree/sub/zero"));
    EXPECT_FALSE(Exists("mem:/tree.part"));

    // And back into the local files, over nothing.
    FileEntryData memoryTree("mem:/tree");
    FileEntryData localTree(PathOf("back").c_str());
    ASSERT_TRUE(MoveFileOrDirectory(memoryTree, localTree, 0));
    EXPECT_EQ(ReadText(PathOf("back/sub/two")), "22");
    EXPECT_EQ(ReadText(PathOf("back/sub/zero")), "");
    EXPECT_TRUE(fs::is_directory(PathOf("back/sub/empty")));
    EXPECT_FALSE(Exists("mem:/tree"));
}

TEST_F(CopyAndMoveFilesTest, AFailedMoveLeavesTheDestinationAndTheSourceAsTheyWere)
{
    ArchiveFileSystem archive("broken:");
    const std::string source = MountBrokenNode(archive);
    // The outcome must be the same with and without the backup option.
    for (uint32_t options : {0u, uint32_t(kMoveKeepBackup)})
    {
        SCOPED_TRACE(options);
        WriteText(PathOf("dest"), "precious");
        FileEntryData from(source.c_str());
        FileEntryData to(PathOf("dest").c_str());
        // The first block is copied before the second one fails, so writing straight into the
        // destination would already have destroyed "precious".
        EXPECT_FALSE(MoveFileOrDirectory(from, to, options));
        EXPECT_EQ(ReadText(PathOf("dest")), "precious");
        EXPECT_TRUE(SidePathsOf(PathOf("dest")).empty());
        EXPECT_TRUE(Exists(source));
    }
    FileEntryData from(source.c_str());
    // With no earlier file to restore, a failed move must leave nothing at all, not a file holding
    // the first 4096 bytes.
    FileEntryData absent(PathOf("absent").c_str());
    EXPECT_FALSE(MoveFileOrDirectory(from, absent, 0));
    EXPECT_FALSE(fs::exists(PathOf("absent")));
    EXPECT_TRUE(SidePathsOf(PathOf("absent")).empty());
    // The archive object is a local of this test and would otherwise stay mounted after its
    // destruction. No ASSERT comes before this line in the test body, so a failed check does not
    // skip it.
    GetFileSystem()->Unmount(&archive);
}

TEST_F(CopyAndMoveFilesTest, ASuccessfulMoveReplacesTheDestinationAndDropsItsBackup)
{
    for (uint32_t options : {0u, uint32_t(kMoveKeepBackup)})
    {
        SCOPED_TRACE(options);
        WriteEngineFile("mem:/new", "new content");
        // The old text is longer than the new one, so a tail left over from overwriting in place
        // would show up in the comparison.
        WriteText(PathOf("dest"), "old content that is longer");
        FileEntryData from("mem:/new");
        FileEntryData to(PathOf("dest").c_str());
        ASSERT_TRUE(MoveFileOrDirectory(from, to, options));
        EXPECT_EQ(ReadText(PathOf("dest")), "new content");
        // Holds for kMoveKeepBackup as well: after a successful move that option leaves no backup
        // behind.
        EXPECT_TRUE(SidePathsOf(PathOf("dest")).empty());
        EXPECT_FALSE(Exists("mem:/new"));
    }
}

TEST_F(CopyAndMoveFilesTest, CopyingReplacesItemsOfTheSameNameAndKeepsTheRest)
{
    fs::create_directories(PathOf("src/empty"));
    WriteText(PathOf("src/same"), "new");
    WriteText(PathOf("src/blank"), "");
    fs::create_directories(PathOf("dst"));
    WriteText(PathOf("dst/same"), "old and longer");
    WriteText(PathOf("dst/other"), "kept");
    FileEntryData from(PathOf("src").c_str());
    FileEntryData to(PathOf("dst").c_str());
    // Without options the folders are merged: "same" is replaced, "other" has no counterpart in
    // the source and stays.
    ASSERT_TRUE(CopyFileOrDirectory(from, to, 0));
    EXPECT_EQ(ReadText(PathOf("dst/same")), "new");
    EXPECT_EQ(ReadText(PathOf("dst/other")), "kept");
    EXPECT_TRUE(fs::is_directory(PathOf("dst/empty")));
    EXPECT_TRUE(fs::exists(PathOf("dst/blank")));

    // An existing destination file counts as copied when asked to keep it.
    FileEntryData same(PathOf("src/same").c_str());
    FileEntryData existing(PathOf("dst/other").c_str());
    // The source holds "new", so the unchanged "kept" shows that true was returned without a
    // write.
    EXPECT_TRUE(CopyFileOrDirectory(same, existing, kCopyKeepExistingDestination));
    EXPECT_EQ(ReadText(PathOf("dst/other")), "kept");
}

TEST_F(CopyAndMoveFilesTest, CopyingAFileOntoItselfIsRefusedAndLeavesItUntouched)
{
    LogCapture log;
    fs::create_directories(PathOf("dir"));
    WriteText(PathOf("dir/file"), "precious");
    ASSERT_EQ(symlink(PathOf("dir/file").c_str(), PathOf("link").c_str()), 0);
    WriteEngineFile("mem:/m", "in memory");

    // One file can be reached by several spellings, so comparing path strings would catch only the
    // identical pairs. The others need the paths resolved: a dot, a parent step, and a symbolic
    // link on either side.
    const struct
    {
        std::string from;
        std::string to;
    } spellings[] = {
        {PathOf("dir/file"), PathOf("dir/file")},
        {PathOf("dir/file"), PathOf("dir/./file")},
        {PathOf("dir/../dir/file"), PathOf("dir/file")},
        {PathOf("link"), PathOf("dir/file")},
        {PathOf("dir/file"), PathOf("link")},
        {PathOf("dir"), PathOf("dir/.")},
        {"mem:/m", "mem:/m"},
    };
    for (const auto& spelling : spellings)
    {
        // Deleting the destination first is the dangerous variant here, as it would remove the
        // source before a byte was copied.
        for (uint32_t options : {0u, uint32_t(kCopyDeleteDestinationFirst)})
        {
            FileEntryData from(spelling.from.c_str());
            FileEntryData to(spelling.to.c_str());
            EXPECT_FALSE(CopyFileOrDirectory(from, to, options)) << spelling.from << " -> " << spelling.to;
            EXPECT_NE(to.lastError, FileSystemError::None);
            EXPECT_FALSE(MoveFileOrDirectoryByCopy(from, to, 0)) << spelling.from << " -> " << spelling.to;
        }
        FileEntryData from(spelling.from.c_str());
        FileEntryData to(spelling.to.c_str());
        // The lower-level copies work on single files, so the folder pair is left out. They are
        // called directly because they must refuse by themselves, without the check in
        // CopyFileOrDirectory.
        if (!from.IsDirectory())
        {
            EXPECT_FALSE(CopyFileContents(from, to)) << spelling.from << " -> " << spelling.to;
            EXPECT_FALSE(from.handler->Copy(from, to)) << spelling.from << " -> " << spelling.to;
        }
        EXPECT_EQ(ReadText(PathOf("dir/file")), "precious") << spelling.from << " -> " << spelling.to;
        EXPECT_TRUE(SidePathsOf(PathOf("dir/file")).empty());
    }
    FileAccessor memory;
    ASSERT_TRUE(memory.Open("mem:/m", FileOpenMode::Read));
    // "in memory" has 9 characters; opening the file for writing during a refused copy could have
    // cut it to 0.
    EXPECT_EQ(memory.Size(), 9u);
    EXPECT_FALSE(log.Take().empty());

    // Distinct files of the same name elsewhere still copy.
    WriteText(PathOf("other"), "other");
    // Guards against a refusal that is too broad: two different files must still copy after all
    // the refusals above.
    FileEntryData from(PathOf("other").c_str());
    FileEntryData to(PathOf("dir/file").c_str());
    EXPECT_TRUE(CopyFileOrDirectory(from, to, 0));
    EXPECT_EQ(ReadText(PathOf("dir/file")), "other");
}

TEST_F(CopyAndMoveFilesTest, ReplacingAFolderThatHoldsTheSourceIsRefused)
{
    LogCapture log;
    fs::create_directories(PathOf("outer/inner/sub"));
    WriteText(PathOf("outer/inner/file"), "kept");
    WriteText(PathOf("outer/inner/sub/inner"), "also kept");
    // All three spellings name a folder above the source; the last one resolves to "outer/inner".
    // Deleting it first would delete the source with it.
    for (const std::string& destination : {PathOf("outer"), PathOf("outer/."), PathOf("outer/inner/sub/..")})
    {
        FileEntryData from(PathOf("outer/inner/sub").c_str());
        FileEntryData to(destination.c_str());
        EXPECT_FALSE(CopyFileOrDirectory(from, to, kCopyDeleteDestinationFirst)) << destination;
        EXPECT_EQ(ReadText(PathOf("outer/inner/file")), "kept") << destination;
        EXPECT_EQ(ReadText(PathOf("outer/inner/sub/inner")), "also kept") << destination;
    }
    EXPECT_FALSE(log.Take().empty());

    // A folder beside the source is replaced as before.
    fs::create_directories(PathOf("beside"));
    WriteText(PathOf("beside/old"), "old");
    FileEntryData from(PathOf("outer/inner/sub").c_str());
    FileEntryData to(PathOf("beside").c_str());
    // Here the old folder is removed and not merged, so "old" disappears, unlike in a copy without
    // the option.
    EXPECT_TRUE(CopyFileOrDirectory(from, to, kCopyDeleteDestinationFirst));
    EXPECT_FALSE(fs::exists(PathOf("beside/old")));
    EXPECT_EQ(ReadText(PathOf("beside/inner")), "also kept");
}
} // namespace
