/*
 * Checks the disk cache from the name of an entry folder, through the parsing of its "__info"
 * file, to expiry and eviction. CacheTest lays out real folders below a temporary root, entries in
 * "Shared" and unfinished work in "Temp", and then opens a Cache on them. Open starts the clean-up
 * and the indexing, so the tests call WaitForIndex before they look at the disk or at the used
 * bytes. Ages are counted back from a virtual clock, and a lock held on "__lock" plays the part of
 * a writer at work.
 */
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheEntryName.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "platform/foundation/Clock.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Computes the expected names directly with OpenSSL, apart from the code under test. The 20 digest
// bytes give 40 lower-case digits.
std::string Sha1Hex(const std::string& text)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (unsigned char byte : digest)
    {
        static const char digits[] = "0123456789abcdef";
        // The high four bits come first: byte 0x2f gives digits[2] and then digits[15], so "2f".
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

TEST(CacheEntryName, NamesComeFromTheFileNameAndTheVersionHashOnly)
{
    const Hash128 none;
    const Hash128 seven = CacheVersionHash(7);
    // An unset version hash adds nothing to the hashed text, so the name is the digest of the file
    // name alone.
    EXPECT_EQ(CacheEntryName("http://host/a/b/level.bundle", none), Sha1Hex("level.bundle"));
    // Host, folders and query all drop out, so the same bundle fetched from two places shares one
    // entry.
    EXPECT_EQ(CacheEntryName("http://other/x/level.bundle?token=1", none), Sha1Hex("level.bundle"));
    // The fourth word's bytes in memory order: 24 zeros, "07", six zeros.
    EXPECT_EQ(CacheEntryName("http://host/level.bundle", seven),
              Sha1Hex("level.bundle" + std::string(24, '0') + "07" + std::string(6, '0')));
    EXPECT_NE(CacheEntryName("http://host/level.bundle", CacheVersionHash(6)),
              CacheEntryName("http://host/level.bundle", seven));
    // Whatever the URL, the name is 40 hex digits and stays inside the cache.
    const std::string climbing = CacheEntryName("http://host/..%2F..%2Fetc/..", none);
    EXPECT_EQ(climbing.size(), 40u);
    EXPECT_EQ(climbing.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// The parent folders have to exist first, as a stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text can be read as soon as this
// returns.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The layout is one value per line: the marker -1, the time of last use, the number of files, then
// that many file names.
TEST(CacheEntryInfo, ReadsOnlyBoundedWellFormedFiles)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* name;
        std::string text;
        bool readable;
    };
    // The refused texts each break one rule. For example, "count past the files" announces two
    // names and holds one, and the last text is well formed for its first 7 bytes but its padding
    // takes it past kCacheInfoMaxBytes.
    const Case cases[] = {
        {"bundle entry", "-1\n1767225600\n1\n__data\n", true},
        {"no marker", "1\n1767225600\n1\n__data\n", false},
        {"count past the files", "-1\n5\n2\n__data\n", false},
        {"implausible count", "-1\n5\n99999999\n", false},
        {"climbing file name", "-1\n5\n1\n../../escape\n", false},
        {"file name with a folder", "-1\n5\n1\nsub/__data\n", false},
        {"time not a number", "-1\nsoon\n0\n", false},
        {"too long", "-1\n5\n0\n" + std::string(kCacheInfoMaxBytes, 'x'), false},
    };
    for (const Case& entry : cases)
    {
        // Each case gets a folder of its own, so a text left by an earlier case cannot be read by
        // mistake.
        const fs::path entryFolder = fs::path(folder.Path()) / entry.name;
        WriteText(entryFolder / "__info", entry.text);
        int64_t time = 0;
        std::vector<std::string> files;
        EXPECT_EQ(ReadCacheEntryInfo(entryFolder.string(), time, &files), entry.readable) << entry.name;
    }
    // What is written reads back.
    const std::string written = folder / "written";
    fs::create_directories(written);
    // The return value is the number of bytes written, here 3 + 11 + 2 + 7 = 23. MakeEntry below
    // takes 0 as a failure.
    EXPECT_EQ(WriteCacheEntryInfo(written, {"__data"}, 1767225600), std::string("-1\n1767225600\n1\n__data\n").size());
    int64_t time = 0;
    std::vector<std::string> files;
    ASSERT_TRUE(ReadCacheEntryInfo(written, time, &files));
    EXPECT_EQ(time, 1767225600);
    EXPECT_EQ(files, std::vector<std::string>{"__data"});
}

class CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries are aged against this clock. On the real one, a second passing between MakeEntry
        // and Open would be enough to expire an entry that sits exactly on the limit.
        foundation::SetVirtualWallClockStart(foundation::kDefaultVirtualWallClockStart);
        foundation::SetClockVirtual(true);
    }
    // The clock is shared by the whole process, so it goes back to real time for the tests that
    // follow.
    void TearDown() override { foundation::SetClockVirtual(false); }

    // An entry folder last used `age` seconds ago, holding `size` bytes of data.
    std::string MakeEntry(const std::string& name, int64_t age, size_t size = 10)
    {
        const fs::path entry = fs::path(m_Root.Path()) / "Shared" / name;
        WriteText(entry / "__data", std::string(size, 'd'));
        // The age is subtracted from the cache's own clock, so 0 means used just now. The check is
        // an EXPECT because ASSERT macros do not compile in a function that returns a value.
        EXPECT_NE(WriteCacheEntryInfo(entry.string(), {"__data"}, Cache::Now() - age), 0u);
        return entry.string();
    }

    TemporaryFolder m_Root;
};

