#include "game/data/BundleManager.h"

#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"

namespace Game
{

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

BRISOL_REGISTER(BundleManager, "Bilm", "Game")
void BundleManager::Bind(brisol::ClassBuilder<BundleManager>& c)
{
    c.Method<&BundleManager::LoadAsset>("LoadAsset");
    c.Method<&BundleManager::LoadGameObject>("LoadGameObject");
    c.Method<&BundleManager::LoadAssetAsync>("LoadAssetAsync");
}

} // namespace Game
