#include "ArchiveFileTestFixture.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "tests/Runtime/VirtualFileSystem/PrefixHandler.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace archive_fixture;

class AssetBundleFileSystemTest : public ArchiveFileTest
{
protected:
    ArchiveStorageReader* BundleReader()
    {
        const Bytes data{'b', 'u', 'n', 'd', 'l', 'e'};
        ArchiveStorageReader* reader = NewReader();
        const std::string path =
            WriteFile("bundle", CurrentArchive(Chunk(data, 1024, kLz4), {{0, 6, 0, "n"}}));
        EXPECT_EQ(reader->InitializeFromPath(path.c_str(), 0), 0);
        reader->CloseFile();
        reader->SetMountPrefix("b/");
        return reader;
    }

    static bool IsInMountList(const FileSystemHandler* handler)
    {
        const auto mounted = GetFileSystem()->GetMountedHandlers();
        return std::find(mounted.begin(), mounted.end(), handler) != mounted.end();
    }
};

TEST_F(AssetBundleFileSystemTest, LookupsOnOtherThreadsWhileTheFirstBundleIsAddedBindToItsArchive)
{
    // A loader thread resolves bundle paths while the main thread adds the
    // first bundle: once the handler is in the mount list, a lookup that
    // reaches it must find its archive complete, never half made.
    ArchiveStorageReader* reader = BundleReader();
    for (int round = 0; round < 50; ++round)
    {
        AssetBundleFileSystem bundles("archive:/");
        std::atomic<bool> added{false};
        std::atomic<int> wrongBindings{0};
        std::thread loader(
            [&]
            {
                for (bool last = false; !last;)
                {
                    last = added.load();
                    FileEntryData entry("archive:/b/n");
                    if (entry.handler != GetFileSystem()->GetRoot() &&
                        entry.handler != bundles.GetArchiveFileSystem())
                        wrongBindings.fetch_add(1);
                }
            });
        ASSERT_TRUE(bundles.AddArchiveStorage(reader));
        added.store(true);
        loader.join();
        EXPECT_EQ(wrongBindings.load(), 0);
        bundles.RemoveArchiveStorage(reader);
    }
}

TEST_F(AssetBundleFileSystemTest, FilesReadOnOtherThreadsWhileTheBundleComesAndGoesReadWholeOrNotAtAll)
{
    // Each removal unmounts the handler while loaders open, read and close
    // the bundle's file: a file opened before the removal reads to the end,
    // a path resolved after it is not opened.
    ArchiveStorageReader* reader = BundleReader();
    AssetBundleFileSystem bundles("archive:/");
    std::atomic<bool> stop{false};
    std::atomic<int> wrongReads{0};
    std::vector<std::thread> loaders;
    for (int thread = 0; thread < 3; ++thread)
    {
        loaders.emplace_back(
            [&]
            {
                while (!stop.load())
                {
                    FileAccessor file;
                    if (!file.Open("archive:/b/n", FileOpenMode::Read))
                        continue;
                    char text[6] = {};
                    uint64_t got = 0;
                    if (!file.Read(6, text, &got) || std::string(text, got) != "bundle")
                        wrongReads.fetch_add(1);
                    file.Close();
                }
            });
    }
    for (int round = 0; round < 200; ++round)
    {
        ASSERT_TRUE(bundles.AddArchiveStorage(reader));
        std::this_thread::yield();
        bundles.RemoveArchiveStorage(reader);
        EXPECT_FALSE(IsInMountList(&bundles));
    }
    stop.store(true);
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(wrongReads.load(), 0);
}

// Removes a bundle from inside its own answer to a lookup of another path.
class BundleRemovingHandler : public PrefixHandler
{
public:
    BundleRemovingHandler(AssetBundleFileSystem& bundles, ArchiveStorageReader* reader)
        : PrefixHandler("hook:/"), m_Bundles(bundles), m_Reader(reader)
    {
    }
    void InitEntry(FileEntryData& entry) override
    {
        m_Bundles.RemoveArchiveStorage(m_Reader);
        PrefixHandler::InitEntry(entry);
    }

private:
    AssetBundleFileSystem& m_Bundles;
    ArchiveStorageReader* m_Reader;
};

TEST_F(AssetBundleFileSystemTest, AnUnmountRefusedInsideALookupLeavesTheBundlesMountedUntilTheyGo)
{
    // The unmount is refused there, so the handler stays in the mount list:
    // it must go on saying so and leave the list when it is destroyed, or the
    // next lookup walks into freed memory.
    ArchiveStorageReader* reader = BundleReader();
    const FileSystemHandler* address = nullptr;
    {
        AssetBundleFileSystem bundles("archive:/");
        address = &bundles;
        ASSERT_TRUE(bundles.AddArchiveStorage(reader));
        BundleRemovingHandler hook(bundles, reader);
        GetFileSystem()->Mount(&hook);
        {
            LogCapture log;
            FileEntryData entry("hook:/x");
            EXPECT_EQ(log.Take().size(), 1u) << "the refused unmount is reported";
        }
        EXPECT_TRUE(IsInMountList(&bundles));
        EXPECT_TRUE(bundles.IsMounted());
        EXPECT_TRUE(GetFileSystem()->Unmount(&hook));
    }
    EXPECT_FALSE(IsInMountList(address)) << "a destroyed bundle handler is still mounted";
}

// Destroys the process's bundle handler from inside its answer to a lookup.
class BundleHandlerDestroyingHandler : public PrefixHandler
{
public:
    BundleHandlerDestroyingHandler() : PrefixHandler("hook:/") {}
    void InitEntry(FileEntryData& entry) override
    {
        DestroyAssetBundleFileSystem();
        PrefixHandler::InitEntry(entry);
    }
};

TEST_F(AssetBundleFileSystemTest, TheBundleHandlerDestroyedInsideALookupLeavesTheMountListAndGoesAfterIt)
{
    // Freed at once it would stay in the mount list the lookup holds, and the
    // next lookup would ask freed memory whether it claims the path.
    AssetBundleFileSystem* bundles = GetAssetBundleFileSystem();
    const FileSystemHandler* address = bundles;
    ASSERT_TRUE(bundles->AddArchiveStorage(BundleReader()));
    BundleHandlerDestroyingHandler hook;
    GetFileSystem()->Mount(&hook);
    {
        LogCapture log;
        FileEntryData entry("hook:/x");
        EXPECT_TRUE(log.Take().empty()) << "nothing is refused";
    }
    EXPECT_FALSE(IsInMountList(address)) << "a destroyed bundle handler is still mounted";
    FileEntryData after("archive:/b/n");
    EXPECT_NE(after.handler, address);
    EXPECT_TRUE(GetFileSystem()->Unmount(&hook));
}
} // namespace