TEST_F(CacheTest, EntriesUnusedForLongerThan150DaysAreDeletedWhenTheCacheOpens)
{
    // The two entries straddle the limit: one second beyond it is deleted, exactly on it is kept.
    const std::string expired = MakeEntry("expired", Cache::kExpirationDelaySeconds + 1);
    const std::string kept = MakeEntry("kept", Cache::kExpirationDelaySeconds);
    const std::string unreadable = (fs::path(m_Root.Path()) / "Shared" / "unreadable@7").string();
    WriteText(fs::path(unreadable) / "__data", std::string(10, 'd'));
    Cache cache(m_Root.Path(), "Shared");
    cache.Open();
    cache.WaitForIndex();
    EXPECT_TRUE(cache.IsIndexReady());
    EXPECT_FALSE(fs::exists(expired));
    EXPECT_TRUE(fs::exists(kept));
    // An entry without "__info" stays, as the first to go when space is short.
    EXPECT_TRUE(fs::exists(unreadable));
    // With the maximum set to what is in use there is no room left, so even a request for one byte
    // has to evict something.
    cache.SetMaximumBytes(cache.GetUsedBytes());
    EXPECT_TRUE(cache.EnsureSpace(1));
    EXPECT_FALSE(fs::exists(unreadable));
    // The 10 data bytes of the unreadable entry cover the request, so eviction stops before this
    // one.
    EXPECT_TRUE(fs::exists(kept));
}

