/*
 * Mounts small LZ4 archives in an ArchiveFileSystem and uses their nodes as files. Archives enter
 * either by path through MountArchive or as readers through AddStorage, and nodes are then found
 * by key, with or without the mount name in front. An entry is set up with InitEntry before it is
 * opened, read, listed or moved, and the open state travels in that entry. The tests cover path
 * matching, archives that hide each other's nodes, seeking, listing, and how long an archive stays
 * open.
 */
#include "ArchiveFileTestFixture.h"
#include "ProcessFileProbe.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace
{
using namespace archive_fixture;
using ArchiveFileSystemTest = ArchiveFileTest;

// Joins the files into one data stream and describes each as a node. The extra nodes, used for
// directories, come first in the node list.
Bytes ArchiveOf(const std::vector<std::pair<std::string, Bytes>>& files, std::vector<Node> extra = {})
{
    Bytes data;
    std::vector<Node> nodes = std::move(extra);
    for (const auto& file : files)
    {
        // The node is added before its bytes, while data.size() is still its offset: "hello"
        // followed by "world" gives offsets 0 and 5.
        nodes.push_back({data.size(), file.second.size(), 0, file.first});
        data.insert(data.end(), file.second.begin(), file.second.end());
    }
    return CurrentArchive(Chunk(data, 4096, kLz4), nodes);
}

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string ReadNode(ArchiveFileSystem& archive, const char* path)
{
    FileEntryData entry;
    std::strcpy(entry.path, path);
    archive.InitEntry(entry);
    // A text of its own keeps a node that cannot be opened apart from an empty one, which reads as
    // "".
    if (!archive.Open(entry, FileOpenMode::Read, 0))
        return "<not opened>";
    std::string text(archive.Size(entry), '\0');
    uint64_t got = 0;
    archive.Read(entry, text.size(), text.data(), &got);
    archive.Close(entry);
    // Cut to the bytes really read, so a short read shows up as a shorter text instead of trailing
    // zeros.
    text.resize(got);
    return text;
}

TEST_F(ArchiveFileSystemTest, MountedNodesReadThroughTheMountNameOrTheirKey)
{
    ArchiveFileSystem archive("/bundle/");
    const std::string path =
        WriteFile("a", ArchiveOf({{"x.txt", ToBytes("hello")}, {"d/y", ToBytes("world")}}));
    // With no mount name given, the nodes appear under the handler's own name.
    ASSERT_TRUE(archive.MountArchive(path.c_str(), nullptr));
    EXPECT_EQ(ReadNode(archive, "/bundle/x.txt"), "hello");
    EXPECT_EQ(ReadNode(archive, "/bundle/d/y"), "world");
    EXPECT_EQ(ReadNode(archive, "d/y"), "world");
    EXPECT_EQ(ReadNode(archive, "/bundle/missing"), "<not opened>");
    // The same archive path cannot be mounted twice; the first mount stays.
    EXPECT_FALSE(archive.MountArchive(path.c_str(), "again/"));
    EXPECT_EQ(ReadNode(archive, "/bundle/x.txt"), "hello");
    EXPECT_FALSE(archive.MountArchive(PathOf("none").c_str(), nullptr));
}

TEST_F(ArchiveFileSystemTest, TheMountNameIsMatchedAsAPathPrefix)
{
    ArchiveFileSystem archive("/app/Data");
    // A path is claimed when it equals the mount name or continues it with a slash.
    // /app/DataExtra/x shares the letters but goes on with E, and /other/app/Data/x has the name
    // in the wrong place.
    const struct
    {
        const char* path;
        bool claimed;
    } cases[] = {
        {"/app/Data", true},          {"/app/Data/x", true}, {"/app/DataExtra/x", false},
        {"/other/app/Data/x", false}, {"app/Data/x", false}, {"/app/Dat", false},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(archive.CanHandle(test.path), test.claimed) << test.path;
        EXPECT_EQ(archive.IsAbsolutePath(test.path), test.claimed) << test.path;
    }
    // This name already ends in a slash, so whatever follows it belongs to the mount, and
    // ToAbsolutePath adds no second slash.
    ArchiveFileSystem redirect("archive:/");
    EXPECT_TRUE(redirect.CanHandle("archive:/b/x"));
    EXPECT_FALSE(redirect.CanHandle("my/archive:/b/x"));
    EXPECT_EQ(redirect.ToAbsolutePath("x"), "archive:/x");
}

TEST_F(ArchiveFileSystemTest, RemovingAnArchiveUncoversWhatItCoveredAndKeepsWhatOthersOwn)
{
    ArchiveFileSystem archive("m");
    ArchiveStorageReader* early = NewReader();
    ArchiveStorageReader* late = NewReader();
    ASSERT_EQ(early->InitializeFromPath(
                  WriteFile("early", ArchiveOf({{"k", ToBytes("early")}, {"e", ToBytes("E")}})).c_str(), 0),
              0);
    ASSERT_EQ(late->InitializeFromPath(WriteFile("late", ArchiveOf({{"k", ToBytes("late")}})).c_str(), 0), 0);
    archive.AddStorage(early);
    archive.AddStorage(late);
    // Both archives hold k, and the one added last wins. Removing it must bring the earlier node
    // back.
    EXPECT_EQ(ReadNode(archive, "m/k"), "late");
    archive.RemoveStorage(late);
    EXPECT_EQ(ReadNode(archive, "m/k"), "early");

    archive.AddStorage(late);
    // Now the covered archive goes: k still belongs to late, while e, which early alone held,
    // disappears.
    archive.RemoveStorage(early);
    EXPECT_EQ(ReadNode(archive, "m/k"), "late");
    EXPECT_EQ(ReadNode(archive, "m/e"), "<not opened>");
    EXPECT_TRUE(archive.HasStorages());
    archive.RemoveStorage(late);
    EXPECT_FALSE(archive.HasStorages());
    // Removing a storage that is no longer there also counts as success.
    EXPECT_TRUE(archive.RemoveStorage(late));
    early->CloseFile();
    late->CloseFile();
}

TEST_F(ArchiveFileSystemTest, OpenFilesSeekToTheirEndAndReadNothingThere)
{
    ArchiveFileSystem archive("m");
    // The node ends where the data stream ends.
    ASSERT_TRUE(
        archive.MountArchive(WriteFile("a", ArchiveOf({{"n", ToBytes("0123456789")}})).c_str(), nullptr));
    FileAccessor file;
    FileEntryData entry("m/n");
    archive.InitEntry(entry);
    ASSERT_TRUE(archive.Open(entry, FileOpenMode::Read, 0));
    char buffer[16];
    // Starts at 9 so that the 0 below must have been written by the read.
    uint64_t got = 9;
    // The node has 10 bytes, so 10 is a valid position at its end, where a read succeeds with
    // nothing. 11 is refused and leaves the position at 10.
    EXPECT_TRUE(archive.Seek(entry, 10, FileSeekOrigin::Begin));
    EXPECT_TRUE(archive.Read(entry, 4, buffer, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(archive.Seek(entry, 11, FileSeekOrigin::Begin));
    EXPECT_EQ(archive.Position(entry), 10u);
    // Three before the end is position 7. The read asks for 16 bytes, gets the three that remain
    // and stops at 10.
    EXPECT_TRUE(archive.Seek(entry, -3, FileSeekOrigin::End));
    ASSERT_TRUE(archive.Read(entry, 16, buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "789");
    // Five back from 10 is position 5. ReadAt then takes three bytes from offset 2 and must not
    // move that position.
    EXPECT_TRUE(archive.Seek(entry, -5, FileSeekOrigin::Current));
    ASSERT_TRUE(archive.ReadAt(entry, 2, 3, buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "234");
    EXPECT_EQ(archive.Position(entry), 5u);
    EXPECT_FALSE(archive.Write(entry, 1, "x", &got));
    EXPECT_TRUE(archive.Close(entry));
    // A closed entry cannot be closed again.
    EXPECT_FALSE(archive.Close(entry));

    FileEntryData writing("m/n");
    archive.InitEntry(writing);
    EXPECT_FALSE(archive.Open(writing, FileOpenMode::Write, 0));
    EXPECT_FALSE(archive.Move(writing, entry));
    EXPECT_EQ(writing.lastError, FileSystemError::NotSupported);
}

TEST_F(ArchiveFileSystemTest, EnumerationListsDirectChildrenOrTheWholeSubtree)
{
    ArchiveFileSystem archive("m");
    // Directories are nodes of their own, marked by flag 1, with neither data nor a place in the
    // stream.
    const std::vector<Node> directories = {{0, 0, 1, "d"}, {0, 0, 1, "d/y"}};
    ASSERT_TRUE(archive.MountArchive(WriteFile("a", ArchiveOf({{"d/x", ToBytes("1")},
                                                               {"d/y/z", ToBytes("2")},
                                                               {"d.txt", ToBytes("3")},
                                                               {"dx", ToBytes("4")},
                                                               {"d/.hidden", ToBytes("5")},
                                                               {"d/old.TMP", ToBytes("6")}},
                                                              directories))
                                         .c_str(),
                                     nullptr));
    // A trailing slash marks directories in the result, and "<false>" keeps a refused listing
    // apart from an empty one. The set makes the order irrelevant.
    auto list = [&](const char* path, bool recursive, uint32_t flags)
    {
        FileEntryData entry(path);
        archive.InitEntry(entry);
        FileEnumerationList out;
        if (!archive.Enumerate(entry, out, recursive, nullptr, flags))
            return std::set<std::string>{"<false>"};
        std::set<std::string> names;
        for (const FileEnumerationEntry& item : out)
            names.insert(std::string(item.path) + (item.isDirectory ? "/" : ""));
        return names;
    };
    using Names = std::set<std::string>;
    // d.txt and dx begin with the same letter but do not lie below d/, and d/y/z is one level too
    // deep for a direct listing.
    EXPECT_EQ(list("d", false, 0), (Names{"d/x", "d/y/", "d/.hidden", "d/old.TMP"}));
    // Listed paths keep the form that was asked for: with the mount name in the request, it stands
    // before every result.
    EXPECT_EQ(list("m/d/", true, 0), (Names{"m/d/x", "m/d/y/", "m/d/y/z", "m/d/.hidden", "m/d/old.TMP"}));
    EXPECT_EQ(list("", false, 0), (Names{"d/", "d.txt", "dx"}));
    // The ignored name here is the one with a leading dot. The temporary one is matched although
    // its ending is in capitals.
    EXPECT_EQ(list("d", false, kFileEnumerationSkipIgnoredNames | kFileEnumerationSkipTemporaryFiles),
              (Names{"d/x", "d/y/"}));
    // Skipping visible files leaves the directory, and the dot file is not listed either.
    EXPECT_EQ(list("d", false, kFileEnumerationSkipVisibleFiles), (Names{"d/y/"}));
    EXPECT_EQ(list("d/y/z/none", false, 0), (Names{"<false>"}));
    EXPECT_EQ(list("nodir", false, 0), (Names{"<false>"}));

    std::string parent;
    // The parent keeps the mount name as well. A node directly below the mount has no parent
    // directory to report.
    EXPECT_TRUE(archive.GetParentDirectory("m/d/y/z", parent));
    EXPECT_EQ(parent, "m/d/y");
    EXPECT_FALSE(archive.GetParentDirectory("m/dx", parent));

    ArchiveFileSystem empty("e");
    FileEntryData root("");
    FileEnumerationList out;
    // With nothing mounted even the root cannot be listed, unlike the root of the filled archive
    // above.
    EXPECT_FALSE(empty.Enumerate(root, out, true, nullptr, 0));
}

// A listed path cut to the buffer would name another node, so a node whose
// listed path does not fit is left out instead.
TEST_F(ArchiveFileSystemTest, EnumerationLeavesOutNodesWhosePathDoesNotFit)
{
    ArchiveFileSystem archive("m");
    // The key is exactly kMaxFilePathLength characters long, 2 for "d/" and the rest for the name.
    // It fits when listed by key but not with the two characters of "m/" in front.
    const std::string longKey = "d/" + std::string(kMaxFilePathLength - 2, 'a');
    ASSERT_TRUE(archive.MountArchive(
        WriteFile("a", ArchiveOf({{longKey, ToBytes("1")}, {"d/b", ToBytes("2")}}, {{0, 0, 1, "d"}})).c_str(),
        nullptr));
    auto list = [&](const char* path)
    {
        FileEntryData entry(path);
        archive.InitEntry(entry);
        FileEnumerationList out;
        EXPECT_TRUE(archive.Enumerate(entry, out, false, nullptr, 0));
        std::vector<std::string> paths;
        for (const FileEnumerationEntry& item : out)
            paths.push_back(item.path);
        return paths;
    };
    EXPECT_EQ(list("d"), (std::vector<std::string>{longKey, "d/b"}));
    EXPECT_EQ(list("m/d"), (std::vector<std::string>{"m/d/b"}));
}

TEST_F(ArchiveFileSystemTest, AnOpenNodeOutlivesTheRemovalOfItsArchive)
{
    ArchiveFileSystem archive("m");
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(WriteFile("a", ArchiveOf({{"n", ToBytes("kept")}})).c_str(), 0), 0);
    // The test gives up its own use of the file before adding the reader, so the later read cannot
    // depend on it.
    reader->CloseFile();
    archive.AddStorage(reader);
    FileEntryData entry("m/n");
    archive.InitEntry(entry);
    ASSERT_TRUE(archive.Open(entry, FileOpenMode::Read, 0));
    archive.RemoveStorage(reader);
    // After the removal the path no longer leads to the node, but the entry opened before still
    // reads its data and can be closed.
    EXPECT_FALSE(archive.Exists(entry));
    char buffer[8];
    uint64_t got = 0;
    ASSERT_TRUE(archive.Read(entry, 8, buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "kept");
    EXPECT_TRUE(archive.Close(entry));
}

TEST_F(ArchiveFileSystemTest, AMountedArchiveStaysOpenUntilTheHandlerGoes)
{
    using process_file_probe::HasOpenDescriptor;
    using process_file_probe::IsMapped;
    const std::string path = WriteFile("a", ArchiveOf({{"n", ToBytes("kept")}}));
    {
        ArchiveFileSystem archive("m");
        ASSERT_TRUE(archive.MountArchive(path.c_str(), nullptr));
        EXPECT_TRUE(HasOpenDescriptor(path));
        // Closing a node's file is never the archive's last use while mounted.
        EXPECT_EQ(ReadNode(archive, "m/n"), "kept");
        EXPECT_TRUE(HasOpenDescriptor(path));
        // Deleting the file while it is open takes away its name, not its contents. The next read
        // would fail if the archive were opened again by path.
        ASSERT_EQ(std::remove(path.c_str()), 0);
        EXPECT_EQ(ReadNode(archive, "m/n"), "kept");
    }
    // The handler was destroyed at the end of the scope, and with it the last use of the archive
    // must be gone.
    EXPECT_FALSE(HasOpenDescriptor(path));
    EXPECT_FALSE(IsMapped(path));
}
} // namespace
