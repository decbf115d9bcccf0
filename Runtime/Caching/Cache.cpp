/*
 * Manages bundle folders on disk through an in-memory index sorted by last access time. Open
 * clears the index and starts a thread that feeds the folders to AddEntry, which deletes expired
 * ones and indexes the rest. FreeSpace and EnsureSpace work out the room there is and let
 * EvictOldest delete from the front of the index. m_Mutex guards the index, the byte counts and
 * the in-use set; a separate process-wide mutex covers folder creation.
 */
#include "Runtime/Caching/Cache.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/foundation/Clock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

namespace
{
namespace fs = std::filesystem;

std::mutex& FolderCreationMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string RandomFolderName()
{
    // The generator changes its state on each draw, so callers on different threads must take
    // turns. Two 64-bit draws give 32 hex digits.
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    return FormatString("%016llx%016llx", static_cast<unsigned long long>(generator()),
                        static_cast<unsigned long long>(generator()));
}

int32_t VersionOfFolder(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    // The number after the last '@' is the version: "abc@12" gives 12. A name without '@', or with
    // no digits after it, gives 0.
    const size_t at = name.rfind('@');
    if (at == std::string::npos)
        return 0;
    return static_cast<int32_t>(std::strtol(name.c_str() + at + 1, nullptr, 10));
}
} // namespace

Cache::Cache(const std::string& root, const std::string& name) : m_Root(root), m_CacheName(name)
{
    m_IndexThread.SetName("ReadCacheIndex");
}

Cache::~Cache()
{
    // Shares the join mutex with WaitForIndex, so two threads never join the index thread at once.
    // That thread works on this object and must end before the members are destroyed.
    std::lock_guard<std::mutex> join(m_JoinMutex);
    m_IndexThread.WaitForExit(true);
}

int64_t Cache::Now()
{
    return static_cast<int64_t>(std::floor(foundation::GetWallClockTime()));
}

std::string Cache::GetPath(const std::string& name, bool create) const
{
    const fs::path path = fs::path(m_Root) / m_CacheName / name;
    if (create)
    {
        std::lock_guard<std::mutex> guard(FolderCreationMutex());
        std::error_code error;
        fs::create_directories(path, error);
        // The folder's presence decides, not the error code, so a folder that already existed
        // counts as success.
        if (!fs::is_directory(path, error))
            return {};
    }
    return path.string();
}

void Cache::Open()
{
    m_ExpiryTime = Now() + kExpirationDelaySeconds;
    int64_t storedExpiry = 0;
    // The first number in the cache's "__info", written by WriteCacheInfo, replaces the default.
    // If the file is absent or unreadable, the default of now plus the delay stays.
    if (std::ifstream info(GetPath("__info", false)); info >> storedExpiry)
        m_ExpiryTime = storedExpiry;
    {
        Mutex::AutoLock lock(m_Mutex);
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    // Lowered before the thread starts; done afterwards, it could wipe out the thread's own
    // "ready".
    m_IndexReady.store(false);
    m_IndexThread.Run(&Cache::IndexThreadMain, this);
    CleanTemporaryFolders();
}

void Cache::WaitForIndex()
{
    // A finished thread is joined too; waiting on one never run does nothing.
    std::lock_guard<std::mutex> join(m_JoinMutex);
    m_IndexThread.WaitForExit(false);
}

int32_t Cache::IndexThreadMain(void* cache)
{
    static_cast<Cache*>(cache)->ReadIndex();
    return 0;
}

void Cache::ReadIndex()
{
    std::error_code error;
    // The paths are collected before any is handled, because AddEntry may delete folders and the
    // directory should not change under its iterator. The set also fixes the order in which
    // entries of equal time are indexed.
    std::set<std::string> folders;
    for (const auto& item : fs::directory_iterator(GetPath("", false), error))
        if (item.is_directory(error))
            folders.insert(item.path().string());
    for (const std::string& folder : folders)
    {
        if (m_IndexThread.IsQuitSignaled())
            break;
        // AddEntry takes m_Mutex itself, so the slow size scan runs unlocked and other threads can
        // use the cache meanwhile.
        AddEntry(folder, GetFolderSize(folder));
    }
    Mutex::AutoLock lock(m_Mutex);
    WriteCacheInfo();
    // Set last and under the lock, after the walk has put its entries in the index.
    m_IndexReady.store(true);
}

// The caller must hold m_Mutex, since this reads the index. Nothing is written while the cache
// folder does not exist, and Open reads back only the first of the three lines.
void Cache::WriteCacheInfo() const
{
    std::error_code error;
    if (!fs::is_directory(GetPath("", false), error))
        return;
    const int64_t oldest = m_Entries.empty() ? 0 : m_Entries.begin()->time;
    std::ofstream(GetPath("__info", false), std::ios::trunc) << FormatString(
        "%lld\n%d\n%lld\n", static_cast<long long>(m_ExpiryTime), 1, static_cast<long long>(oldest));
}

void Cache::AddEntry(const std::string& path, uint64_t size)
{
    int64_t time = 0;
    if (!ReadCacheEntryInfo(path, time, nullptr))
        time = 0;
    // With now at 13000000 the limit is 40000: time 39999 is deleted, 40000 stays. Time 0 means
    // unknown; such an entry is kept but sorts first, so eviction tries it early.
    if (time > 0 && time < Now() - kExpirationDelaySeconds)
    {
        std::error_code error;
        fs::remove_all(path, error);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    m_UsedBytes += size;
    m_Entries.insert({path, size, VersionOfFolder(path), time});
}

void Cache::TouchEntry(const std::string& path, int64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->path != path)
            continue;
        // The time decides an element's place in the set and cannot be changed there, so a changed
        // copy replaces it. The erase invalidates the iterator, hence the return right after the
        // insert.
        Entry touched = *entry;
        touched.time = time;
        m_Entries.erase(entry);
        m_Entries.insert(touched);
        return;
    }
}

