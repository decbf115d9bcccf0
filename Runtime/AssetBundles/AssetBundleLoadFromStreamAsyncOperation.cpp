/*
 * Converts a bundle's byte stream into an archive that can be read in place, or opens a copy
 * already in the cache. FeedData makes the converter on first use; through the listener callbacks
 * the output folder is chosen and locked and the archive's entries are checked. FinishData ends
 * the conversion, compares the CRC, moves a cached folder into place and opens "__data". The file
 * operation drives these two calls from a read loop, while the cache operation needs no converter
 * and queues itself for integration. m_DataFolder and m_DataFolderIsCached carry the chosen folder
 * from step to step.
 */
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheEntryName.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Jobs/BackgroundJobQueue.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

namespace
{
constexpr int kFolderAttempts = 100;

// Two 64-bit draws, each zero-padded to 16 digits, give a name of 32 characters. The generator is
// shared by all operations, so drawing from it needs the lock.
std::string RandomHexName()
{
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    std::string name;
    for (int half = 0; half < 2; ++half)
        name += FormatString("%016llx", static_cast<unsigned long long>(generator()));
    return name;
}

void EnsureMemoryFileSystemMounted()
{
    // A static's initialiser runs once even when several threads arrive together, so the memory
    // file system is acquired a single time per process.
    static const bool mounted =
        GetFileSystem() != nullptr && GetFileSystem()->AcquireMemoryFileSystem() != nullptr;
    (void)mounted;
}
} // namespace

AssetBundleLoadFromStreamAsyncOperation::AssetBundleLoadFromStreamAsyncOperation(
    const std::string& bundlePath, bool convertInBackground)
    : AssetBundleLoadFromAsyncOperation(bundlePath), m_ConvertInBackground(convertInBackground)
{
}

AssetBundleLoadFromStreamAsyncOperation::~AssetBundleLoadFromStreamAsyncOperation()
{
    // The converter holds this object as its listener and writes into the data folder, so it goes
    // first, while the listener still exists and the folder is still locked.
    delete m_Converter;
    UnlockDataFolder();
}

// Prepares a temporary folder rather than the entry's own path: the converted data reaches that
// path only through CommitToCache, so an unfinished conversion isn't found under the entry name.
// On failure m_DataFolder stays as it was and the caller can fall back to memory.
bool AssetBundleLoadFromStreamAsyncOperation::MakeCacheFolder(uint64_t neededBytes)
{
    Cache& cache = GetBundleCache();
    const std::string entry = cache.GetPath(m_CacheEntryName, false);
    std::error_code error;
    if (std::filesystem::exists(entry, error) && std::filesystem::remove_all(entry, error) == 0)
    {
        ReportLogMessage(FormatString("Couldn't remove existing cached file '%s'.", entry.c_str()).c_str(), 0, "", 0,
                         kLogModeWarning);
        return false;
    }
    if (!cache.FreeSpace(neededBytes))
    {
        ReportLogMessage("Not enough space in cache to write file.", 0, "", 0, kLogModeWarning);
        return false;
    }
    const std::string folder = cache.MakeTemporaryFolder();
    if (folder.empty())
    {
        ReportLogMessage(FormatString("Couldn't create temporary cache directory '%s'!", folder.c_str()).c_str(), 0,
                         "", 0, kLogModeWarning);
        return false;
    }
    m_DataFolder = folder;
    m_DataFolderIsCached = true;
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::LockDataFolder()
{
    // Only real folders are seen by the cache's eviction and clean-up.
    if (!m_DataFolderIsCached)
        return true;
    const std::string path = m_DataFolder + "/__lock";
    m_LockFile = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_LockFile < 0)
        return false;
    // Without LOCK_NB this waits until another holder lets go. The lock lasts only as long as the
    // descriptor is open, which is why m_LockFile is kept until UnlockDataFolder.
    if (::flock(m_LockFile, LOCK_EX) == 0)
        return true;
    ::close(m_LockFile);
    m_LockFile = -1;
    return false;
}

// Reached from CommitToCache and again from the destructor. Resetting m_LockFile to -1 makes the
// second call do nothing; otherwise it could close a descriptor whose number has since been
// reused.
void AssetBundleLoadFromStreamAsyncOperation::UnlockDataFolder()
{
    if (m_LockFile < 0)
        return;
    ::flock(m_LockFile, LOCK_UN);
    ::close(m_LockFile);
    m_LockFile = -1;
}

