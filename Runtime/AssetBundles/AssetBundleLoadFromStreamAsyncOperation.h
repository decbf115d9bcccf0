#pragma once

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <mutex>
#include <string>

// A bundle archive that cannot be read in place (one compressed stream),
// received as bytes in pieces: the archive converter rewrites it into LZ4
// blocks as "__data" in a memory folder of its own, which the load then opens.
class AssetBundleLoadFromStreamAsyncOperation : public AssetBundleLoadFromAsyncOperation,
                                                public IArchiveStorageConverterListener
{
public:
    static constexpr int32_t kConvertedChunkSize = 131072;

    AssetBundleLoadFromStreamAsyncOperation(const std::string& bundlePath, bool convertInBackground);
    ~AssetBundleLoadFromStreamAsyncOperation() override;

    // False once the load has failed or the archive is already open.
    bool FeedData(const void* bytes, uint64_t length);
    // The end of the stream: finishes the conversion, checks the CRC and
    // opens the converted archive.
    bool FinishData();

    // Before the first data: the converted bundle is kept in the cache under
    // this entry name (empty: not cached).
    void SetCacheEntryName(const std::string& name) { m_CacheEntryName = name; }

    float GetProgress() const override;
    // Also the converter thread's, now or once it starts; called where the
    // data is fed from, or serialised with it.
    void SetPriority(int32_t priority) override;

    int OnArchiveHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;
    int OnArchiveDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;

private:
    bool MakeMemoryFolder(const ArchiveStorageReader& reader);
    bool MakeCacheFolder(uint64_t neededBytes);
    bool LockDataFolder();
    void UnlockDataFolder();
    bool CommitToCache();

    // Made and deleted by the feeding thread; the main thread's progress
    // reads it under m_ConverterLock, which its deletion also takes.
    ArchiveStorageConverter* m_Converter = nullptr;
    mutable std::mutex m_ConverterLock;
    std::string m_CacheEntryName;
    // The open descriptor holding "__lock" of the folder being written.
    int m_LockFile = -1;
    bool m_ConvertInBackground;
};

// A bundle looked up in the cache on a background worker: its entry's
// "__data" opened, its time renewed and the entry marked in use, then queued
// for integration. A miss completes without a bundle (and without a code
// unless the CRC failed); an entry that no longer opens is deleted.
class AssetBundleLoadFromCacheAsyncOperation : public AssetBundleLoadFromAsyncOperation
{
public:
    AssetBundleLoadFromCacheAsyncOperation(const std::string& url, const Hash128& hash, uint32_t crc);
    void Start();

private:
    static void LookUpCacheJob(void* operation);
    void LookUpCache();

    std::string m_URL;
    Hash128 m_Hash;
};

// The synchronous load's conversion of a whole file.
class AssetBundleLoadFromFileAsyncOperation : public AssetBundleLoadFromStreamAsyncOperation
{
public:
    static constexpr uint64_t kReadPieceSize = 131072;

    AssetBundleLoadFromFileAsyncOperation(const std::string& path, uint64_t offset);
    // Feeds the file from the offset in pieces, then finishes the stream.
    void ConvertFile();

private:
    std::string m_Path;
    uint64_t m_Offset;
};
