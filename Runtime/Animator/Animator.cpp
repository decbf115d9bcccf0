/*
 * Ties the animator's life to its bindings: engine messages, asset events, activation and director
 * calls each end in building, dropping or refreshing what the binding code made. Binding lists the
 * animator as a user of its assets, and that list is undone when the bindings are cleared. A
 * changed asset leads to clearing alone; the update's gate later finds the animator unbound and
 * binds it anew. The evaluation job may still hold the records, so its fence is completed before
 * they are given back.
 */
#include "Runtime/Animator/Animator.h"

#include "Runtime/Animation/Clips/Motion.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorPlacement.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

Animator::Animator(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Playback(label) {}

Animator::~Animator()
{
    // Clean-up normally ran before: this only catches an animator never
    // cleaned up, on whatever thread deletes it.
    WaitForJob();
    DestroyControllerPlayable();
    ReleaseBindings();
    DestroyAvatarRecords();
}

namespace
{
void ClearAnimatorBindings(Object* receiver, int, MessageData&)
{
    static_cast<Animator*>(receiver)->ClearBindings();
}

void AnimatorTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data.GetInt()));
}

// On the list that also drops the script property tables the bindings were
// looked up in: every animator binds again when next updated.
void ReleaseAllAnimatorBindings()
{
    dynamic_array<Object*> animators(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::Animator, animators, false);
    // The avatar records and their bound flag stay. The missing binding set alone is what makes
    // EnsureBound rebind.
    for (Object* animator : animators)
        static_cast<Animator*>(animator)->ReleaseBindings();
}

// A controller asset tells its users of changes, but nothing tells them it
// is going: its constant and clip set, read in place, go with it.
void AnimatorControllerEvent(void* animator, Object*, int32_t eventID)
{
    if (eventID == kWillDestroyEvent)
        static_cast<Animator*>(animator)->ClearBindings();
}

void AnimatorComponentAdded(Object* receiver, int, MessageData& data)
{
    Object* added = data.GetObject();
    // Renderers decide visibility, so a new one has to join the tracked set; other components
    // change nothing here.
    if (added != nullptr && added->IsDerivedFrom(ClassID::Renderer))
        static_cast<Animator*>(receiver)->RefreshCulling();
}
} // namespace

void Animator::InitializeClass()
{
    RegisterMessageHandler(ClassID::Animator, kOnTransformChanged, &AnimatorTransformChanged,
                           kOnTransformChanged.parameterType);
    // One handler serves all four asset changes: whatever part changed, everything is dropped and
    // built again later.
    for (const MessageIdentifier* message :
         {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar})
        RegisterMessageHandler(ClassID::Animator, *message, &ClearAnimatorBindings, message->parameterType);
    RegisterMessageHandler(ClassID::Animator, kOnDidAddComponent, &AnimatorComponentAdded,
                           kOnDidAddComponent.parameterType);
    GetGlobalCallbacks().animationAndAudioManagers.Register(&ReleaseAllAnimatorBindings);
}

void Animator::CleanupClass()
{
    GetGlobalCallbacks().animationAndAudioManagers.Unregister(&ReleaseAllAnimatorBindings);
}

void Animator::Reset()
{
    Super::Reset();
    m_Settings.ResetToDefaults();
}

template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(AnimatorSettings::kVersion);
    m_Settings.TransferFields(transfer);
}

ORVEX_IMPLEMENT_SERIALIZE(Animator)

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Forgotten first, so that the rebind can take the root from the controller alone. A playable
    // set as root earlier does not survive a load.
    m_RootPlayable = nullptr;
    Rebind();
    RefreshCulling();
    Super::AwakeFromLoad(mode);
}

void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearBindings();
    m_Renderers.Stop();
}

void Animator::Cleanup()
{
    // Done here, on the destroying thread, even when the batch-delete
    // worker runs the destructor later: the director binding, the job fence
    // and the assets' user lists belong to the main thread.
    UnlinkAssets();
    // Unlinks once more at its end and finds the list already empty. It also has to come before
    // the controller's playable is destroyed, since it still releases that playable's resources.
    ClearBindings();
    DestroyControllerPlayable();
    m_Renderers.Stop();
    DirectorPlayer::CleanupBeforeDelete();
    Super::Cleanup();
}

void Animator::AddToManager()
{
    // Deactivation stopped watching the renderers.
    RefreshCulling();
    // BuildControllerPlayable does not play while the animator is outside the manager, so a
    // playable built then is started here.
    if (m_ControllerPlayable != nullptr)
        Play(m_ControllerPlayable);
    if (m_RootPlayable != nullptr)
        AllocateMemoryRecursive(m_RootPlayable, m_EvaluationConstant);
}

void Animator::RemoveFromManager()
{
    if (!IsAddedToManager())
        Stop();
}

