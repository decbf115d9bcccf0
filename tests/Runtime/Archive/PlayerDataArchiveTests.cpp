/*
 * Checks how the player's data archive is laid over the local data folder, and what becomes of
 * open files, entries and folder listings when the file system is destroyed. The tests write small
 * archives into a Data folder, mount them on the shared file system and read back through
 * FileAccessor, so path lookup and fallback take part. The local files hold other text than the
 * archives, which shows who answered. A test that calls DestroyFileSystem has to call
 * CreateFileSystem before it ends, because the fixture destroys one afterwards. One test instead
 * adds a bundle archive under its own path prefix and removes it again.
 */
#include "ArchiveFileTestFixture.h"
#include "ProcessFileProbe.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Archive/PlayerDataArchive.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"
#include "tests/support/LogCapture.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
using namespace archive_fixture;

class PlayerDataArchiveTest : public ArchiveFileTest
{
protected:
    PlayerDataArchiveTest()
    {
        // The folder has to exist before files are written into it. "x" is the name a test may
        // also put into its archive, while "only-local" stays out of every archive here.
        std::filesystem::create_directories(PathOf("Data"));
        WriteFile("Data/x", Bytes{'l', 'o', 'c', 'a', 'l'});
        WriteFile("Data/only-local", Bytes{'L'});
    }
    // Everything written to the console since the test began.
    std::string Console()
    {
        // Taken text is added to what was taken before, so a later call still shows earlier
        // messages and a test can compare the whole output.
        m_Console += m_Log.TakeConsoleText();
        return m_Console;
    }

    std::string Data() const { return PathOf("Data"); }

    // Gives a marker text when the open fails, so that a missing file is not mistaken for an empty
    // one.
    static std::string ReadThroughEngine(const std::string& path)
    {
        FileAccessor file;
        if (!file.Open(path.c_str(), FileOpenMode::Read))
            return "<not opened>";
        std::string text(file.Size(), '\0');
        uint64_t got = 0;
        file.Read(text.size(), text.data(), &got);
        text.resize(got);
        return text;
    }

    // The archive has a single entry at offset 0 that covers all of its data.
    static Bytes ArchiveWith(const std::string& name, const std::string& text)
    {
        const Bytes data(text.begin(), text.end());
        return CurrentArchive(Chunk(data, 1024, kLz4), {{0, data.size(), 0, name}});
    }

private:
    LogCapture m_Log;
    std::string m_Console;
};

TEST_F(PlayerDataArchiveTest, TheArchiveAnswersFirstAndTheLocalFilesSecond)
{
    WriteFile("Data/data.orvex3d", ArchiveWith("x", "from the archive"));
    // The file was written under its literal name but is mounted through the constant, so this
    // step also ties the constant to that name.
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), (Data() + "/" + kPlayerDataArchiveName).c_str());
    ASSERT_NE(GetFileSystem()->GetPlayerArchive(), nullptr);
    // "x" exists in both places and the archive's copy wins. "only-local" is missing from the
    // archive and falls through to the folder, and "neither" fails in both.
    EXPECT_EQ(ReadThroughEngine(Data() + "/x"), "from the archive");
    EXPECT_EQ(ReadThroughEngine(Data() + "/only-local"), "L");
    EXPECT_EQ(ReadThroughEngine(Data() + "/neither"), "<not opened>");
    EXPECT_EQ(Console(), "");

    // A second mount is turned away with a message. The console was empty until now, so the
    // comparison also shows that nothing else was written.
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), (Data() + "/data.orvex3d").c_str());
    EXPECT_EQ(Console(), "Player data archive is already mounted!\n");
}

TEST_F(PlayerDataArchiveTest, AMissingOrUnreadableArchiveLeavesTheDataFolderAsItWas)
{
    // No archive has been written yet. A missing archive is an ordinary case: the root stays the
    // local handler and nothing is logged.
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), (Data() + "/data.orvex3d").c_str());
    EXPECT_EQ(GetFileSystem()->GetRoot(), GetFileSystem()->GetLocalHandler());
    EXPECT_EQ(Console(), "");
    EXPECT_EQ(ReadThroughEngine(Data() + "/x"), "local");

    // Now the file exists but is no archive. This failure is logged with the path, and the folder
    // still answers as before.
    const std::string path = WriteFile("Data/data.orvex3d", Bytes{'n', 'o', 't', 0, 1, 2});
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), path.c_str());
    EXPECT_EQ(GetFileSystem()->GetRoot(), GetFileSystem()->GetLocalHandler());
    EXPECT_EQ(GetFileSystem()->GetPlayerArchive(), nullptr);
    EXPECT_NE(Console().find("Failed to install Player data archive: " + path + "!\n"), std::string::npos);
    EXPECT_EQ(ReadThroughEngine(Data() + "/x"), "local");
}

