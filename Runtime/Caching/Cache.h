#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

// One bundle cache: entry folders (each holding "__data" and "__info") in
// ROOT/NAME, temporary folders for bundles being written in ROOT/Temp, an
// index of the entries by last access, oldest first, read by the
// "ReadCacheIndex" thread at opening. Entries unused for longer than the
// expiration delay are deleted when indexed; eviction takes the oldest
// entries that no loaded bundle uses and no writer locks. Times are 64-bit
// seconds since 1970 from the clock service's calendar reading.
class Cache
{
public:
    static constexpr int64_t kExpirationDelaySeconds = 12960000; // 150 days

    struct Entry
    {
        std::string path;
        uint64_t size = 0;
        int32_t version = 0;
        int64_t time = 0;
        bool operator<(const Entry& other) const { return time < other.time; }
    };

    Cache(const std::string& root, const std::string& name);
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Starts the index thread and cleans the temporary folders.
    void Open();
    bool IsIndexReady() const { return m_IndexReady.load(); }
    void WaitForIndex();

    // ROOT/NAME/name; with create the folder is made first (empty on failure).
    std::string GetPath(const std::string& name, bool create) const;
    std::string MakeTemporaryFolder() const;
    bool MoveFolder(const std::string& from, const std::string& to) const;

    void AddEntry(const std::string& path, uint64_t size);
    void TouchEntry(const std::string& path, int64_t time);
    void MarkInUse(const std::string& path);
    void Release(const std::string& path);

    uint64_t GetUsedBytes() const;
    uint64_t GetFreeBytes() const;
    void SetMaximumBytes(uint64_t bytes);
    // Evicts from the oldest entry on until the free room reaches the request.
    bool FreeSpace(uint64_t bytes);
    // The same against the maximum size only, not the disk.
    bool EnsureSpace(uint64_t bytes);

    // True when a writer holds "__lock" in the folder exclusively.
    static bool IsFolderLocked(const std::string& folder);
    static uint64_t GetFolderSize(const std::string& folder);
    static int64_t Now();

private:
    static int32_t IndexThreadMain(void* cache);
    void ReadIndex();
    void CleanTemporaryFolders() const;
    // Under m_Mutex. Evicts nothing when the need cannot be met.
    bool EvictOldest(uint64_t needed, uint64_t available);
    bool IsEvictable(const Entry& entry) const;
    void WriteCacheInfo() const;

    std::string m_Root;
    std::string m_CacheName;
    int64_t m_ExpiryTime = 0;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes = 0x7FFFFFFFFFFFFFFFull;
    Thread m_IndexThread;
    std::mutex m_JoinMutex;
    mutable Mutex m_Mutex;
    std::multiset<Entry> m_Entries;
    std::set<std::string> m_InUse;
    std::atomic<bool> m_IndexReady{false};
};

// The process's cache "Shared" under the Library folder's "OrvexCache",
// opened on first use.
Cache& GetBundleCache();
