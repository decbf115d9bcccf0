#pragma once

// BundleDownload: the load of one content bundle for the bundle manager. Its
// coroutine finds the bundle's file in the streaming-assets folder (or, for
// a folder path that is an address, downloads it through the bundle cache),
// reports the result exactly once to the manager's callbacks and answers
// progress queries meanwhile. The class also names the bundle files and
// holds the table of the bundles the game can load.

#include "game/data/GameLogger.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/String.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/WWW.h"

#include <cstdint>
#include <string>

namespace Game
{
// (name, version, cache-only flag, bundle) -> whether the manager took it.
class BundleLoadedCallback
    : public brisol::DelegateType<bool, Ref<brisol::String>, int32_t, bool, Ref<OrvexEngine::AssetBundle>>
{
    BRISOL_CLASS(BundleLoadedCallback, brisol::MulticastDelegate)
};

// (name, version, error text).
class BundleFailedCallback : public brisol::DelegateType<void, Ref<brisol::String>, int32_t, Ref<brisol::String>>
{
    BRISOL_CLASS(BundleFailedCallback, brisol::MulticastDelegate)
};

class BundleDownload : public brisol::Object
{
    BRISOL_CLASS(BundleDownload, brisol::Object)

public:
    void ctor(Ref<brisol::String> bundleName, int32_t bundleVersion, Ref<BundleLoadedCallback> loaded,
              Ref<BundleFailedCallback> failed);

    // The load, for the manager to run as its coroutine.
    Ref<brisol::IEnumerator> Start(bool cacheOnly);
    // The download through the bundle cache of a path that is an address.
    Ref<brisol::IEnumerator> LoadCached(Ref<brisol::String> address, bool cacheOnly);
    float GetProgress();
    void Abort();
    // The first result only reaches the callbacks; the answer is the
    // manager's (false when nothing was reported).
    bool Succeed(bool cacheOnly, Ref<OrvexEngine::AssetBundle> bundle);
    void Fail(Ref<brisol::String> error);

    static Ref<brisol::String> GetBundleFileName(Ref<brisol::String> bundleName);
    // The file in the streaming-assets folder; its file:// address while
    // the configuration has bundles downloaded.
    static Ref<brisol::String> GetFolderPath(Ref<brisol::String> bundleName);
    // The content server's bundle folder; empty while remote content is off.
    static Ref<brisol::String> GetBaseUrl();
    static bool IsKnownBundle(Ref<brisol::String> bundleName);
    static bool IsCacheMarked(Ref<brisol::String> bundleName);
    static GameLogger& Logger();

    bool IsFinished() const { return finished; }
    bool HasSucceeded() const { return succeeded; }
    bool HasFailed() const { return failed; }

    Ref<brisol::String> name;
    int32_t version = 0;
    Ref<OrvexEngine::WWW> request;
    bool finished = false;
    bool succeeded = false;
    bool failed = false;
    Ref<BundleLoadedCallback> onLoaded;
    Ref<BundleFailedCallback> onFailed;
};
} // namespace Game