TEST_F(PlayerDataArchiveTest, AFileOpenInTheArchiveWhenTheFileSystemGoesFailsItsReadsAndClosesSafely)
{
    const std::string archivePath =
        WriteFile("Data/data.orvex3d", ArchiveWith("archived", "from the archive"));
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), archivePath.c_str());
    ASSERT_NE(GetFileSystem()->GetPlayerArchive(), nullptr);
    const std::string archived = Data() + "/archived";
    // Held by pointer so that the test decides when the accessor is destroyed.
    auto file = std::make_unique<FileAccessor>();
    ASSERT_TRUE(file->Open(archived.c_str(), FileOpenMode::Read));
    char text[4] = {};
    uint64_t got = 0;
    ASSERT_TRUE(file->Read(4, text, &got));
    ASSERT_EQ(std::string(text, got), "from");
    // This entry is bound through the archive but never opened, so it covers the other way of
    // outliving the file system.
    FileEntryData closedEntry(archived.c_str());
    ASSERT_TRUE(closedEntry.Exists());

    DestroyFileSystem();
    // Only 4 of the 16 bytes have been read, so these failures come from the destroyed file system
    // and not from the end of the file.
    EXPECT_FALSE(file->Read(4, text, &got));
    EXPECT_FALSE(file->ReadAt(0, 4, text, &got));
    EXPECT_FALSE(file->Seek(0, FileSeekOrigin::Begin));
    EXPECT_FALSE(closedEntry.Exists());
    EXPECT_FALSE(FileAccessor().Open(closedEntry, FileOpenMode::Read));
    // Either a descriptor or a mapping counts as holding the archive. After the close below, both
    // must be gone.
    EXPECT_TRUE(process_file_probe::HasOpenDescriptor(archivePath) ||
                process_file_probe::IsMapped(archivePath))
        << "the open file still holds the archive";
    EXPECT_TRUE(file->Close());
    // Nothing holds the archive file any more, though entries bound through
    // the old file system remain.
    EXPECT_FALSE(process_file_probe::HasOpenDescriptor(archivePath));
    EXPECT_FALSE(process_file_probe::IsMapped(archivePath));
    file.reset();
    closedEntry.SetPath("");
    CreateFileSystem(); // for the fixture to destroy
}

TEST_F(PlayerDataArchiveTest, BundleFilesAreReachableUnderTheRedirectPrefixOnlyWhileAdded)
{
    AssetBundleFileSystem bundles("archive:/");
    EXPECT_EQ(GetFileSystem()->FindHandler("archive:/b/n"), GetFileSystem()->GetRoot());
    // The prefix is put in front only when the path lacks it: "n" becomes "archive:/n", and
    // "archive:/n" stays as it is.
    EXPECT_EQ(bundles.ToAbsolutePath("n"), "archive:/n");
    EXPECT_EQ(bundles.ToAbsolutePath("archive:/n"), "archive:/n");

    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(WriteFile("bundle", ArchiveWith("n", "bundle bytes")).c_str(), 0),
              0);
    // The reader's file is closed before the reader is added, yet the entry's bytes can still be
    // read through the bundle file system below.
    reader->CloseFile();
    // The full path is built from three parts: "archive:/", then "b/", then the entry name "n".
    // That is why "archive:/n" finds nothing.
    reader->SetMountPrefix("b/");
    ASSERT_TRUE(bundles.AddArchiveStorage(reader));
    EXPECT_TRUE(bundles.IsMounted());
    FileEntryData entry("archive:/b/n");
    EXPECT_EQ(entry.handler, bundles.GetArchiveFileSystem());
    EXPECT_EQ(ReadThroughEngine("archive:/b/n"), "bundle bytes");
    EXPECT_EQ(ReadThroughEngine("archive:/n"), "<not opened>");
    // The refused move leaves its error on the first entry, the one that was to be moved.
    FileEntryData unsupported("archive:/b/n");
    EXPECT_FALSE(bundles.Move(unsupported, entry));
    EXPECT_EQ(unsupported.lastError, FileSystemError::NotSupported);

    bundles.RemoveArchiveStorage(reader);
    EXPECT_FALSE(bundles.IsMounted());
    // Taking out the only storage also takes the handler off the mounted list, so the path no
    // longer opens.
    const auto mounted = GetFileSystem()->GetMountedHandlers();
    EXPECT_EQ(std::count(mounted.begin(), mounted.end(), static_cast<FileSystemHandler*>(&bundles)), 0);
    EXPECT_EQ(ReadThroughEngine("archive:/b/n"), "<not opened>");
    EXPECT_EQ(GetAssetBundleFileSystem(), GetAssetBundleFileSystem());
}
} // namespace

