#pragma once

// BundleManager: where the game obtains assets that may live in the
// application's resources or in content bundles, by name. It settles which
// version of a bundle to load, starts the load, keeps the loaded bundles,
// registers every asset a bundle lists, answers asset requests (resources
// first, then the registered bundles), reports loads and failures through
// two class-wide events and remembers per bundle which version was last
// loaded completely (the cached version table).

#include "game/data/GameLogger.h"
#include "game/gameplay/CachedVersionTable.h"
#include "game/services/BundleDownload.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/AssetBundleRequest.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <map>
#include <string>
#include <vector>

namespace Game
{
using brisol::Ref;

// (bundle name, version, cache-only flag).
class BundleLoadedHandler : public brisol::DelegateType<void, Ref<brisol::String>, int32_t, bool>
{
    BRISOL_CLASS(BundleLoadedHandler, brisol::MulticastDelegate)
};

// (bundle name, version, error text).
class BundleFailedHandler : public brisol::DelegateType<void, Ref<brisol::String>, int32_t, Ref<brisol::String>>
{
    BRISOL_CLASS(BundleFailedHandler, brisol::MulticastDelegate)
};

class BundleManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BundleManager, OrvexEngine::MonoBehaviour)

public:
    // A bundle being loaded or loaded.
    struct BundleEntry
    {
        Ref<brisol::String> name;
        // What the caller of the load passed; kept for it, read by nobody here.
        bool callerFlag = false;
        int32_t version = 0;
        Ref<OrvexEngine::AssetBundle> bundle;
        Ref<BundleDownload> download;
    };

    void ctor();
    void Awake();

    static Ref<BundleManager> get_Instance();

    // The resource of the name and type; else the asset of the name's last
    // path part in the bundle that registered it; else null.
    static Ref<OrvexEngine::Object> LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type);
    // LoadAsset of a game object: null when the name holds none.
    static Ref<OrvexEngine::GameObject> LoadGameObject(Ref<brisol::String> name);
    // The started load of a registered bundle asset; null for every other
    // name (resources are never loaded this way).
    static Ref<OrvexEngine::AssetBundleRequest> LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type);
    // The trimmed content version text; empty (after an error) without one.
    static Ref<brisol::String> GetAppVersionText();
    // The version of a bundle nothing else names: 2 without its text.
    static int32_t GetBuiltInBundleVersion();
    // The bundle's version text for file names: its record's tag for the
    // content version, else the content version itself, "." made "_".
    static Ref<brisol::String> GetVersionTag(Ref<brisol::String> bundleName);
    static void add_BundleLoaded(Ref<BundleLoadedHandler> handler);
    static void remove_BundleLoaded(Ref<BundleLoadedHandler> handler);
    static void add_BundleFailed(Ref<BundleFailedHandler> handler);
    static void remove_BundleFailed(Ref<BundleFailedHandler> handler);

    // The started load; null when no version is settled (version -1 asks
    // for the table's, the catalogue's or the built-in one).
    Ref<BundleDownload> LoadBundle(Ref<brisol::String> bundleName, bool cacheOnly, int32_t version, bool callerFlag,
                                   bool watch);
    Ref<BundleDownload> LoadBundle(Ref<brisol::String> bundleName, bool cacheOnly, int32_t version, bool callerFlag)
    {
        return LoadBundle(bundleName, cacheOnly, version, callerFlag, false);
    }
    // The same load as a coroutine the caller runs; it falls back to the
    // built-in version rather than fail.
    Ref<brisol::IEnumerator> LoadBundleRoutine(Ref<brisol::String> bundleName, bool cacheOnly, int32_t version,
                                               bool callerFlag);
    void UnloadBundle(Ref<brisol::String> bundleName);
    void UnloadBundleAndAbort(Ref<brisol::String> bundleName);
    bool IsBundleLoaded(Ref<brisol::String> bundleName);
    bool IsBundleCached(Ref<brisol::String> bundleName);
    bool HasCachedVersion(Ref<brisol::String> bundleName, int32_t version);
    void VerifyCachedVersions();
    // The download's callbacks.
    bool OnBundleDownloaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly,
                            Ref<OrvexEngine::AssetBundle> bundle);
    void OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error);

    // The asset names a bundle's list holds; false when it has no list.
    static bool ReadAssetList(const Ref<OrvexEngine::AssetBundle>& bundle, const Ref<brisol::String>& bundleName,
                              std::vector<std::string>& names);
    // One name a line: blank lines are skipped, every other line is kept as
    // it is (a carriage return before the line feed included).
    static std::vector<std::string> ParseAssetList(const std::string& text);
    static GameLogger& Logger();

    Ref<CachedVersionTable> get_versionTable() { return versionTable; }
    const BundleEntry* FindEntry(const std::string& bundleName) const;
    size_t GetRegisteredAssetCount() const { return assetMap.size(); }

    Ref<CachedVersionTable> versionTable;
    std::map<std::string, BundleEntry> entries;
    std::map<std::string, Ref<OrvexEngine::AssetBundle>> assetMap;

private:
    // Step 1 of a load: the table's, the catalogue's, else the built-in
    // version (the last only with `resolved` set false when remote content
    // would have had to name one).
    int32_t SettleVersion(const Ref<brisol::String>& bundleName, int32_t version, bool& resolved);
    // Whether this component's coroutines run: it is alive and its object active.
    bool CanRunLoads();
    // Aborts (and so reports) an unfinished download this component can no
    // longer run; true when it did.
    bool StopIfStranded(const Ref<BundleDownload>& download);
    Ref<BundleDownload> StartDownload(const Ref<brisol::String>& bundleName, bool cacheOnly, int32_t version,
                                      bool callerFlag);
    Ref<brisol::IEnumerator> WatchProgress(Ref<BundleDownload> download);
    void RaiseFailed(const Ref<brisol::String>& bundleName, int32_t version, const Ref<brisol::String>& error);
};

} // namespace Game
