#include "NativeImageFixture.h"

#include "platform/foundation/Clock.h"
#include "publisher/AdnexaSDK/Internal/MPDiskLRUCache.h"
#include "tests/support/TemporaryHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{
using namespace adnexa;

constexpr uint64_t kMiB = 1048576;

// Each test has a home of its own on a virtual clock, so the dates it sets
// and the store's "now" agree to the nanosecond.
class DiskLRUCacheTests : public NativeImageTest
{
protected:
    DiskLRUCacheTests()
    {
        foundation::SetClockVirtual(true);
        foundation::SetVirtualWallClockStart(foundation::kDefaultVirtualWallClockStart);
        m_Now = static_cast<time_t>(foundation::GetWallClockTime());
    }
    ~DiskLRUCacheTests() override { foundation::SetClockVirtual(false); }

    std::string Folder() const { return home.Path() + "/Library/Caches/com.adnexa.diskCache"; }

    // A file of `size` bytes (sparse: it costs no disk) last modified `age`
    // seconds before the virtual now.
    void PlaceFile(const std::string& path, uint64_t size, int64_t age) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(ftruncate(descriptor, static_cast<off_t>(size)), 0);
        close(descriptor);
        SetAge(path, age);
    }

    void SetAge(const std::string& path, int64_t age) const
    {
        const timespec date{m_Now - static_cast<time_t>(age), 0};
        const timespec times[2] = {date, date};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    std::set<std::string> FilesLeft() const
    {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Everything the store queued before has run once this returns: its
    // queue is serial and this call waits for its turn.
    static void Drain(MPDiskLRUCache& cache) { cache.cachedDataExistsForKey("drain"); }

    TemporaryFolder home;
    ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};

private:
    time_t m_Now = 0;
};

