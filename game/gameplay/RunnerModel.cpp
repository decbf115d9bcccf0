/*
 * Swaps the selected character's prefab in under the runner and takes from its rig the collider
 * size, the renderer and the materials. LoadCharacterModel does the whole change, and its steps
 * depend on one another: rig, collider, animation groups, renderer, then material. The other
 * methods work on the references it leaves behind, so most of them check for a missing model or
 * renderer first. After a failed load those references stay null.
 */
#include "game/gameplay/RunnerState.h"

#include "game/data/BundleManager.h"
#include "game/gameplay/Environment.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"

// The runner's character model: the selected character's prefab dressed on
// the runner, its material by quality level, and its visibility.
namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// The collider's centre stands this far above the character's height.
constexpr float kBodyCentreLift = 0.16f;

// The index of the selected character in the registry's list, as the
// registry answers its selected character: entry 0 for an index outside it.
int32_t SelectedCharacterIndex(StateRegistry& registry)
{
    const int32_t selected = registry.GetPlayerRecord()->SelectedCharacter;
    // With 5 characters, a stored -1 or 5 gives 0. That entry exists because LoadCharacterModel
    // turns away an empty list before it asks.
    return selected >= 0 && selected < registry.Characters->get_Count() ? selected : 0;
}

// The first animation under the model that knows the clip.
Ref<OrvexEngine::Animation> AnimationWithClip(OrvexEngine::GameObject& model, const std::string& clip)
{
    const Ref<brisol::Array> animations = model.GetComponentsInChildren<OrvexEngine::Animation>(true);
    if (animations.IsNull())
        return nullptr;
    const Ref<brisol::String> name = brisol::NewStringFromUTF8(clip.c_str());
    for (size_t i = 0; i < animations->GetLength(); ++i)
    {
        auto* animation = static_cast<OrvexEngine::Animation*>(animations->GetObject(i).Get());
        if (animation != nullptr && !animation->GetClip(name).IsNull())
            return Ref<OrvexEngine::Animation>(animation);
    }
    return nullptr;
}
} // namespace

void PlayerCharacter::LoadCharacterModel()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    // This check comes before the old model is destroyed, so without a usable registry the runner
    // keeps the model it has.
    if (!IsPresent(registry) || registry->Characters.IsNull() || registry->Characters->get_Count() == 0)
    {
        RunnerLog().Warning("PlayerCharacter: no state registry with characters, the model is kept");
        return;
    }
    const int32_t index = SelectedCharacterIndex(*registry);

    if (IsPresent(characterModel))
        OrvexEngine::Object::Destroy(characterModel);
    // The references go together with the model, so a prefab that fails to load below leaves no
    // rig, renderer or animation pointing at the destroyed one.
    characterModel = nullptr;
    modelRig = nullptr;
    modelRenderer = nullptr;
    ModelAnimation = nullptr;

    const std::string path = CharacterModelPath(index);
    const Ref<OrvexEngine::GameObject> prefab = BundleManager::LoadGameObject(brisol::NewStringFromUTF8(path.c_str()));
    if (prefab.IsNull())
    {
        RunnerLog().Warning("PlayerCharacter: no character model at " + path);
        return;
    }
    characterModel = OrvexEngine::Object::Instantiate(prefab);
    const Ref<OrvexEngine::Transform> placed = characterModel->get_transform();
    placed->set_parent(get_transform());
    placed->set_localPosition(Vector3::zero);
    placed->set_localRotation(OrvexEngine::Quaternion::identity);
    modelRig = characterModel->GetComponent<CharacterRig>();

    if (modelRig && IsPresent(bodyCollider))
    {
        bodyCollider->set_radius(modelRig->radius);
        // A rig height of 0.84 puts the collider's centre at 1.0.
        bodyCollider->set_center(Vector3(0.0f, modelRig->height + kBodyCentreLift, 0.0f));
    }
    BuildAnimationGroups();
    // The model may hold several animations; the one that knows the first clip of group 0 becomes
    // the runner's.
    if (const std::vector<std::string>* run = GroupClips(0); run != nullptr && !run->empty())
        ModelAnimation = AnimationWithClip(*characterModel, run->front());
    if (modelRig)
        modelRenderer = modelRig->modelRenderer;
    // Must follow the renderer's assignment, since without a renderer this returns and the
    // prefab's own material stays.
    ApplyCharacterMaterial();
    // The rider starts hidden. With no delay RiderActivation does not yield, so there is no wait
    // before it is switched off.
    SetRiderActiveDelayed(false, 0.0f);
}

void PlayerCharacter::ApplyCharacterMaterial()
{
    if (!IsPresent(StateRegistry::Instance()) || !IsPresent(modelRenderer) || !modelRig)
        return;
    // The low-quality material needs both quality level 0 and a rig that has one; otherwise the
    // normal material is used, and a rig with neither leaves the renderer as it is.
    if (modelRig->lowQualityMaterial && OrvexEngine::QualitySettings::GetQualityLevel() == 0)
        modelRenderer->set_sharedMaterial(modelRig->lowQualityMaterial);
    else if (modelRig->normalMaterial)
        modelRenderer->set_sharedMaterial(modelRig->normalMaterial);
}

void PlayerCharacter::RestoreCharacterMaterial()
{
    if (IsPresent(modelRenderer))
        ApplyCharacterMaterial();
}

void PlayerCharacter::ReattachModel()
{
    if (IsPresent(characterModel))
    {
        const Ref<OrvexEngine::Transform> placed = characterModel->get_transform();
        placed->set_parent(get_transform());
        placed->set_localPosition(Vector3::zero);
        placed->set_localRotation(OrvexEngine::Quaternion::identity);
    }
    if (IsPresent(bodyCollider))
        bodyCollider->set_center(bodyCentre);
    // When the renderer sits on the model's root object, parenting it here would make the root its
    // own parent, so that case is left out.
    if (IsPresent(characterModel) && IsPresent(modelRenderer) &&
        modelRenderer->get_gameObject().Get() != characterModel.Get())
    {
        const Ref<OrvexEngine::Transform> drawn = modelRenderer->get_transform();
        drawn->set_parent(characterModel->get_transform());
        drawn->set_localPosition(Vector3::zero);
        drawn->set_localRotation(OrvexEngine::Quaternion::identity);
    }
    LateralInput = 0.0f;
}

void PlayerCharacter::SetModelVisible(bool visible)
{
    if (IsPresent(modelRenderer))
        modelRenderer->set_enabled(visible);
}

Ref<OrvexEngine::GameObject> PlayerCharacter::GetRiderObject()
{
    // A missing rig raises an error, but a rig without a rider returns null, which the caller has
    // to expect.
    if (!modelRig)
        brisol::RaiseNullReference("The character model has no rig");
    return modelRig->rider;
}
} // namespace Game