// The ages put "used" and "written" first in line for eviction. Both must be passed over, which
// makes "idle" the oldest that can go.
TEST_F(CacheTest, EvictionSparesEntriesInUseAndEntriesBeingWritten)
{
    const std::string used = MakeEntry("used", 300);
    const std::string written = MakeEntry("written", 200);
    const std::string idle = MakeEntry("idle", 100);
    const std::string newest = MakeEntry("newest", 0);
    Cache cache(m_Root.Path(), "Shared");
    cache.Open();
    cache.WaitForIndex();
    // The path marks the entry as in use until the matching Release at the end of the test.
    cache.MarkInUse(used);
    WriteText(fs::path(written) / "__lock", "");
    const int lock = ::open((fs::path(written) / "__lock").c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    // An flock lock belongs to the open file, not to the process, so a descriptor the cache opens
    // itself conflicts with this one even in the same process. LOCK_NB turns an unexpected
    // conflict into a failure instead of a hang.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    cache.SetMaximumBytes(cache.GetUsedBytes());
    // Five bytes are wanted and "idle" holds 10 bytes of data, so one eviction is enough and
    // "newest" stays.
    EXPECT_TRUE(cache.EnsureSpace(5));
    EXPECT_TRUE(fs::exists(used));
    EXPECT_TRUE(fs::exists(written));
    EXPECT_FALSE(fs::exists(idle));
    EXPECT_TRUE(fs::exists(newest));
    // Only the newest may still go; more than it holds cannot be found, so it stays.
    EXPECT_FALSE(cache.EnsureSpace(1000));
    EXPECT_TRUE(fs::exists(newest));
    ::close(lock);
    cache.Release(used);
}

// Both folders contain a "__lock" file. What tells them apart is whether somebody holds the lock,
// not whether the file exists.
TEST_F(CacheTest, StartUpDeletesAbandonedTemporaryFoldersButNotOnesStillLocked)
{
    const fs::path temp = fs::path(m_Root.Path()) / "Temp";
    WriteText(temp / "abandoned" / "__data", "partial");
    WriteText(temp / "abandoned" / "__lock", "");
    WriteText(temp / "writing" / "__lock", "");
    const int lock = ::open((temp / "writing" / "__lock").c_str(), O_RDWR);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    Cache cache(m_Root.Path(), "Shared");
    cache.Open();
    cache.WaitForIndex();
    EXPECT_FALSE(fs::exists(temp / "abandoned"));
    EXPECT_TRUE(fs::exists(temp / "writing"));
    ::close(lock);
    const std::string made = cache.MakeTemporaryFolder();
    // An empty path would mean that no folder could be made, and the checks below would then say
    // nothing.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(fs::path(made).parent_path(), temp);
    EXPECT_EQ(fs::path(made).filename().string().size(), 32u);
}

// A downloaded bundle's header claims the size it needs: a claim that even an
// empty cache could not hold evicts nothing.
TEST_F(CacheTest, ASpaceRequestNoEvictionCanMeetDeletesNoEntry)
{
    const std::string older = MakeEntry("older", 200);
    const std::string newer = MakeEntry("newer", 100);
    Cache cache(m_Root.Path(), "Shared");
    cache.Open();
    cache.WaitForIndex();
    cache.SetMaximumBytes(cache.GetUsedBytes());
    // The request is weighed against what eviction could free before anything is deleted. Evicting
    // first and failing afterwards would empty the cache for nothing.
    EXPECT_FALSE(cache.FreeSpace(uint64_t(1) << 62));
    // The maximum equals the used bytes, so this asks for one byte more than the whole cache may
    // hold.
    EXPECT_FALSE(cache.EnsureSpace(cache.GetUsedBytes() + 1));
    EXPECT_TRUE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    // One that eviction can meet still evicts, oldest first.
    EXPECT_TRUE(cache.EnsureSpace(5));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
}

// A file that is no regular file (a pipe nobody writes to) in an entry or a
// temporary folder: opening it to read would wait for a writer for ever.
TEST_F(CacheTest, PipesInTheCacheFoldersNeitherStallTheIndexNorTheStartUp)
{
    const std::string entry = MakeEntry("piped", 100);
    // mkfifo fails if the path exists, so the regular file makes way for the pipe.
    fs::remove(fs::path(entry) / "__info");
    const fs::path temp = fs::path(m_Root.Path()) / "Temp" / "piped";
    fs::create_directories(temp);
    const std::vector<fs::path> pipes = {fs::path(entry) / "__info", temp / "__lock"};
    for (const fs::path& pipe : pipes)
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    Cache cache(m_Root.Path(), "Shared");
    // Opening runs on another thread, so a cache that blocks on a pipe shows up as a timeout here
    // and does not hang the test itself.
    std::future<void> opened = std::async(std::launch::async, [&cache] {
        cache.Open();
        cache.WaitForIndex();
    });
    const bool finished = opened.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The future's destructor would wait for the thread, so a blocked one has to be freed first. A
    // non-blocking open for writing succeeds only while a reader has the pipe open or is waiting
    // to; closing it again gives that reader an end of file.
    EXPECT_TRUE(finished);
    // Release whatever still waits, so the test ends either way.
    while (opened.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const fs::path& pipe : pipes)
            if (const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
    // The entry without a readable "__info" is indexed as the oldest.
    EXPECT_TRUE(fs::exists(entry));
    // Only the 10 bytes of "__data" count; the pipe adds nothing.
    EXPECT_EQ(cache.GetUsedBytes(), 10u);
    // A pipe in place of the lock file does not protect the folder, which is deleted like an
    // abandoned one.
    EXPECT_FALSE(fs::exists(temp));
}

} // namespace
