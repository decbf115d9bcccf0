#pragma once

// BundleManager: where the game obtains assets that may live in the
// application's resources or in content bundles, by name. Until content
// bundles are loaded at run time every asset comes from the resources, and
// no asynchronous load is offered, so callers take their synchronous path.

#include "scriptapi/AssetBundleRequest.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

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
};

} // namespace Game
