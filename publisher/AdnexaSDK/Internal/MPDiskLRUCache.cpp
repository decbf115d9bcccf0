#include "publisher/AdnexaSDK/Internal/MPDiskLRUCache.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/SearchPaths.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace adnexa
{
namespace
{
constexpr int64_t kNanosecondsPerSecond = 1000000000;

// The clock service's calendar time, whole seconds and nanoseconds apart so
// that no digit is lost to a double's rounding.
timespec WallClockNow()
{
    const double now = foundation::GetWallClockTime();
    const double seconds = std::floor(now);
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds);
    time.tv_nsec =
        std::min<long>(static_cast<long>(std::llround((now - seconds) * 1e9)), kNanosecondsPerSecond - 1);
    return time;
}

int64_t Nanoseconds(const timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

// Both dates of the file to the clock service's now: reading or writing is
// a use.
void TouchFile(const std::string& path)
{
    const timespec now = WallClockNow();
    const timespec times[2] = {now, now};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool WriteAll(int descriptor, const MPData& data)
{
    size_t written = 0;
    while (written < data.size())
    {
        const ssize_t count = write(descriptor, data.data() + written, data.size() - written);
        if (count < 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// By a temporary file in the same folder (its name begins with ".", so no
// listing takes it for a cached file) renamed over the old one: a reader
// sees the old bytes or the new, never a part.
void WriteFileAtomically(const std::string& folder, const std::string& path, const MPData& data)
{
    std::string temporary = folder + "/.store-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return;
    const bool written = WriteAll(descriptor, data);
    if (close(descriptor) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0)
        return;
    unlink(temporary.c_str());
}

std::shared_ptr<const MPData> ReadFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    auto data = std::make_shared<MPData>();
    uint8_t buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        data->insert(data->end(), buffer, buffer + count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return nullptr;
    return data;
}

// Runs `work` on the serial queue and waits for its answer.
template <typename Work>
auto RunAndWait(foundation::OperationQueue& queue, Work work) -> decltype(work())
{
    std::packaged_task<decltype(work())()> task(std::move(work));
    std::future<decltype(work())> answer = task.get_future();
    queue.AddOperation([&task] { task(); });
    return answer.get();
}
} // namespace

MPDiskLRUCache& MPDiskLRUCache::sharedDiskCache()
{
    // Never destroyed: its queue may still be at work while the process exits.
    static MPDiskLRUCache* cache = new MPDiskLRUCache();
    return *cache;
}

MPDiskLRUCache::MPDiskLRUCache()
{
    // Without a caches folder there is nowhere to write: a path built from
    // nothing would point at the file system's root.
    const std::string caches = foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Caches);
    if (!caches.empty())
    {
        m_DiskCachePath = caches + "/com.adnexa.diskCache";
        foundation::CreateFolderWithParents(m_DiskCachePath);
    }
    ensureCacheSizeLimit();
}

std::string MPDiskLRUCache::cacheFilePathForKey(const std::string& key) const
{
    if (m_DiskCachePath.empty())
        return "";
    return m_DiskCachePath + "/" + MPSHA1HexDigest(key);
}

bool MPDiskLRUCache::cachedDataExistsForKey(const std::string& key)
{
    const std::string path = cacheFilePathForKey(key);
    if (path.empty())
        return false;
    return RunAndWait(m_DiskIOQueue, [&path] { return access(path.c_str(), F_OK) == 0; });
}

std::shared_ptr<const MPData> MPDiskLRUCache::retrieveDataForKey(const std::string& key)
{
    const std::string path = cacheFilePathForKey(key);
    if (path.empty())
        return nullptr;
    return RunAndWait(m_DiskIOQueue,
                      [&path]() -> std::shared_ptr<const MPData>
                      {
                          std::shared_ptr<const MPData> data = ReadFile(path);
                          if (data != nullptr)
                              TouchFile(path);
                          return data;
                      });
}

void MPDiskLRUCache::storeData(const MPData& data, const std::string& key)
{
    const std::string path = cacheFilePathForKey(key);
    if (path.empty())
        return;
    RunAndWait(m_DiskIOQueue,
               [this, &path, &data]
               {
                   WriteFileAtomically(m_DiskCachePath, path, data);
                   TouchFile(path);
               });
    // Checks are batched: a listing of the folder after every write would
    // cost more than the write.
    const uint64_t stored = m_NumBytesStoredForSizeCheck.load() + data.size();
    if (stored >= kMPDiskCacheSizeCheckInterval)
    {
        ensureCacheSizeLimit();
        m_NumBytesStoredForSizeCheck.store(0);
    }
    else
        m_NumBytesStoredForSizeCheck.store(stored);
}

void MPDiskLRUCache::removeAllCachedFiles()
{
    if (m_DiskCachePath.empty())
        return;
    RunAndWait(m_DiskIOQueue,
               [this]
               {
                   for (const MPDiskLRUCacheFile& file : cacheFilesSortedByModDate())
                       unlink(file.filePath.c_str());
               });
}

void MPDiskLRUCache::ensureCacheSizeLimit()
{
    if (m_DiskCachePath.empty())
        return;
    m_DiskIOQueue.AddOperation([this] { checkCacheSize(); });
}

void MPDiskLRUCache::checkCacheSize()
{
    MPLogDebugFormat("Checking cache size...");
    std::vector<MPDiskLRUCacheFile> files = cacheFilesSortedByModDate();
    const std::vector<MPDiskLRUCacheFile> expired = expiredCachedFilesInArray(files);
    for (const MPDiskLRUCacheFile& file : expired)
    {
        MPLogDebugFormat("Trying to remove %@ from cache due to expiration", file.filePath);
        unlink(file.filePath.c_str());
    }
    // The list is oldest first, so the expired files are its front.
    files.erase(files.begin(), files.begin() + static_cast<long>(expired.size()));
    uint64_t total = sizeOfCacheFilesInArray(files);
    MPLogDebugFormat("Current cache size %@ bytes", total);
    // Oldest first, until the store is below its cap.
    size_t next = 0;
    while (total >= kMPDiskCacheMaxSize && next < files.size())
    {
        MPLogDebugFormat("Trying to remove %@ from cache due to size", files[next].filePath);
        unlink(files[next].filePath.c_str());
        total -= files[next].fileSize;
        ++next;
    }
}

std::vector<MPDiskLRUCacheFile> MPDiskLRUCache::cacheFilesSortedByModDate() const
{
    std::vector<MPDiskLRUCacheFile> files;
    DIR* folder = opendir(m_DiskCachePath.c_str());
    if (folder == nullptr)
        return files;
    while (const dirent* entry = readdir(folder))
    {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        const std::string path = m_DiskCachePath + "/" + name;
        struct stat status = {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        files.push_back(
            MPDiskLRUCacheFile{path, Nanoseconds(status.st_mtim), static_cast<uint64_t>(status.st_size)});
    }
    closedir(folder);
    // Equal dates are told apart by name, so the order never depends on the
    // folder's.
    std::sort(files.begin(), files.end(),
              [](const MPDiskLRUCacheFile& a, const MPDiskLRUCacheFile& b)
              {
                  if (a.lastModTimestamp != b.lastModTimestamp)
                      return a.lastModTimestamp < b.lastModTimestamp;
                  return a.filePath < b.filePath;
              });
    return files;
}

std::vector<MPDiskLRUCacheFile>
MPDiskLRUCache::expiredCachedFilesInArray(const std::vector<MPDiskLRUCacheFile>& files) const
{
    const int64_t now = Nanoseconds(WallClockNow());
    std::vector<MPDiskLRUCacheFile> expired;
    for (const MPDiskLRUCacheFile& file : files)
    {
        if (now - file.lastModTimestamp >= kMPDiskCacheMaxAgeSeconds * kNanosecondsPerSecond)
            expired.push_back(file);
    }
    return expired;
}

uint64_t MPDiskLRUCache::sizeOfCacheFilesInArray(const std::vector<MPDiskLRUCacheFile>& files)
{
    uint64_t total = 0;
    for (const MPDiskLRUCacheFile& file : files)
        total += file.fileSize;
    return total;
}
} // namespace adnexa
