#pragma once

// BundleManager: where the game obtains assets that may live in the
// application's resources or in content bundles, by name. Until content
// bundles are loaded at run time every asset comes from the resources, and
// no asynchronous load is offered, so callers take their synchronous path.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/AssetBundleRequest.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

// (bundle name, version, cache-only load).
class BundleLoadedHandler : public brisol::DelegateType<void, Ref<brisol::String>, int32_t, bool>
{
    BRISOL_CLASS(BundleLoadedHandler, brisol::MulticastDelegate)
};

class BundleManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BundleManager, OrvexEngine::MonoBehaviour)

public:
    // The resource of the name and type; null when there is none.
    static Ref<OrvexEngine::Object> LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type);
    // LoadAsset of a game object: null when the name holds none.
    static Ref<OrvexEngine::GameObject> LoadGameObject(Ref<brisol::String> name);
    // The started load of a bundled asset; null for every name while no
    // bundle is loaded (resources are never loaded this way).
    static Ref<OrvexEngine::AssetBundleRequest> LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type);

    void Awake();
    // The awake manager; null when there is none.
    static Ref<BundleManager> get_Instance();
    static void add_BundleLoaded(Ref<BundleLoadedHandler> handler);
    static void remove_BundleLoaded(Ref<BundleLoadedHandler> handler);

    // No content bundle can be loaded yet: none is loaded or cached, and a
    // load ends at once with an error.
    bool IsBundleLoaded(Ref<brisol::String> name);
    bool IsBundleCached(Ref<brisol::String> name);
    bool HasCachedVersion(Ref<brisol::String> name, int32_t version);
    Ref<brisol::IEnumerator> LoadBundleRoutine(Ref<brisol::String> name, bool cacheOnly, int32_t version,
                                               bool callerFlag);
    void UnloadBundle(Ref<brisol::String> name);
};

} // namespace Game