namespace
{
TEST_F(PlayerDataArchiveTest, AFileKeptOpenAcrossANewFileSystemClosesWithoutDisturbingIt)
{
    const std::string archivePath =
        WriteFile("Data/data.orvex3d", ArchiveWith("archived", "from the archive"));
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), archivePath.c_str());
    const std::string archived = Data() + "/archived";
    auto file = std::make_unique<FileAccessor>();
    ASSERT_TRUE(file->Open(archived.c_str(), FileOpenMode::Read));
    // The file stays open while its file system goes and a new one mounts the same archive, so the
    // old and the new hold it at the same time.
    DestroyFileSystem();
    CreateFileSystem();
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), archivePath.c_str());
    ASSERT_NE(GetFileSystem()->GetPlayerArchive(), nullptr);
    EXPECT_EQ(ReadThroughEngine(archived), "from the archive");
    // Bound through the new file system. It must still find its file after the old accessor has
    // closed.
    FileEntryData bound(archived.c_str());

    EXPECT_TRUE(file->Close());
    file.reset();
    EXPECT_EQ(ReadThroughEngine(archived), "from the archive");
    EXPECT_TRUE(bound.Exists());
    EXPECT_EQ(ReadThroughEngine(Data() + "/x"), "local");
}

TEST_F(PlayerDataArchiveTest, FoldersListedOnOtherThreadsWhileTheFileSystemGoesListWholeOrFail)
{
    // Listing walks the archive and the local folder; the archive forgets its
    // nodes at destruction, under listings that began before it.
    const std::string archivePath =
        WriteFile("Data/data.orvex3d", ArchiveWith("archived", "from the archive"));
    MountPlayerDataArchive(*GetFileSystem(), Data().c_str(), archivePath.c_str());
    std::atomic<int> running{0};
    std::atomic<bool> destroyed{false};
    std::atomic<int> listingsAfterDestroy{0};
    std::atomic<int> partialListings{0};
    std::vector<std::thread> listers;
    for (int thread = 0; thread < 3; ++thread)
    {
        listers.emplace_back(
            [&]
            {
                running.fetch_add(1);
                // Each thread goes on until 20 of its listings have failed after the destruction,
                // so it lists before, during and after it. Earlier failures are not counted.
                for (int failures = 0; failures < 20;)
                {
                    // The flag is read before the listing starts. A listing that began earlier may
                    // still succeed, even when the destruction ends while it runs.
                    const bool after = destroyed.load();
                    std::set<std::string> found;
                    if (!GetFolderContentsAtPath(Data().c_str(), 0, found))
                    {
                        failures += after ? 1 : 0;
                        continue;
                    }
                    listingsAfterDestroy.fetch_add(after ? 1 : 0);
                    // "x" lies in the local folder, so a listing that reports success without it
                    // has left something out.
                    if (found.count(Data() + "/x") == 0)
                        partialListings.fetch_add(1);
                }
            });
    }
    // Waits until all three threads run, so that the destruction can fall among live listings.
    while (running.load() < 3)
        std::this_thread::yield();
    DestroyFileSystem();
    // Set only after DestroyFileSystem has returned, so a thread that sees it starts its listing
    // on a file system that is already gone.
    destroyed.store(true);
    // The threads must end before the counters are compared and before a new file system is
    // created, on which listings could succeed again.
    for (std::thread& lister : listers)
        lister.join();
    EXPECT_EQ(listingsAfterDestroy.load(), 0);
    EXPECT_EQ(partialListings.load(), 0);
    CreateFileSystem(); // for the fixture to destroy
}
} // namespace