// A size check, as a new store runs one: expired files go first, then the
// oldest while the store holds the cap or more.
TEST_F(DiskLRUCacheTests, ASizeCheckRemovesExpiredFilesThenTheOldestUntilBelowTheCap)
{
    struct File
    {
        const char* name;
        uint64_t size;
        int64_t age;
    };
    const struct
    {
        const char* name;
        std::vector<File> files;
        std::set<std::string> left;
    } cases[] = {
        {"seven days old goes, a second younger stays",
         {{"week", 10, 604800}, {"younger", 10, 604799}},
         {"younger"}},
        {"exactly the cap: the oldest go until below",
         {{"d", 25 * kMiB, 10}, {"a", 25 * kMiB, 40}, {"c", 25 * kMiB, 20}, {"b", 25 * kMiB, 30}},
         {"b", "c", "d"}},
        {"a byte below the cap: nothing goes", {{"a", 50 * kMiB, 40}, {"b", 50 * kMiB - 1, 30}}, {"a", "b"}},
        {"equal dates go by name", {{"y", 50 * kMiB, 5}, {"x", 50 * kMiB, 5}}, {"y"}},
        {"expired files do not count towards the cap",
         {{"old", 60 * kMiB, 700000}, {"new", 50 * kMiB, 1}},
         {"new"}},
        {"hidden names are no cached files",
         {{".partial", 200 * kMiB, 1}, {"kept", 1, 1}},
         {".partial", "kept"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Folder());
        for (const File& file : c.files)
            PlaceFile(Folder() + "/" + file.name, file.size, file.age);
        MPDiskLRUCache cache;
        Drain(cache);
        EXPECT_EQ(FilesLeft(), c.left);
    }
}

TEST_F(DiskLRUCacheTests, AReadMakesAFileTheNewest)
{
    MPDiskLRUCache cache;
    // The new store's own check is done before the files come.
    Drain(cache);
    PlaceFile(cache.cacheFilePathForKey("oldest"), 35 * kMiB, 30);
    PlaceFile(cache.cacheFilePathForKey("middle"), 35 * kMiB, 20);
    PlaceFile(cache.cacheFilePathForKey("newest"), 35 * kMiB, 10);
    ASSERT_NE(cache.retrieveDataForKey("oldest"), nullptr);
    cache.ensureCacheSizeLimit();
    Drain(cache);
    EXPECT_TRUE(cache.cachedDataExistsForKey("oldest"));
    EXPECT_FALSE(cache.cachedDataExistsForKey("middle"));
    EXPECT_TRUE(cache.cachedDataExistsForKey("newest"));
}

TEST_F(DiskLRUCacheTests, SizeChecksComeAfterEveryTenMebibytesStored)
{
    MPDiskLRUCache cache;
    Drain(cache);
    EXPECT_EQ(lines->CountContaining("Checking cache size..."), 1u);
    cache.storeData(MPData(9 * kMiB, 1), "nine");
    EXPECT_EQ(cache.numBytesStoredForSizeCheck(), 9 * kMiB);
    Drain(cache);
    EXPECT_EQ(lines->CountContaining("Checking cache size..."), 1u);
    cache.storeData(MPData(2 * kMiB, 2), "two");
    EXPECT_EQ(cache.numBytesStoredForSizeCheck(), 0u);
    Drain(cache);
    EXPECT_EQ(lines->CountContaining("Checking cache size..."), 2u);
}

// Keys are hashed as the bytes they are: ASCII keys keep the names they
// always had, and keys with no ASCII form no longer share one file.
TEST_F(DiskLRUCacheTests, EveryKeyHasAFileOfItsOwn)
{
    MPDiskLRUCache cache;
    const std::string first = "https://example.com/\xe5\x9b\xbe.png";
    const std::string second = "https://example.com/\xe7\x94\xbb.png";
    cache.storeData(MPData{1, 1}, first);
    cache.storeData(MPData{2, 2, 2}, second);
    cache.storeData(MPData{3}, "abc");
    ASSERT_NE(cache.retrieveDataForKey(first), nullptr);
    ASSERT_NE(cache.retrieveDataForKey(second), nullptr);
    EXPECT_EQ(*cache.retrieveDataForKey(first), (MPData{1, 1}));
    EXPECT_EQ(*cache.retrieveDataForKey(second), (MPData{2, 2, 2}));
    // The SHA-1 of "abc"; and the writes left no temporary file behind.
    const std::set<std::string> files = FilesLeft();
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(files.count("a9993e364706816aba3e25717850c26c9cd0d89d"), 1u);
}

TEST_F(DiskLRUCacheTests, RemovingAllFilesEmptiesTheStore)
{
    MPDiskLRUCache cache;
    cache.storeData(MPData{1}, "one");
    cache.storeData(MPData{2}, "two");
    cache.removeAllCachedFiles();
    EXPECT_TRUE(FilesLeft().empty());
    EXPECT_EQ(cache.retrieveDataForKey("one"), nullptr);
}

// With no home there is no caches folder: nothing is written anywhere (a
// path built from nothing would be the root's) and every read misses.
TEST_F(DiskLRUCacheTests, WithoutAHomeNothingIsWrittenAndEveryReadMisses)
{
    TemporaryFolder workingFolder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(workingFolder.Path());
    {
        ScopedEnvironmentVariable noHome("ORVEX_HOME", nullptr);
        ScopedEnvironmentVariable noData("XDG_DATA_HOME", nullptr);
        ScopedEnvironmentVariable noCache("XDG_CACHE_HOME", nullptr);
        ScopedEnvironmentVariable noUser("HOME", nullptr);
        MPDiskLRUCache cache;
        EXPECT_EQ(cache.diskCachePath(), "");
        cache.storeData(MPData(11 * kMiB, 1), "key");
        EXPECT_FALSE(cache.cachedDataExistsForKey("key"));
        EXPECT_EQ(cache.retrieveDataForKey("key"), nullptr);
        cache.removeAllCachedFiles();
        Drain(cache);
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    EXPECT_FALSE(std::filesystem::exists("/com.adnexa.diskCache"));
}
} // namespace
