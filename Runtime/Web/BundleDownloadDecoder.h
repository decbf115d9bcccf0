#pragma once

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <string>
#include <vector>

class AssetBundleLoadFromStreamAsyncOperation;

// Turns a download's body into an asset bundle while it arrives: the bytes
// are held until their first ones show an archive signature (or show they
// are none), then fed to a stream conversion that runs on a converter thread
// of its own; optionally the result is kept in the bundle cache.
class BundleDownloadDecoder
{
public:
    // A cache entry name makes the result cached; CRC 0 checks nothing.
    BundleDownloadDecoder(const std::string& url, uint32_t crc, const std::string& cacheEntryName);
    ~BundleDownloadDecoder();
    BundleDownloadDecoder(const BundleDownloadDecoder&) = delete;
    BundleDownloadDecoder& operator=(const BundleDownloadDecoder&) = delete;

    // The download's thread: the next bytes, and whether they are the last.
    void Feed(const uint8_t* bytes, size_t size, bool done);

    // False until the signature is known; then whether the body is a bundle.
    bool IsDecided() const { return m_Decided; }
    bool IsBundle() const { return m_Operation != nullptr; }
    // Done once the last bytes were fed or the conversion failed.
    bool IsDone() const;
    // The conversion's failure code, 0 while none (or when no bundle).
    int32_t GetResultCode() const;
    // Main thread, after IsDone: integrates the load once and gives the
    // bundle's instance id, 0 for none (its message was logged).
    int32_t TakeAssetBundleInstanceID();

    // The priority of the conversion's thread, kept for a conversion not
    // started yet. Serialised with Feed by the download's lock.
    void SetPriority(int32_t priority);
    int32_t GetPriority() const;

private:
    std::string m_URL;
    uint32_t m_ExpectedCRC;
    std::string m_CacheEntryName;
    std::vector<uint8_t> m_Held;
    bool m_Decided = false;
    bool m_FedLast = false;
    bool m_Integrated = false;
    int32_t m_InstanceID = 0;
    int32_t m_Priority = kNormalPriority;
    AssetBundleLoadFromStreamAsyncOperation* m_Operation = nullptr;
};
