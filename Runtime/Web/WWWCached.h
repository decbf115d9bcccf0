#pragma once

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Hash128.h"
#include "Runtime/Web/WebDownload.h"

#include <string>

class AssetBundleLoadFromCacheAsyncOperation;
class PlatformWebRequest;

// A bundle from the bundle cache, or downloaded into it first: the cache is
// asked; on a miss the bundle is downloaded and stored as it is decoded, then
// loaded from its new entry. When the cache's index is still being read the
// download is not stored and the bundle comes from the download itself; a
// bundle that fails to decode while being stored is downloaded once more
// without storing. The result is only the bundle: the body is not for reading.
//
// All state moves on the main thread, through IsDone.
class WWWCached : public WebDownload
{
public:
    WWWCached(const std::string& url, const Hash128& hash, uint32_t expectedCRC);
    ~WWWCached() override;

    bool IsDone() const override;
    float GetProgress() const override;
    std::string GetError() const override;
    bool CanReadBody() const override;
    std::vector<uint8_t> CopyBytes() const override { return {}; }
    std::string GetResponseHeaders() const override { return ""; }
    void Abort() override;
    void WaitUntilDone() override;
    int32_t GetPriority() const override { return m_Priority; }
    // Passed to the download under way and to the next one.
    void SetPriority(int32_t priority) override;
    int32_t TakeAssetBundleInstanceID() override;

private:
    void StartDownload(bool cacheResult);
    void StartCacheLoad();
    void ReleaseDownload();
    void ReleaseCacheLoad();
    // One step of the state; true once the bundle (or an error) is there.
    bool Advance();
    bool AdvanceCacheLoad();
    bool AdvanceDownload();

    std::string m_URL;
    Hash128 m_Hash;
    uint32_t m_ExpectedCRC;
    std::string m_Error;
    bool m_LoadedFromCache = false;
    bool m_Done = false;
    int32_t m_Priority = kNormalPriority;
    PlatformWebRequest* m_Download = nullptr;
    AssetBundleLoadFromCacheAsyncOperation* m_CacheOperation = nullptr;
};
