/*
 * Runs the POSIX local file system against real files, folders, links and locks in a temporary
 * folder. Paths come from the fixture's PathOf, and results are checked both through FileEntryData
 * and through plain system calls, so an entry cannot vouch for itself alone. Calls go either
 * straight to a LocalFileSystemPosix object or through the entry, which forwards to the handler it
 * is bound to. Failures show up as a false result, in several tests together with the reason in
 * the lastError of the entry acted on. Lock tests use several entries on one path, because a lock
 * belongs to the entry or accessor that holds its file handle.
 */
#include "FileSystemTestFixture.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
class LocalFileEntryTest : public FileSystemTest
{
protected:
    LocalFileSystemPosix local;

    // Returns paths relative to the folder, in the order Enumerate delivered them, which the
    // ordering test depends on. The extra 1 in substr skips the separator: for folder "/t/list",
    // the item "/t/list/dir" becomes "dir". A failed enumeration is recorded as a test failure,
    // but the names found so far are still returned.
    std::vector<std::string> List(const std::string& folder, bool recursive, uint32_t flags)
    {
        FileEnumerationList found(kMemDynamicArray);
        FileEntryData entry(folder.c_str());
        EXPECT_TRUE(local.Enumerate(entry, found, recursive, nullptr, flags));
        std::vector<std::string> names;
        for (const FileEnumerationEntry& item : found)
            names.push_back(std::string(item.path).substr(folder.size() + 1));
        return names;
    }

    // The order of items within a directory is up to the file system, so flag tests compare sets.
    // Use List where order or repeated names matter, since a set hides both.
    std::set<std::string> ListSet(const std::string& folder, uint32_t flags)
    {
        const auto names = List(folder, false, flags);
        return std::set<std::string>(names.begin(), names.end());
    }
};

TEST_F(LocalFileEntryTest, EnumerationFlagsDropTheirItems)
{
    const std::string root = PathOf("list");
    // Parents stand before their children because mkdir creates a single level and fails when the
    // parent is missing.
    for (const char* folder : {"list", "list/dir", "list/.hiddendir", "list/CVS", "list/cache.TMP"})
        ASSERT_EQ(mkdir(PathOf(folder).c_str(), 0755), 0);
    for (const char* file : {"list/file", "list/.hidden", "list/backup~", "list/scratch.Tmp"})
        WriteText(PathOf(file), "x");

    // Names are picked to overlap between rules: ".hidden" is both a hidden file and an ignored
    // name, and "cache.TMP" is a directory with a temporary-looking name. Both sides are std::set
    // because set_difference needs sorted input.
    const std::set<std::string> everything = {"dir",  ".hiddendir", "CVS",     "cache.TMP",
                                              "file", ".hidden",    "backup~", "scratch.Tmp"};
    // Two rows hold the finer points. Ignored names cover files and directories alike, so
    // ".hiddendir" and "CVS" go together with "backup~". The temporary rule disregards letter case
    // but applies to files alone: "scratch.Tmp" is dropped while the directory "cache.TMP" stays.
    const struct
    {
        uint32_t flags;
        std::set<std::string> dropped;
    } cases[] = {
        {kFileEnumerationKeepAll, {}},
        {kFileEnumerationSkipHiddenFiles, {".hidden"}},
        {kFileEnumerationSkipHiddenDirectories, {".hiddendir"}},
        {kFileEnumerationSkipVisibleFiles, {"file", "backup~", "scratch.Tmp"}},
        {kFileEnumerationSkipVisibleDirectories, {"dir", "CVS", "cache.TMP"}},
        {kFileEnumerationSkipIgnoredNames, {".hidden", ".hiddendir", "CVS", "backup~"}},
        {kFileEnumerationSkipTemporaryFiles, {"scratch.Tmp"}},
    };
    for (const auto& test : cases)
    {
        std::set<std::string> expected;
        // Each case lists what must vanish, and the rest must survive. For the temporary-files
        // flag, eight names minus "scratch.Tmp" leave seven, so a flag that drops too much fails
        // just as one that drops too little.
        std::set_difference(everything.begin(), everything.end(), test.dropped.begin(), test.dropped.end(),
                            std::inserter(expected, expected.begin()));
        EXPECT_EQ(ListSet(root, test.flags), expected) << "flags " << test.flags;
    }
}