// Turns the finished temporary folder into a cache entry. A load that went to memory has nothing
// to commit and counts as success. Each failure sets its own message here, which the caller
// doesn't replace.
bool AssetBundleLoadFromStreamAsyncOperation::CommitToCache()
{
    if (m_CacheEntryName.empty() || !m_DataFolderIsCached)
        return true;
    Cache& cache = GetBundleCache();
    const uint64_t infoBytes = WriteCacheEntryInfo(m_DataFolder, {"__data"}, Cache::Now());
    if (infoBytes == 0)
    {
        SetResult(kResultCacheFailed, FormatString("Couldn't write cache header file when caching AssetBundle '%s'.",
                                                   GetBundlePath().c_str())
                                          .c_str());
        return false;
    }
    std::error_code error;
    const uint64_t dataBytes = std::filesystem::file_size(m_DataFolder + "/__data", error);
    // The lock file is released and removed before the move, or it would travel along into the
    // finished entry.
    UnlockDataFolder();
    std::filesystem::remove(m_DataFolder + "/__lock", error);
    if (cache.GetPath("", true).empty())
    {
        SetResult(kResultCacheFailed, FormatString("Couldn't create cache folder '%s' when caching AssetBundle '%s'.",
                                                   m_DataFolder.c_str(), GetBundlePath().c_str())
                                          .c_str());
        return false;
    }
    const std::string entry = cache.GetPath(m_CacheEntryName, false);
    if (!cache.MoveFolder(m_DataFolder, entry))
    {
        SetResult(kResultCacheFailed,
                  FormatString("Couldn't move cache data '%s' into place '%s' when caching AssetBundle '%s'.",
                               m_DataFolder.c_str(), entry.c_str(), GetBundlePath().c_str())
                      .c_str());
        return false;
    }
    cache.MarkInUse(entry);
    // The entry's size covers both files: 40 bytes of info and 1000 of data are added as 1040.
    cache.AddEntry(entry, infoBytes + dataBytes);
    // The temporary path is gone after the move, so FinishData must open "__data" through the new
    // one.
    m_DataFolder = entry;
    return true;
}

// FinishData detaches the converter under this lock before deleting it, so the pointer stays valid
// during the call. Before the first data and after the finish, the base class's progress is given
// instead.
float AssetBundleLoadFromStreamAsyncOperation::GetProgress() const
{
    std::lock_guard<std::mutex> guard(m_ConverterLock);
    return m_Converter != nullptr ? m_Converter->GetProgress() : PreloadManagerOperation::GetProgress();
}

void AssetBundleLoadFromStreamAsyncOperation::SetPriority(int32_t priority)
{
    // The base is told first, so that a converter made later by FeedData picks the value up
    // through GetPriority.
    AssetBundleLoadFromAsyncOperation::SetPriority(priority);
    if (m_Converter != nullptr && m_ConvertInBackground)
        m_Converter->SetWorkerPriority(static_cast<ThreadPriority>(priority));
}

