// The environment's start prefab: what hangs under the run controller's
// start-area parent for the current environment, among it the screen
// overlay the runner fades.

#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/data/BundleManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/objects/ScreenOverlay.h"

#include <vector>

namespace Game
{
namespace
{
Ref<brisol::String> StartPrefabName(int32_t environment)
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (!IsPresent(manager) || manager->availableByIndex.IsNull())
        return nullptr;
    Ref<EnvironmentDefinition> definition;
    if (!manager->availableByIndex->TryGetValue(environment, definition) || definition.IsNull())
        return nullptr;
    return definition->startPrefabName;
}
} // namespace

void GameController::ClearStartParent()
{
    if (!IsPresent(startAreaParent))
        return;
    // Gathered first, then taken off the parent before they go at the end of
    // the frame, so that a search of the parent's children finds only what
    // is loaded after them.
    std::vector<Ref<OrvexEngine::Transform>> children;
    for (int32_t i = 0; i < startAreaParent->get_childCount(); ++i)
        children.push_back(startAreaParent->GetChild(i));
    for (const Ref<OrvexEngine::Transform>& child : children)
    {
        child->set_parent(nullptr);
        OrvexEngine::Object::Destroy(child->get_gameObject());
    }
}

void GameController::LoadEnvironmentStart()
{
    const Ref<brisol::String> name = StartPrefabName(environmentIndex);
    const Ref<OrvexEngine::GameObject> prefab = name.IsNull() ? nullptr : BundleManager::LoadGameObject(name);
    if (!IsPresent(prefab) || !IsPresent(startAreaParent))
        return;
    ClearStartParent();
    const Ref<OrvexEngine::GameObject> instance = OrvexEngine::Object::Instantiate(prefab);
    const Ref<OrvexEngine::Transform> placed = instance->get_transform();
    placed->set_parent(startAreaParent);
    placed->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
}

void GameController::ReloadEnvironmentStart(float value)
{
    LoadEnvironmentStart();
    if (!IsPresent(startAreaParent))
        return;
    const Ref<ScreenOverlay> overlay = startAreaParent->GetComponentInChildren<ScreenOverlay>();
    if (!IsPresent(overlay))
        return;
    overlay->RestoreMaterial();
    overlay->SetFadeValue(value);
    overlay->SetWhite();
}
} // namespace Game