TEST_F(LocalFileEntryTest, EnumerationDescribesItemsAndListsDirectoriesBeforeTheirContents)
{
    ASSERT_EQ(mkdir(PathOf("tree").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(PathOf("tree/a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(PathOf("tree/a/b").c_str(), 0755), 0);
    WriteText(PathOf("tree/a/b/leaf"), "x");
    WriteText(PathOf("tree/.dot"), "x");
    // The link points back at the root of the tree, so following it would go round in circles and
    // yield names such as "a/loop/a".
    ASSERT_EQ(symlink(PathOf("tree").c_str(), PathOf("tree/a/loop").c_str()), 0);

    // Flags of 0 filter nothing, so ".dot" counts too. The five names are ".dot", "a", "a/b",
    // "a/b/leaf" and "a/loop".
    const auto names = List(PathOf("tree"), true, 0);
    // Gives the index of a name in the listing, or names.size() when it is absent, so an absent
    // name on the left of a less-than check fails it.
    auto at = [&](const std::string& name)
    { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_EQ(names.size(), 5u) << "a link back up the tree is listed but not descended into";
    EXPECT_LT(at("a"), at("a/b"));
    EXPECT_LT(at("a/b"), at("a/b/leaf"));
    EXPECT_LT(at("a"), at("a/loop"));

    FileEnumerationList found(kMemDynamicArray);
    FileEntryData folder(PathOf("tree/a").c_str());
    ASSERT_TRUE(local.Enumerate(folder, found, false, nullptr, 0));
    // The folder holds "b" and "loop". A link to a directory reports isDirectory as well as
    // isSymLink, so code that walks the result must check isSymLink before descending.
    for (const FileEnumerationEntry& item : found)
    {
        const std::string name = std::filesystem::path(item.path).filename();
        EXPECT_TRUE(item.isDirectory) << name;
        EXPECT_EQ(item.isSymLink, name == "loop") << name;
        EXPECT_FALSE(item.isHidden) << name;
        EXPECT_FALSE(item.modified.IsZero()) << name;
    }

    FileEntryData missing(PathOf("nope").c_str());
    EXPECT_FALSE(local.Enumerate(missing, found, false, nullptr, 0));
}

TEST_F(LocalFileEntryTest, DeleteRemovesATreeOnlyWhenRecursive)
{
    ASSERT_EQ(mkdir(PathOf("doomed").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(PathOf("doomed/inner").c_str(), 0755), 0);
    WriteText(PathOf("doomed/inner/file"), "x");
    ASSERT_EQ(mkdir(PathOf("kept").c_str(), 0755), 0);
    WriteText(PathOf("kept/precious"), "x");
    // The link leads out of the doomed tree to a folder with content. A recursive delete that
    // followed it would destroy "kept/precious".
    ASSERT_EQ(symlink(PathOf("kept").c_str(), PathOf("doomed/link").c_str()), 0);

    FileEntryData entry(PathOf("doomed").c_str());
    // Without the recursive argument a folder that has content is refused and left in place. The
    // next delete needs it intact.
    EXPECT_FALSE(entry.Delete(false));
    EXPECT_TRUE(entry.Exists());
    EXPECT_TRUE(entry.Delete(true));
    EXPECT_FALSE(entry.Exists());
    EXPECT_EQ(ReadText(PathOf("kept/precious")), "x") << "a link inside is removed, not followed";

    FileEntryData file(PathOf("kept/precious").c_str());
    EXPECT_TRUE(file.Delete(false));
    EXPECT_FALSE(file.Exists());
    // Deleting something already gone is reported as a failure, not as success with nothing to do.
    EXPECT_FALSE(file.Delete(false));
}

TEST_F(LocalFileEntryTest, ExclusiveLockIsSeenByIsLockedUntilUnlocked)
{
    const std::string path = PathOf("guarded/file");
    ASSERT_EQ(mkdir(PathOf("guarded").c_str(), 0755), 0);
    WriteText(path, "x");
    FileEntryData holder(path.c_str());
    FileEntryData folder(PathOf("guarded").c_str());
    EXPECT_FALSE(holder.IsLocked());

    // With no accessor given, the entry itself keeps the open handle, and the lock lasts as long
    // as that handle does.
    ASSERT_TRUE(holder.Lock(FileLockMode::Exclusive, nullptr));
    EXPECT_NE(holder.fileHandle, nullptr);
    // A fresh entry has no handle of its own, so its answer comes from the file and not from state
    // kept in the holder. A folder counts as locked while a file inside it is.
    EXPECT_TRUE(FileEntryData(path.c_str()).IsLocked());
    EXPECT_TRUE(folder.IsLocked());
    FileEntryData rival(path.c_str());
    EXPECT_FALSE(rival.Lock(FileLockMode::Shared, nullptr));
    // A refused lock must leave no handle behind, or the rival would look like a holder.
    EXPECT_EQ(rival.fileHandle, nullptr);

    ASSERT_TRUE(holder.Lock(FileLockMode::Unlock, nullptr));
    EXPECT_EQ(holder.fileHandle, nullptr);
    EXPECT_FALSE(FileEntryData(path.c_str()).IsLocked());
    EXPECT_FALSE(folder.IsLocked());
    // The first unlock gave the handle up, so a second one has nothing to release and fails.
    EXPECT_FALSE(holder.Lock(FileLockMode::Unlock, nullptr));
}

TEST(LocalFileEntryWithoutFileSystem, IsLockedSeesALockTakenElsewhere)
{
    // No process-wide file system: the entry is bound to the handler by hand.
    ASSERT_EQ(GetFileSystem(), nullptr);
    TemporaryFolder folder;
    const std::string path = folder / "locked";
    {
        // The inner scope closes the stream, so the file exists with its content before the lock
        // calls begin.
        std::ofstream(path) << "x";
    }
    LocalFileSystemPosix local;
    FileEntryData entry;
    ASSERT_TRUE(entry.SetPath(path.c_str()));
    local.InitEntry(entry);
    EXPECT_FALSE(local.IsLocked(entry));

    // flock ties a lock to the open file description, not to the process. A lock taken here
    // through a separate open therefore conflicts with the handler's own check, although both run
    // in one process.
    const int descriptor = open(path.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(flock(descriptor, LOCK_EX), 0);
    EXPECT_TRUE(local.IsLocked(entry));

    FileEntryData directory;
    ASSERT_TRUE(directory.SetPath(folder.Path().c_str()));
    local.InitEntry(directory);
    EXPECT_TRUE(local.IsLocked(directory));
    // Closing the sole descriptor of that open drops the flock lock, with no explicit unlock.
    close(descriptor);
    EXPECT_FALSE(local.IsLocked(entry));
}

TEST_F(LocalFileEntryTest, SharedLocksCoexistAndKeepOutAnExclusiveOne)
{
    const std::string path = PathOf("shared");
    WriteText(path, "x");
    FileEntryData first(path.c_str());
    FileEntryData second(path.c_str());
    FileEntryData writer(path.c_str());
    ASSERT_TRUE(first.Lock(FileLockMode::Shared, nullptr));
    EXPECT_TRUE(second.Lock(FileLockMode::Shared, nullptr));
    EXPECT_FALSE(writer.Lock(FileLockMode::Exclusive, nullptr));
    // Both shared holders must let go before the writer can get in; the two unlocks come first for
    // that reason.
    EXPECT_TRUE(first.Lock(FileLockMode::Unlock, nullptr));
    EXPECT_TRUE(second.Lock(FileLockMode::Unlock, nullptr));
    EXPECT_TRUE(writer.Lock(FileLockMode::Exclusive, nullptr));
    EXPECT_TRUE(writer.Lock(FileLockMode::Unlock, nullptr));
}

TEST_F(LocalFileEntryTest, DestroyingOrRebindingALockingEntryReleasesTheLock)
{
    const std::string path = PathOf("abandoned");
    WriteText(path, "x");
    {
        // The inner scope ends with the lock still held, so the destructor has to release it.
        FileEntryData holder(path.c_str());
        ASSERT_TRUE(holder.Lock(FileLockMode::Exclusive, nullptr));
    }
    EXPECT_FALSE(FileEntryData(path.c_str()).IsLocked());

    FileEntryData holder(path.c_str());
    ASSERT_TRUE(holder.Lock(FileLockMode::Exclusive, nullptr));
    // Binding the entry to another path must first give up the handle, since that handle belongs
    // to the old file. Otherwise "abandoned" would stay locked by an entry that no longer names
    // it.
    holder.SetPath(PathOf("other").c_str());
    EXPECT_EQ(holder.fileHandle, nullptr);
    EXPECT_FALSE(FileEntryData(path.c_str()).IsLocked());
}

TEST_F(LocalFileEntryTest, LockHandsTheLockedFileToAnAccessor)
{
    const std::string path = PathOf("handed");
    WriteText(path, "payload");
    FileEntryData entry(path.c_str());
    FileAccessor accessor;
    // Given an accessor, Lock puts the open handle there and leaves the entry's own fileHandle
    // null. From then on the lock lives with the accessor, so the unlock below goes through
    // accessor.GetEntry() and not through entry.
    ASSERT_TRUE(entry.Lock(FileLockMode::Exclusive, &accessor));
    EXPECT_EQ(entry.fileHandle, nullptr);
    char buffer[16] = {};
    uint64_t count = 0;
    EXPECT_TRUE(accessor.ReadAt(0, sizeof(buffer), buffer, &count));
    EXPECT_EQ(std::string(buffer, count), "payload");
    EXPECT_TRUE(FileEntryData(path.c_str()).IsLocked());
    EXPECT_TRUE(accessor.GetEntry().Lock(FileLockMode::Unlock, nullptr));
    EXPECT_FALSE(FileEntryData(path.c_str()).IsLocked());
}

TEST_F(LocalFileEntryTest, CopyReproducesFilesOfEverySize)
{
    // The sizes cover an empty file, a single byte, exactly 65536 bytes and a length that is no
    // multiple of it: 200001 is 3 * 65536 + 3393.
    for (size_t size : {size_t(0), size_t(1), size_t(65536), size_t(200001)})
    {
        std::string content(size, '\0');
        // The shifted term changes every 512 bytes, so a block copied to the wrong place shows up:
        // byte 0 is 0, while byte 65536 has the bits of 128.
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>((i * 131) ^ (i >> 9));
        const std::string from = PathOf("source" + std::to_string(size));
        const std::string to = PathOf("copy" + std::to_string(size));
        WriteText(from, content);
        // The destination already holds 39 bytes. For sizes 0 and 1, leftovers would remain if
        // Copy did not cut the old content off.
        WriteText(to, "old content that is longer than nothing");
        FileEntryData source(from.c_str());
        FileEntryData destination(to.c_str());
        EXPECT_TRUE(local.Copy(source, destination)) << size;
        EXPECT_EQ(ReadText(to), content) << size;
    }
    FileEntryData missing(PathOf("missing").c_str());
    FileEntryData destination(PathOf("never").c_str());
    EXPECT_FALSE(local.Copy(missing, destination));
}

TEST_F(LocalFileEntryTest, MoveRenamesAndReportsWhy)
{
    WriteText(PathOf("before"), "moved");
    // The entries below use relative names, which are resolved against this current directory.
    GetFileSystem()->SetCurrentDirectory(m_Folder.Path());
    FileEntryData from("before");
    FileEntryData to("after");
    EXPECT_TRUE(local.Move(from, to));
    EXPECT_EQ(from.lastError, FileSystemError::None);
    EXPECT_EQ(ReadText(PathOf("after")), "moved");
    // The first move took "before" away, so repeating it finds no source. The reason is stored in
    // the source entry, not in the destination.
    EXPECT_FALSE(local.Move(from, to));
    EXPECT_EQ(from.lastError, FileSystemError::NotFound);
}

TEST_F(LocalFileEntryTest, MoveAcrossDevicesIsCrossDevice)
{
    // A rename cannot cross file systems, so the test needs two distinct device numbers and is
    // skipped where it cannot get them.
    struct stat here, shm;
    if (stat(m_Folder.Path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "needs /dev/shm on another device than the temporary folder";
    const std::string target = "/dev/shm/orvex-move-" + std::to_string(getpid());
    WriteText(PathOf("travel"), "x");
    FileEntryData from(PathOf("travel").c_str());
    FileEntryData to(target.c_str());
    EXPECT_FALSE(local.Move(from, to));
    EXPECT_EQ(from.lastError, FileSystemError::CrossDevice);
    // Clears up in case a file did arrive at the target; when the move failed as expected, unlink
    // finds nothing and its result is ignored.
    unlink(target.c_str());
}

TEST_F(LocalFileEntryTest, ParentDirectoryAndLastComponent)
{
    // One trailing separator does not count as a level, so "a/b/" has the parent "a". "/x" has a
    // parent that is the empty string, which differs from having none, as with "/" or "name".
    // Backslashes separate too and come back as slashes.
    const struct
    {
        const char* path;
        bool hasParent;
        const char* parent;
    } parents[] = {
        {"a/b/c", true, "a/b"}, {"a/b/", true, "a"},      {"/x", true, ""},   {"/", false, ""},
        {"name", false, ""},    {"a\\b\\c", true, "a/b"}, {"a//", false, ""},
    };
    for (const auto& test : parents)
    {
        // The preset text shows that the output string is left alone when there is no parent.
        std::string parent = "unchanged";
        EXPECT_EQ(local.GetParentDirectory(test.path, parent), test.hasParent) << test.path;
        EXPECT_EQ(parent, test.hasParent ? std::string(test.parent) : std::string("unchanged")) << test.path;
    }
    // The last component is what follows the final separator of either kind, so a trailing slash
    // gives an empty string and not "dir".
    const struct
    {
        const char* path;
        const char* last;
    } components[] = {{"a/b/c", "c"}, {"name", "name"}, {"a\\b", "b"}, {"a\\b/c", "c"}, {"dir/", ""}};
    for (const auto& test : components)
        EXPECT_STREQ(local.GetLastPathComponent(test.path), test.last) << test.path;
}

TEST_F(LocalFileEntryTest, SymbolicLinksResolveToTheirTarget)
{
    WriteText(PathOf("real"), "x");
    ASSERT_EQ(symlink("real", PathOf("alias").c_str()), 0);
    FileEntryData alias(PathOf("alias").c_str());
    FileEntryData target;
    EXPECT_TRUE(alias.handler->IsSymLink(alias));
    EXPECT_TRUE(local.ResolveSymLink(alias, target));
    // The target is the text stored in the link, not joined with the link's folder. A caller has
    // to do that itself before opening a relative one.
    EXPECT_STREQ(target.GetPath(), "real");

    FileEntryData plain(PathOf("real").c_str());
    // Something that is not a link resolves successfully to its own path, so callers need no check
    // beforehand.
    EXPECT_TRUE(local.ResolveSymLink(plain, target));
    EXPECT_STREQ(target.GetPath(), PathOf("real").c_str());
}

TEST_F(LocalFileEntryTest, CreateEntriesAndFixedAnswers)
{
    FileEntryData file(PathOf("made").c_str());
    WriteText(PathOf("made"), "content");
    // Creating over an existing file empties it: the 7 bytes of "content" become size 0.
    EXPECT_TRUE(local.CreateAsFile(file));
    EXPECT_EQ(file.Size(), 0u);
    FileEntryData folder(PathOf("folder").c_str());
    EXPECT_TRUE(folder.CreateAsDirectory());
    EXPECT_TRUE(folder.IsDirectoryCreated());
    // Unlike CreateAsFile, creating a directory that is already there fails.
    EXPECT_FALSE(folder.CreateAsDirectory());
    EXPECT_FALSE(file.IsDirectoryCreated());
    EXPECT_FALSE(local.ReservedEntryOperation(file));
    EXPECT_EQ(file.lastError, FileSystemError::NotSupported);
    EXPECT_TRUE(local.ProbeEntry(file, false));
    EXPECT_FALSE(local.ProbeEntry(file, true));
    EXPECT_TRUE(local.GetEntryExtra(file).IsZero());
    EXPECT_TRUE(local.DeleteRecursive(folder));
    EXPECT_FALSE(folder.Exists());
}

TEST_F(LocalFileEntryTest, FoldersAndDiskSpace)
{
    uint64_t bytes = 0;
    EXPECT_TRUE(GetFileSystem()->GetAvailableDiskSpace(m_Folder.Path().c_str(), bytes));
    EXPECT_GT(bytes, 0u);
    // The parent of this path is missing as well, so there is no existing folder nearby to
    // measure.
    EXPECT_FALSE(GetFileSystem()->GetAvailableDiskSpace(PathOf("missing/deeper").c_str(), bytes));

    EXPECT_EQ(local.GetUserConfigFolder(), PathOf(".config/orvex3d"));
    // The folder must exist on disk after the call, so callers can write into it straight away.
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(".config/orvex3d")));
    EXPECT_EQ(local.GetCachesFolder(), PathOf(".config/orvex3d/Caches"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(".config/orvex3d/Caches")));
    EXPECT_EQ(local.GetDataFolder(), "Data");
    EXPECT_EQ(local.GetManagedFolder(), "Data/Managed");
}
} // namespace