bool AssetBundleLoadFromStreamAsyncOperation::FeedData(const void* bytes, uint64_t length)
{
    if (GetResultCode() != kResultNone || m_ArchiveReader != nullptr)
        return false;
    if (m_Converter == nullptr)
    {
        auto* converter = new ArchiveStorageConverter(this, m_ConvertInBackground);
        if (m_ConvertInBackground)
            converter->SetWorkerPriority(static_cast<ThreadPriority>(GetPriority()));
        // The converter is set up before it is published: a progress query on another thread sees
        // either none or a complete one.
        std::lock_guard<std::mutex> guard(m_ConverterLock);
        m_Converter = converter;
    }
    // An empty piece still creates the converter, so a stream without bytes can be finished. If a
    // callback has already set a more exact code, that one stays, as SetResult keeps the first.
    if (length != 0 && m_Converter->Feed(bytes, length) < 0)
    {
        SetResult(kResultDecompressFailed, nullptr);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishData()
{
    if (GetResultCode() != kResultNone || m_ArchiveReader != nullptr)
        return false;
    uint32_t crc = 0;
    // Finished outside the lock: the progress stays readable meanwhile.
    const bool finished = m_Converter != nullptr && m_Converter->Finish(crc);
    ArchiveStorageConverter* converter = nullptr;
    {
        // Only the detaching is locked; the deletion happens afterwards on the local pointer, so a
        // progress query doesn't wait for it.
        std::lock_guard<std::mutex> guard(m_ConverterLock);
        std::swap(converter, m_Converter);
    }
    delete converter;
    if (!finished)
    {
        SetResult(kResultDecompressFailed, nullptr);
        return false;
    }
    // Zero on either side means there is nothing to compare. If only the calculated value is zero,
    // m_ExpectedCRC keeps its value when the archive is opened below.
    if (m_ExpectedCRC != 0 && crc != 0)
    {
        if (crc != m_ExpectedCRC)
        {
            SetResult(kResultInvalidCRC,
                      FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not "
                                   "load AssetBundle '%s'",
                                   m_ExpectedCRC, crc, GetBundlePath().c_str())
                          .c_str());
            return false;
        }
        // The rewritten stream was checked while it was written.
        m_ExpectedCRC = 0;
    }
    // Committing moves the folder, so it has to come before the archive is opened from
    // m_DataFolder.
    if (!CommitToCache())
        return false;
    // Only 0 will do: a 1 would ask for yet another conversion of data that has just been
    // converted.
    if (OpenArchive(m_DataFolder + "/__data", 0) == 0)
        return true;
    SetResult(kResultDecompressFailed, nullptr);
    return false;
}

// Tries random names until one is free, giving up after kFolderAttempts collisions, or at once if
// a folder can't be created. With a first entry "level0" the folder is "mem:/level0" followed by
// 32 hex digits.
bool AssetBundleLoadFromStreamAsyncOperation::MakeMemoryFolder(const ArchiveStorageReader& reader)
{
    EnsureMemoryFileSystemMounted();
    // The folder is named after the bundle's first entry once that is known
    // and may name a folder at all.
    std::string base = "mem:/OrvexAssetBundle";
    if (reader.IsDirectoryComplete() && !reader.GetNodes().empty())
    {
        const std::string first(reader.GetNodes()[0].path.c_str(), reader.GetNodes()[0].path.size());
        if (IsSafeArchiveEntryPath(first))
            base = "mem:/" + first;
    }
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt)
    {
        const std::string folder = base + RandomHexName();
        if (IsDirectoryCreated(folder.c_str()) || FileExists(folder.c_str()))
        {
            ReportLogMessage(FormatString("Temporary cache directory '%s' exists", folder.c_str()).c_str(), 0,
                             "", 0, kLogModeWarning);
            continue;
        }
        if (!CreateDirectory(folder.c_str()))
        {
            ReportLogMessage(
                FormatString("Failed to create temporary cache directory '%s'", folder.c_str()).c_str(), 0,
                "", 0, kLogModeWarning);
            return false;
        }
        m_DataFolder = folder;
        m_DataFolderIsCached = false;
        return true;
    }
    return false;
}

// Chooses the output folder, locks it and only then opens "__data" in it. Clearing the entry name
// after cache trouble does two things: the next test picks a memory folder, and CommitToCache
// later has nothing to do. Each return of 0 comes with a result code already set.
int AssetBundleLoadFromStreamAsyncOperation::OnArchiveHeaderRead(ArchiveStorageConverter& converter,
                                                                 ArchiveStorageReader& reader)
{
    // Cache troubles are warnings: the bundle then loads from memory, uncached.
    if (!m_CacheEntryName.empty() && !MakeCacheFolder(converter.GetExpectedOutputSize()))
        m_CacheEntryName.clear();
    if (m_CacheEntryName.empty() && !MakeMemoryFolder(reader))
    {
        SetResult(kResultCacheFailed, nullptr);
        return 0;
    }
    if (!LockDataFolder())
    {
        SetResult(kResultCacheFailed, nullptr);
        return 0;
    }
    const std::string output = m_DataFolder + "/__data";
    if (!converter.OpenOutput(output.c_str(), kCompressionLz4, kConvertedChunkSize))
    {
        SetResult(kResultDecompressFailed, nullptr);
        return 0;
    }
    return 1;
}

