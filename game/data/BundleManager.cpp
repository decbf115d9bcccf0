#include "game/data/BundleManager.h"

#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<BundleManager>> s_Instance;
brisol::StaticEvent<BundleLoadedHandler> s_BundleLoaded;

GameLogger& Logger()
{
    static GameLogger logger("BundleManager");
    return logger;
}
} // namespace

Ref<OrvexEngine::Object> BundleManager::LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    if (name.IsNull() || type.IsNull())
        return nullptr;
    return OrvexEngine::Resources::Load(name, type);
}

Ref<OrvexEngine::GameObject> BundleManager::LoadGameObject(Ref<brisol::String> name)
{
    const Ref<OrvexEngine::Object> asset = LoadAsset(name, brisol::TypeOf<OrvexEngine::GameObject>());
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        return nullptr;
    return Ref<OrvexEngine::GameObject>::FromObject(asset.Get());
}

Ref<OrvexEngine::AssetBundleRequest> BundleManager::LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    (void)name;
    (void)type;
    return nullptr;
}

BRISOL_REGISTER(BundleLoadedHandler, "Bilm", "Game")
void BundleLoadedHandler::Bind(brisol::ClassBuilder<BundleLoadedHandler>&) {}

void BundleManager::Awake()
{
    s_Instance = Ref<BundleManager>(this);
}

Ref<BundleManager> BundleManager::get_Instance()
{
    const Ref<BundleManager> manager = *s_Instance;
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(manager.Get())) ? manager : nullptr;
}

void BundleManager::add_BundleLoaded(Ref<BundleLoadedHandler> handler)
{
    s_BundleLoaded.Add(handler);
}

void BundleManager::remove_BundleLoaded(Ref<BundleLoadedHandler> handler)
{
    s_BundleLoaded.Remove(handler);
}

bool BundleManager::IsBundleLoaded(Ref<brisol::String>)
{
    return false;
}

bool BundleManager::IsBundleCached(Ref<brisol::String>)
{
    return false;
}

bool BundleManager::HasCachedVersion(Ref<brisol::String>, int32_t)
{
    return false;
}

Ref<brisol::IEnumerator> BundleManager::LoadBundleRoutine(Ref<brisol::String> name, bool, int32_t, bool)
{
    Logger().Error("Content bundles cannot be loaded: " + (name.IsNull() ? std::string() : name->ToUTF8()));
    co_return;
}

void BundleManager::UnloadBundle(Ref<brisol::String>) {}

BRISOL_REGISTER(BundleManager, "Bilm", "Game")
void BundleManager::Bind(brisol::ClassBuilder<BundleManager>& c)
{
    c.Method<&BundleManager::LoadAsset>("LoadAsset");
    c.Method<&BundleManager::LoadGameObject>("LoadGameObject");
    c.Method<&BundleManager::LoadAssetAsync>("LoadAssetAsync");
    c.Method<&BundleManager::Awake>("Awake");
    c.Method<&BundleManager::get_Instance>("get_Instance");
    c.Method<&BundleManager::IsBundleLoaded>("IsBundleLoaded");
    c.Method<&BundleManager::IsBundleCached>("IsBundleCached");
    c.Method<&BundleManager::HasCachedVersion>("HasCachedVersion");
    c.Method<&BundleManager::UnloadBundle>("UnloadBundle");
}

} // namespace Game