void Cache::MarkInUse(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // IsEvictable compares plain strings, so this must be the same text as the indexed path.
    m_InUse.insert(path);
}

void Cache::Release(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    m_InUse.erase(path);
}

uint64_t Cache::GetUsedBytes() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UsedBytes;
}

void Cache::SetMaximumBytes(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    m_MaximumBytes = bytes;
}

uint64_t Cache::GetFreeBytes() const
{
    uint64_t room = 0;
    {
        Mutex::AutoLock lock(m_Mutex);
        // The sizes are unsigned: 120 used of 100 must give 0, not wrap to a huge number.
        room = m_UsedBytes > m_MaximumBytes ? 0 : m_MaximumBytes - m_UsedBytes;
    }
    std::error_code error;
    const std::string root = GetPath("", true);
    // The query needs an existing path, so GetPath creates the folder first and the root serves if
    // that fails. If the query fails too, only the cache limit counts.
    const fs::space_info space = fs::space(root.empty() ? m_Root : root, error);
    return error ? room : std::min<uint64_t>(room, space.available);
}

bool Cache::IsEvictable(const Entry& entry) const
{
    std::error_code error;
    // Needs m_Mutex for m_InUse. The lock test comes last because it opens the folder's files.
    return fs::is_directory(entry.path, error) && m_InUse.count(entry.path) == 0 && !IsFolderLocked(entry.path);
}

bool Cache::EvictOldest(uint64_t needed, uint64_t available)
{
    // The request may come from a downloaded header's claim: one that even
    // evicting every entry could not meet deletes nothing.
    uint64_t reachable = available;
    for (auto entry = m_Entries.begin(); entry != m_Entries.end() && reachable < needed; ++entry)
        if (IsEvictable(*entry))
            reachable += entry->size;
    if (reachable < needed)
        return false;
    // With 100 needed, 20 available and entries of 50, 40 and 60, the first pass stops at 110.
    // This pass then deletes 50 and 40 and leaves 60.
    for (auto entry = m_Entries.begin(); entry != m_Entries.end() && available < needed;)
    {
        std::error_code error;
        // remove_all returns 0 when nothing was there and a huge count on failure, so both the
        // count and the error are tested. A skipped entry stays indexed and its bytes stay
        // counted.
        if (!IsEvictable(*entry) || fs::remove_all(entry->path, error) == 0 || error)
        {
            ++entry;
            continue;
        }
        available += entry->size;
        m_UsedBytes -= std::min(m_UsedBytes, entry->size);
        entry = m_Entries.erase(entry);
    }
    // Can still be false after the first pass succeeded, when a deletion failed.
    return available >= needed;
}