void Animator::GetStageCallbacks(DirectorStageCallbackList& list)
{
    list.emplace_back(&Animator::UpdateFirstPass, AnimatorFirstPassStage(m_Settings.m_UpdateMode));
    list.emplace_back(&Animator::UpdateSecondPass, AnimatorSecondPassStage(m_Settings.m_UpdateMode));
}

void Animator::ReleasePlayables()
{
    // Clearing still needs the root, to release its behaviours and invalidate its memory; dropping
    // the pointer first would skip both.
    ClearBindings();
    m_RootPlayable = nullptr;
}

void Animator::ApplyStage()
{
    // The binding is used without a test, so a caller must have one when it applies a changed
    // update mode.
    GetBinding()->SetStage(AnimatorFirstPassStage(m_Settings.m_UpdateMode));
}

const std::vector<int32_t>* Animator::GetControllerBehaviours() const
{
    if (m_Settings.m_Controller.IsNull() || m_ControllerPlayable == nullptr)
        return nullptr;
    // Points into the playable's own list: the result must not be kept beyond the playable.
    return &m_ControllerPlayable->GetBehaviours();
}

RuntimeAnimatorController* Animator::GetRuntimeController() const
{
    // Null for an unset reference, for one that does not resolve and for an object of another
    // type.
    return dynamic_cast<RuntimeAnimatorController*>(m_Settings.m_Controller.Dereference());
}

bool Animator::IsHumanoid() const
{
    const Avatar* avatar = m_Settings.m_Avatar;
    return avatar != nullptr && avatar->IsHuman();
}

void Animator::WaitForJob()
{
    CompleteJobFence(m_EvaluationFence);
    m_EvaluationFence.Clear();
}

void Animator::RefreshCulling()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // An empty result means there is nothing new to say, and the last known visibility stays.
    // Under kAnimatorAlwaysAnimate the second argument is false, and IsVisible answers true
    // whatever m_Visible holds.
    const std::optional<bool> visible =
        m_Renderers.Refresh(*gameObject, m_Settings.m_CullingMode != kAnimatorAlwaysAnimate);
    if (visible.has_value())
        m_Visible = *visible;
}

void Animator::OnVisibilityChanged(void* owner, bool visible)
{
    static_cast<Animator*>(owner)->SetVisible(visible);
}

void Animator::OnTransformChanged(uint32_t flags)
{
    // No change is lost while unbound: CreateAvatarRecords reads the placement afresh.
    if (!m_Bound || m_AvatarMemory == nullptr)
        return;
    UpdateAnimatorPlacement(m_AvatarMemory->m_AvatarX, GetGameObject().GetTransform(), flags);
}

void Animator::LinkAsset(int32_t assetInstanceID)
{
    if (assetInstanceID == 0)
        return;
    Object* asset = FindLiveObject(assetInstanceID);
    if (asset == nullptr)
        return;
    const int32_t self = GetInstanceID();
    if (asset->IsDerivedFrom(ClassID::Motion))
        static_cast<Motion*>(asset)->AddUserLink(self);
    else if (asset->IsDerivedFrom(ClassID::Avatar))
        static_cast<Avatar*>(asset)->AddUser(self);
    else if (auto* controller = dynamic_cast<RuntimeAnimatorController*>(asset))
    {
        controller->AddUser(self);
        // Once only: the destroying event may not find a second node of ours
        // after the one it runs.
        if (!Object::HasEvent(asset, &AnimatorControllerEvent, this))
            Object::AddEvent(asset, &AnimatorControllerEvent, this);
    }
    else
        return;
    // Reached only after a registration, so UnlinkAssets undoes what was done here. An id can
    // stand in the list twice, as BuildBindings links both the ids its playables append and those
    // of the clips.
    m_LinkedAssets.push_back(assetInstanceID);
}

void Animator::UnlinkAssets()
{
    const int32_t self = GetInstanceID();
    for (int32_t id : m_LinkedAssets)
    {
        // Looked up again by id, because an asset may have been destroyed since it was linked;
        // such an id is passed over. The type tests below must stay in step with those in
        // LinkAsset, or a registration would be left behind.
        Object* asset = FindLiveObject(id);
        if (asset == nullptr)
            continue;
        if (asset->IsDerivedFrom(ClassID::Motion))
            static_cast<Motion*>(asset)->RemoveUserLink(self);
        else if (asset->IsDerivedFrom(ClassID::Avatar))
            static_cast<Avatar*>(asset)->RemoveUser(self);
        else if (auto* controller = dynamic_cast<RuntimeAnimatorController*>(asset))
        {
            controller->RemoveUser(self);
            Object::RemoveEvent(asset, &AnimatorControllerEvent, this);
        }
    }
    m_LinkedAssets.clear();
}
