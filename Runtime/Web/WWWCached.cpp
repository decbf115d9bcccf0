/*
 * Serves an asset bundle by URL and hash from two reference-counted workers, a cache load and a
 * download, with at most one of them current. Each IsDone poll calls Advance, which picks the
 * worker by whether m_Download is null and moves at most one step, so a finished download goes no
 * further until someone polls again. The worker that ends up with the bundle is kept, because
 * TakeAssetBundleInstanceID asks it for the result. An error is copied into m_Error before its
 * worker is released.
 */
#include "Runtime/Web/WWWCached.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheEntryName.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Web/PlatformWebRequest.h"

#include <chrono>
#include <thread>

namespace
{
constexpr auto kBlockingPause = std::chrono::milliseconds(50);

// These two codes end the request with the operation's message. Any other code that comes without
// a bundle counts as a miss and starts a download.
bool IsBundleOperationFailure(int32_t code)
{
    return code == AssetBundleLoadFromAsyncOperation::kResultIncompatible ||
           code == AssetBundleLoadFromAsyncOperation::kResultAlreadyLoaded;
}
} // namespace

WWWCached::WWWCached(const std::string& url, const Hash128& hash, uint32_t expectedCRC)
    : m_URL(url), m_Hash(hash), m_ExpectedCRC(expectedCRC)
{
    // Opening the cache starts reading its index; a lookup needs none.
    GetBundleCache();
    StartCacheLoad();
}

WWWCached::~WWWCached()
{
    ReleaseCacheLoad();
    ReleaseDownload();
}

void WWWCached::StartDownload(bool cacheResult)
{
    ReleaseDownload();
    PrintConsole("starting www download: %s\n", m_URL.c_str());
    // An empty entry name means the body is not stored.
    m_Download = new PlatformWebRequest(m_URL, {}, {}, cacheResult ? CacheEntryName(m_URL, m_Hash) : "",
                                        m_ExpectedCRC);
    m_Download->SetPriority(m_Priority);
}

void WWWCached::SetPriority(int32_t priority)
{
    m_Priority = priority;
    if (m_Download != nullptr)
        m_Download->SetPriority(priority);
}

void WWWCached::StartCacheLoad()
{
    ReleaseCacheLoad();
    m_CacheOperation = new AssetBundleLoadFromCacheAsyncOperation(m_URL, m_Hash, m_ExpectedCRC);
    m_CacheOperation->Start();
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    // The null matters beyond the release: Advance takes a null m_Download as the sign that the
    // cache load is current.
    m_Download = nullptr;
}

void WWWCached::ReleaseCacheLoad()
{
    if (m_CacheOperation != nullptr)
        m_CacheOperation->Release();
    m_CacheOperation = nullptr;
}

bool WWWCached::IsDone() const
{
    // The state moves only here, on the main thread, as scripts poll.
    return const_cast<WWWCached*>(this)->Advance();
}

bool WWWCached::Advance()
{
    if (m_Done)
        return true;
    if (m_Download == nullptr)
        return AdvanceCacheLoad();
    return AdvanceDownload();
}

bool WWWCached::AdvanceCacheLoad()
{
    if (m_CacheOperation == nullptr || !m_CacheOperation->IsDone())
        return false;
    // m_Done stays false here although the answer is true: it marks a bundle already handed over,
    // and Abort still has to unload one that nobody took.
    if (m_CacheOperation->GetResultInstanceID() != 0)
        return true;
    const int32_t code = m_CacheOperation->GetResultCode();
    if (IsBundleOperationFailure(code))
    {
        m_Error = m_CacheOperation->GetErrorMessage();
        m_Done = true;
    }
    else
    {
        // m_LoadedFromCache is set once a stored download has finished, so a second miss downloads
        // without storing. The longest such run is miss, stored download, miss, unstored download;
        // without the flag it could go round for ever.
        StartDownload(!m_LoadedFromCache && GetBundleCache().IsIndexReady());
    }
    ReleaseCacheLoad();
    return m_Done;
}

bool WWWCached::AdvanceDownload()
{
    if (!m_Download->IsDone())
        return false;
    const std::string error = m_Download->GetError();
    const bool bundle = m_Download->GetBundleDecoder() != nullptr && m_Download->GetBundleDecoder()->IsBundle();
    if (error.empty() && bundle && m_Download->CachesBundle() && !m_Download->BundleDecodingFailed())
    {
        m_LoadedFromCache = true;
        PrintConsole("loading from cache: %s\n", m_URL.c_str());
        ReleaseDownload();
        StartCacheLoad();
        return false;
    }
    // The retry does not store, so this branch cannot be taken again for it.
    if (m_Download->CachesBundle() && m_Download->BundleDecodingFailed())
    {
        StartDownload(false);
        return false;
    }
    // The download stays held, as it is the one that hands over the bundle.
    if (error.empty())
        return true;
    m_Error = error;
    m_Done = true;
    ReleaseDownload();
    return true;
}

float WWWCached::GetProgress() const
{
    if (m_LoadedFromCache || (m_CacheOperation != nullptr && m_CacheOperation->GetResultInstanceID() != 0))
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

std::string WWWCached::GetError() const
{
    if (!m_Error.empty())
        return m_Error;
    return m_Download != nullptr ? m_Download->GetError() : "";
}

bool WWWCached::CanReadBody() const
{
    ReportLogMessage("WWWCached data can only be accessed using the assetBundle property!", 0, "", 0,
                     kLogModeError);
    return false;
}

void WWWCached::WaitUntilDone()
{
    while (!IsDone())
    {
        if (m_Download != nullptr)
            m_Download->WaitUntilDone();
        // The cache load advances through the preload manager, which this thread must update
        // itself while it blocks.
        if (m_CacheOperation != nullptr)
            GetPreloadManager().UpdatePreloading();
        std::this_thread::sleep_for(kBlockingPause);
    }
}

int32_t WWWCached::TakeAssetBundleInstanceID()
{
    WaitUntilDone();
    if (m_Download != nullptr)
        return m_Download->TakeAssetBundleInstanceID();
    if (m_CacheOperation == nullptr)
        return 0;
    // From here the bundle belongs to the caller, and a later Abort leaves it loaded.
    m_Done = true;
    return m_CacheOperation->GetResultInstanceID();
}

void WWWCached::Abort()
{
    if (m_Download != nullptr)
        m_Download->Abort();
    if (m_CacheOperation != nullptr && !m_Done)
    {
        // A cache load is not cut short but run to its end, since only then is its instance id
        // known.
        while (!m_CacheOperation->IsDone())
        {
            GetPreloadManager().UpdatePreloading();
            std::this_thread::sleep_for(kBlockingPause);
        }
        // A bundle the cache already gave nobody yet would stay loaded for good.
        Object* loaded = FindLiveObject(m_CacheOperation->GetResultInstanceID());
        if (loaded != nullptr && loaded->IsDerivedFrom(ClassID::AssetBundle))
            UnloadAssetBundle(*static_cast<AssetBundle*>(loaded), true);
    }
    m_Done = true;
}