// One refused path rejects the whole archive, even after a serialized file was seen. An archive
// without entries fails too, because the flag then stays false.
int AssetBundleLoadFromStreamAsyncOperation::OnArchiveDirectoryRead(ArchiveStorageConverter&,
                                                                    ArchiveStorageReader& reader)
{
    bool serialized = false;
    for (const ArchiveNode& node : reader.GetNodes())
    {
        if (!IsSafeArchiveEntryPath(std::string(node.path.c_str(), node.path.size())))
        {
            SetResult(kResultNotAnAssetBundle, nullptr);
            return 0;
        }
        serialized = serialized || (node.flags & kArchiveNodeSerializedFile) != 0;
    }
    if (!serialized)
    {
        SetResult(kResultNotAnAssetBundle, nullptr);
        return 0;
    }
    return 1;
}

// The URL serves as the bundle path in messages and, together with the hash, as the key of the
// cache entry.
AssetBundleLoadFromCacheAsyncOperation::AssetBundleLoadFromCacheAsyncOperation(const std::string& url,
                                                                               const Hash128& hash, uint32_t crc)
    : AssetBundleLoadFromAsyncOperation(url), m_URL(url), m_Hash(hash)
{
    SetExpectedCRC(crc);
}

void AssetBundleLoadFromCacheAsyncOperation::Start()
{
    // The scheduled job holds a reference of its own.
    Retain();
    // If no job can be scheduled, the lookup runs on the calling thread. Either way LookUpCache
    // drops the reference taken above.
    if (!ScheduleBackgroundJob(&AssetBundleLoadFromCacheAsyncOperation::LookUpCacheJob, this))
        LookUpCache();
}

void AssetBundleLoadFromCacheAsyncOperation::LookUpCacheJob(void* operation)
{
    static_cast<AssetBundleLoadFromCacheAsyncOperation*>(operation)->LookUpCache();
}

void AssetBundleLoadFromCacheAsyncOperation::LookUpCache()
{
    Cache& cache = GetBundleCache();
    const std::string entry = cache.GetPath(CacheEntryName(m_URL, m_Hash), false);
    bool hit = false;
    std::vector<std::string> files;
    int64_t time = 0;
    std::error_code error;
    if (GetResultCode() != kResultCancelled && std::filesystem::is_directory(entry, error) &&
        ReadCacheEntryInfo(entry, time, &files))
    {
        // One clock reading goes into both the entry's info file and the cache's own record, so
        // that the two agree.
        const int64_t now = Cache::Now();
        WriteCacheEntryInfo(entry, files, now);
        cache.TouchEntry(entry, now);
        // A hit needs an archive readable in place; a result of 1 counts as a miss, since nothing
        // here could convert it.
        hit = OpenArchive(entry + "/__data", 0) == 0;
    }
    if (hit)
    {
        cache.MarkInUse(entry);
        m_DataFolder = entry;
        m_DataFolderIsCached = true;
    }
    else if (std::filesystem::exists(entry, error))
    {
        std::filesystem::remove_all(entry, error);
    }
    // Hits and misses are both queued, so the operation completes in either case. The job's
    // reference keeps it alive even if integration ends first; nothing may touch the object after
    // Release.
    GetPreloadManager().AddToQueue(this);
    Release();
}

// Passing false keeps the conversion on the feeding thread, which here is the one that calls
// ConvertFile.
AssetBundleLoadFromFileAsyncOperation::AssetBundleLoadFromFileAsyncOperation(const std::string& path,
                                                                             uint64_t offset)
    : AssetBundleLoadFromStreamAsyncOperation(path, false), m_Path(path), m_Offset(offset)
{
}

void AssetBundleLoadFromFileAsyncOperation::ConvertFile()
{
    FileAccessor file;
    if (!file.Open(m_Path.c_str(), FileOpenMode::Read))
        return;
    const uint64_t length = file.Size();
    if (!file.Seek(static_cast<int64_t>(m_Offset), FileSeekOrigin::Begin))
        return;
    // The buffer is no larger than the file but at least one byte, so an empty file still gets a
    // valid read. From offset 0, 5000 bytes need one piece of 5000, while 300000 bytes arrive as
    // 131072, 131072 and 37856.
    std::vector<uint8_t> piece(static_cast<size_t>(std::min(kReadPieceSize, std::max<uint64_t>(length, 1))));
    for (;;)
    {
        uint64_t got = 0;
        if (!file.Read(piece.size(), piece.data(), &got) || got == 0)
            break;
        if (!FeedData(piece.data(), got))
            break;
    }
    file.Close();
    // Runs however the loop ended. After a refused piece it returns at once, because the result
    // code is set or the archive is already open.
    FinishData();
}
