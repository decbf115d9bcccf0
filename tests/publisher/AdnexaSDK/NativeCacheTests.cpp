/*
 * Checks which store of the native cache, memory or disk, answers a read, and what empties each.
 * The data returned is the same from both, so the tests tell the stores apart by the debug lines
 * the cache logs. They switch memory off and on, post a memory warning or remove everything, then
 * read again.
 */
#include "NativeImageFixture.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>

namespace
{
using namespace adnexa;

class NativeCacheTests : public NativeImageTest
{
protected:
    std::shared_ptr<const MPData> Bytes(std::initializer_list<uint8_t> bytes) const
    {
        return std::make_shared<const MPData>(bytes);
    }

    TemporaryFolder home;
    // Must stay below the folder: members are built in order of declaration, and this one reads
    // the folder's path.
    ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
};

// Where a read is answered from, by the lines it leaves: a disk hit is kept
// in memory only while memory is in use (a read after memory is switched
// back on shows what it kept).
TEST_F(NativeCacheTests, DiskHitsAreKeptInMemoryOnlyWhileMemoryIsOn)
{
    // With memory on, the first read logs the disk hit and its storing, and the second read and
    // the last one are memory hits. With memory off the loop leaves no such line, so the disk hit
    // and the storing both come from the read made after memory is back on.
    const struct
    {
        const char* name;
        bool memoryOn;
        std::vector<std::string> lines;
    } cases[] = {
        {"memory on",
         true,
         {"ADNEXA: RETRIEVE FROM DISK: key", "ADNEXA: STORED IN MEMORY: key",
          "ADNEXA: RETRIEVE FROM MEMORY: key", "ADNEXA: RETRIEVE FROM MEMORY: key"}},
        {"memory off", false, {"ADNEXA: RETRIEVE FROM DISK: key", "ADNEXA: STORED IN MEMORY: key"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MPNativeCache cache;
        cache.setInMemoryCacheEnabled(c.memoryOn);
        cache.storeData(Bytes({4, 2}), "key", MPNativeCacheMethodDisk);
        // Added after the store, so that storing the data leaves nothing in this record.
        const auto reads = std::make_shared<RecordedDebugLines>();
        MPLogProvider::sharedLogProvider().addLogger(reads);
        for (int read = 0; read < 2; ++read)
        {
            ASSERT_NE(cache.retrieveDataForKey("key"), nullptr);
            // Reading with the disk named adds no line to the expected list, whether memory is on
            // or off.
            EXPECT_EQ(*cache.retrieveDataForKey("key", MPNativeCacheMethodDisk), (MPData{4, 2}));
        }
        cache.setInMemoryCacheEnabled(true);
        cache.retrieveDataForKey("key");
        MPLogProvider::sharedLogProvider().removeLogger(reads);
        std::vector<std::string> said = reads->Lines();
        std::erase_if(said,
                      [](const std::string& line) {
                          return line.find("RETRIEVE") == std::string::npos &&
                                 line.find("STORED") == std::string::npos;
                      });
        EXPECT_EQ(said, c.lines);
    }
}

TEST_F(NativeCacheTests, SwitchingMemoryOffEmptiesItAndStoresGoToDiskOnly)
{
    MPNativeCache cache;
    cache.storeData(Bytes({1}), "kept");
    cache.setInMemoryCacheEnabled(false);
    // Still found, since a store that names no method had written the file as well.
    EXPECT_TRUE(cache.cachedDataExistsForKey("kept"));
    EXPECT_EQ(lines->CountContaining("RETRIEVE FROM MEMORY"), 0u);
    cache.storeData(Bytes({2}), "later");
    cache.setInMemoryCacheEnabled(true);
    cache.retrieveDataForKey("kept");
    cache.retrieveDataForKey("later");
    // Each key is read just once after memory is back on; a second read could be answered from
    // what the first one kept.
    EXPECT_EQ(lines->CountContaining("RETRIEVE FROM MEMORY"), 0u);
    EXPECT_EQ(lines->CountContaining("RETRIEVE FROM DISK"), 2u);
    cache.storeData(nullptr, "nothing");
    EXPECT_FALSE(cache.cachedDataExistsForKey("nothing"));
    EXPECT_EQ(cache.retrieveDataForKey("nothing"), nullptr);
    EXPECT_EQ(lines->CountContaining("RETRIEVE FAILED: nothing"), 1u);
}

// The application's memory warning empties the memory; the files stay.
TEST_F(NativeCacheTests, AMemoryWarningEmptiesTheMemoryAndKeepsTheFiles)
{
    MPNativeCache cache;
    cache.storeData(Bytes({7}), "image");
    foundation::NotificationCenter::Default().Post(
        foundation::kApplicationDidReceiveMemoryWarningNotification, &foundation::Application::Shared());
    EXPECT_TRUE(std::filesystem::exists(cache.diskCache().cacheFilePathForKey("image")));
    ASSERT_NE(cache.retrieveDataForKey("image"), nullptr);
    EXPECT_EQ(lines->CountContaining("RETRIEVE FROM DISK: image"), 1u);
    EXPECT_EQ(lines->CountContaining("RETRIEVE FROM MEMORY: image"), 0u);
}

TEST_F(NativeCacheTests, RemovingAllDataEmptiesMemoryAndDisk)
{
    MPNativeCache cache;
    cache.storeData(Bytes({7}), "image");
    cache.removeAllDataFromCache();
    EXPECT_FALSE(cache.cachedDataExistsForKey("image"));
    EXPECT_EQ(cache.retrieveDataForKey("image"), nullptr);
}
} // namespace
