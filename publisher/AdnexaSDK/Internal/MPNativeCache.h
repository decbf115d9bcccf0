#pragma once
// The process's cache of downloaded native images: bytes by the image URL's
// text, in memory (unless switched off) and in a disk store of its own.
// Safe from any thread: the image downloads store from their worker.

#include "platform/foundation/CountLimitedCache.h"
#include "publisher/AdnexaSDK/Internal/MPDiskLRUCache.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
// Bit 0 of a cache method: memory as well as disk; without it disk only.
inline constexpr int MPNativeCacheMethodDisk = 0;
inline constexpr int MPNativeCacheMethodDiskAndMemory = 1;

class MPNativeCache
{
public:
    static MPNativeCache& sharedCache();

    // A cache of its own, with its own disk store over the caches folder of
    // the moment; it empties its memory on the application's memory warning
    // for as long as it lives.
    MPNativeCache();
    ~MPNativeCache();
    MPNativeCache(const MPNativeCache&) = delete;
    MPNativeCache& operator=(const MPNativeCache&) = delete;

    // False also empties the memory.
    void setInMemoryCacheEnabled(bool enabled);

    // Each with the method of the moment, or the one given.
    bool cachedDataExistsForKey(const std::string& key) { return cachedDataExistsForKey(key, m_CacheMethod); }
    bool cachedDataExistsForKey(const std::string& key, int cacheMethod);
    // Null when neither memory nor disk has it.
    std::shared_ptr<const MPData> retrieveDataForKey(const std::string& key)
    {
        return retrieveDataForKey(key, m_CacheMethod);
    }
    std::shared_ptr<const MPData> retrieveDataForKey(const std::string& key, int cacheMethod);
    // Null data is ignored.
    void storeData(std::shared_ptr<const MPData> data, const std::string& key)
    {
        storeData(std::move(data), key, m_CacheMethod);
    }
    void storeData(std::shared_ptr<const MPData> data, const std::string& key, int cacheMethod);

    void removeAllDataFromCache();
    void removeAllDataFromMemory();
    void removeAllDataFromDisk();

    MPDiskLRUCache& diskCache() { return *m_DiskCache; }

private:
    foundation::CountLimitedCache<std::string, std::shared_ptr<const MPData>> m_MemoryCache;
    std::unique_ptr<MPDiskLRUCache> m_DiskCache;
    std::atomic<int> m_CacheMethod{MPNativeCacheMethodDiskAndMemory};
};
} // namespace adnexa
