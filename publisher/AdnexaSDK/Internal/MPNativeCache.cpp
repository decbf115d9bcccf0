/*
 * Keeps downloaded bytes on two levels, a count-limited memory cache in front of a disk cache.
 * Reads try memory first and copy a disk hit back into it; writes go to disk and, when the method
 * allows, to memory as well. Losing the memory level therefore costs only a disk read. A memory
 * warning, or switching memory off, empties that level and leaves the disk as it was.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
namespace
{
bool UsesMemory(int cacheMethod)
{
    // Only bit 0 is tested: a method of 3 would use memory, a method of 2 would not.
    return (cacheMethod & MPNativeCacheMethodDiskAndMemory) != 0;
}
} // namespace

MPNativeCache& MPNativeCache::sharedCache()
{
    // Never destroyed: downloads may still store while the process exits.
    static MPNativeCache* cache = new MPNativeCache();
    return *cache;
}

MPNativeCache::MPNativeCache() : m_DiskCache(std::make_unique<MPDiskLRUCache>())
{
    // The callback captures a bare `this`, so the destructor has to remove the observer before the
    // object goes.
    foundation::NotificationCenter::Default().AddObserver(
        this, foundation::kApplicationDidReceiveMemoryWarningNotification,
        [this](const foundation::Notification&) { removeAllDataFromMemory(); });
}

MPNativeCache::~MPNativeCache()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

void MPNativeCache::setInMemoryCacheEnabled(bool enabled)
{
    if (enabled)
    {
        m_CacheMethod = MPNativeCacheMethodDiskAndMemory;
        return;
    }
    // The method changes before the memory is emptied, so calls that read it afterwards do not
    // fill the memory again.
    m_CacheMethod = MPNativeCacheMethodDisk;
    removeAllDataFromMemory();
}

bool MPNativeCache::cachedDataExistsForKey(const std::string& key, int cacheMethod)
{
    if (UsesMemory(cacheMethod) && m_MemoryCache.Get(key).has_value())
        return true;
    // A disk hit is only reported here, not copied into memory as retrieveDataForKey does.
    return m_DiskCache->cachedDataExistsForKey(key);
}

std::shared_ptr<const MPData> MPNativeCache::retrieveDataForKey(const std::string& key, int cacheMethod)
{
    const bool usesMemory = UsesMemory(cacheMethod);
    if (usesMemory)
    {
        if (std::optional<std::shared_ptr<const MPData>> kept = m_MemoryCache.Get(key))
        {
            MPLogDebugFormat("RETRIEVE FROM MEMORY: %@", key);
            return *kept;
        }
    }
    std::shared_ptr<const MPData> data = m_DiskCache->retrieveDataForKey(key);
    if (data == nullptr)
    {
        MPLogDebugFormat("RETRIEVE FAILED: %@", key);
        return nullptr;
    }
    if (usesMemory)
    {
        MPLogDebugFormat("RETRIEVE FROM DISK: %@", key);
        m_MemoryCache.Set(key, data);
        MPLogDebugFormat("STORED IN MEMORY: %@", key);
    }
    return data;
}

void MPNativeCache::storeData(std::shared_ptr<const MPData> data, const std::string& key, int cacheMethod)
{
    if (data == nullptr)
        return;
    if (UsesMemory(cacheMethod))
    {
        m_MemoryCache.Set(key, data);
        MPLogDebugFormat("STORED IN MEMORY: %@", key);
    }
    m_DiskCache->storeData(*data, key);
    MPLogDebugFormat("STORED ON DISK: %@", key);
}

void MPNativeCache::removeAllDataFromCache()
{
    removeAllDataFromMemory();
    removeAllDataFromDisk();
}

void MPNativeCache::removeAllDataFromMemory()
{
    m_MemoryCache.RemoveAll();
}

void MPNativeCache::removeAllDataFromDisk()
{
    m_DiskCache->removeAllCachedFiles();
}
} // namespace adnexa
