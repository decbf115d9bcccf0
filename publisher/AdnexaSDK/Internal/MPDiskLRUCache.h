#pragma once
// A store of byte blobs by key in the user's caches folder, one file per key
// named by the key's SHA-1, with no index: a file's modification date is its
// recency. Files seven days old go, and the oldest go while the store holds
// 100 MiB or more, at construction and after every 10 MiB stored. Every file
// operation runs on the store's serial queue; reads and writes wait for it.
// Dates come from the clock service's calendar time, so a virtual clock and
// the files agree. Without a caches folder nothing is written and every read
// misses.

#include "platform/foundation/OperationQueue.h"
#include "publisher/AdnexaSDK/Internal/MPDiskLRUCacheFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
using MPData = std::vector<uint8_t>;

inline constexpr int64_t kMPDiskCacheMaxAgeSeconds = 604800;
inline constexpr uint64_t kMPDiskCacheMaxSize = 104857600;
inline constexpr uint64_t kMPDiskCacheSizeCheckInterval = 10485760;

class MPDiskLRUCache
{
public:
    // A second store over the same folder, for hosts; the library's own
    // cache keeps its own.
    static MPDiskLRUCache& sharedDiskCache();

    // Finds (and makes) the folder, then starts a size check.
    MPDiskLRUCache();
    // Waits for the queued file work.
    ~MPDiskLRUCache() = default;
    MPDiskLRUCache(const MPDiskLRUCache&) = delete;
    MPDiskLRUCache& operator=(const MPDiskLRUCache&) = delete;

    bool cachedDataExistsForKey(const std::string& key);
    // Null on a miss; a hit makes the file the newest.
    std::shared_ptr<const MPData> retrieveDataForKey(const std::string& key);
    void storeData(const MPData& data, const std::string& key);
    void removeAllCachedFiles();

    // Queues a size check: the expired files go, then the oldest while the
    // total is at the cap or above.
    void ensureCacheSizeLimit();
    // Empty without a caches folder.
    const std::string& diskCachePath() const { return m_DiskCachePath; }
    std::string cacheFilePathForKey(const std::string& key) const;
    uint64_t numBytesStoredForSizeCheck() const { return m_NumBytesStoredForSizeCheck.load(); }

private:
    // On the IO queue.
    std::vector<MPDiskLRUCacheFile> cacheFilesSortedByModDate() const;
    std::vector<MPDiskLRUCacheFile>
    expiredCachedFilesInArray(const std::vector<MPDiskLRUCacheFile>& files) const;
    static uint64_t sizeOfCacheFilesInArray(const std::vector<MPDiskLRUCacheFile>& files);
    void checkCacheSize();

    std::string m_DiskCachePath;
    std::atomic<uint64_t> m_NumBytesStoredForSizeCheck{0};
    // Last, so it is joined before the rest goes.
    foundation::OperationQueue m_DiskIOQueue{1};
};
} // namespace adnexa