bool Cache::FreeSpace(uint64_t bytes)
{
    // Called before the lock is taken, because GetFreeBytes locks m_Mutex itself.
    const uint64_t free = GetFreeBytes();
    if (free >= bytes)
        return true;
    Mutex::AutoLock lock(m_Mutex);
    return EvictOldest(bytes, free);
}

bool Cache::EnsureSpace(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    const uint64_t room = m_UsedBytes > m_MaximumBytes ? 0 : m_MaximumBytes - m_UsedBytes;
    // When the room already suffices, neither eviction pass runs and the result is true.
    return EvictOldest(bytes, room);
}

bool Cache::IsFolderLocked(const std::string& folder)
{
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error))
    {
        // A descriptor of our own: flock is per open file, so a lock this
        // process holds through another descriptor still counts.
        // Not blocking: a pipe opened to read would wait for a writer.
        const int descriptor = ::open(item.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        // An exclusive request fails while another descriptor holds a shared or exclusive lock.
        // Any other flock failure also counts as locked, so a doubtful folder is kept.
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
        if (!locked)
            ::flock(descriptor, LOCK_UN);
        ::close(descriptor);
        if (locked)
            return true;
    }
    return false;
}

uint64_t Cache::GetFolderSize(const std::string& folder)
{
    uint64_t size = 0;
    std::error_code error;
    for (const auto& item : fs::recursive_directory_iterator(folder, error))
        if (item.is_regular_file(error))
            size += item.file_size(error);
    return size;
}

std::string Cache::MakeTemporaryFolder() const
{
    const fs::path temp = fs::path(m_Root) / "Temp";
    std::error_code error;
    {
        std::lock_guard<std::mutex> guard(FolderCreationMutex());
        fs::create_directories(temp, error);
    }
    if (!fs::is_directory(temp, error))
    {
        ReportLogMessage("Failed to get Caching Temp directory!", 0, "", 0, kLogModeError);
        return {};
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const fs::path folder = temp / RandomFolderName();
        if (fs::exists(folder, error))
        {
            ReportLogMessage(FormatString("Temporary cache directory '%s' exists", folder.c_str()).c_str(), 0,
                             "", 0, kLogModeWarning);
            continue;
        }
        // True only when this call made the folder, so two callers never get the same one. Failure
        // ends the attempts; only a name already taken is tried again.
        if (!fs::create_directory(folder, error))
        {
            ReportLogMessage(
                FormatString("Failed to create temporary cache directory '%s'", folder.c_str()).c_str(), 0,
                "", 0, kLogModeWarning);
            return {};
        }
        return folder.string();
    }
    return {};
}

bool Cache::MoveFolder(const std::string& from, const std::string& to) const
{
    std::error_code error;
    // Tested first because rename can silently replace an empty destination folder.
    if (fs::exists(to, error))
    {
        ReportLogMessage(FormatString("Unable to move cache folder '%s' to '%s': destination exists",
                                      from.c_str(), to.c_str())
                             .c_str(),
                         0, "", 0, kLogModeError);
        return false;
    }
    fs::rename(from, to, error);
    if (error)
    {
        ReportLogMessage(FormatString("Unable to move cache folder '%s' to '%s': error code - %d",
                                      from.c_str(), to.c_str(), error.value())
                             .c_str(),
                         0, "", 0, kLogModeError);
        return false;
    }
    return true;
}

void Cache::CleanTemporaryFolders() const
{
    std::error_code error;
    // An unlocked folder counts as abandoned; a writer keeps its folder by holding a lock on a
    // file inside.
    for (const auto& item : fs::directory_iterator(fs::path(m_Root) / "Temp", error))
        if (item.is_directory(error) && !IsFolderLocked(item.path().string()))
            fs::remove_all(item.path(), error);
}

Cache& GetBundleCache()
{
    // Destroyed at exit, which joins the index thread.
    static Cache cache((fs::path(GetLibraryPath()) / "OrvexCache").string(), "Shared");
    // The static's initializer runs Open once, and other first callers wait for it. The index may
    // still be filling on return; WaitForIndex waits for it.
    static const bool opened = [] {
        cache.Open();
        return true;
    }();
    (void)opened;
    return cache;
}
