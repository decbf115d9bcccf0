#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animation/Binding/ControllerBindingSource.h"
#include "Runtime/Animator/AnimationClipEventInfo.h"
#include "Runtime/Animator/AnimationModuleInterfaceAnimator.h"
#include "Runtime/Animator/AnimationPlayable.h"
#include "Runtime/Animator/AnimatorMoveData.h"
#include "Runtime/Animator/AnimatorRendererTracking.h"
#include "Runtime/Animator/AnimatorSettings.h"
#include "Runtime/Animator/AvatarPlayback.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/StateMachineBehaviourScriptCalls.h"
#include "Runtime/Director/DirectorPlayer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Jobs/JobTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class AnimationClip;
class AnimationPlayable;
class AnimatorControllerPlayable;
class RuntimeAnimatorController;
class Transform;
struct AnimationBindingSet;
struct ClipSetBindings;
struct SkeletonBindingSet;

// The root motion of the last evaluation, in world space.
struct AnimatorRootMotion
{
    float4 deltaPosition;
    float4 deltaRotation{0.0f, 0.0f, 0.0f, 1.0f};
    float4 velocity;
    float4 angularVelocity;
};

// Animates its game object from a controller asset and an avatar asset: it
// binds the avatar's records, the clips' values and the transform hierarchy,
// plays a graph rooted in the controller's playable (or in one given to it)
// and evaluates it at two stages of the director every frame.
class Animator : public Behaviour, public DirectorPlayer, public AnimatorForModules
{
    ORVEX_DECLARE_CLASS(Animator, Behaviour, ClassID::Animator, false)
    ORVEX_DECLARE_SERIALIZE(Animator)
public:
    // Bits of the state flags: each guards its step against re-entry.
    enum StateFlag : uint32_t
    {
        kInRootMotion = 1u << 1,
        kInAnimatorIK = 1u << 2,
        kFiringEvents = 1u << 3,
    };

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void GetStageCallbacks(DirectorStageCallbackList& list) override;
    void OnGraphTopologyChanged(FrameData& frameData, Playable* root, int32_t port) override;
    DirectorTimeMode GetTimeMode() const override { return AnimatorTimeMode(m_Settings.m_UpdateMode); }
    void ReleasePlayables() override;
    void ApplyStage() override;

    // Builds everything anew from the avatar, the controller and the
    // hierarchy; nothing while the game object is inactive.
    void Rebind();
    // Lets go of every record, waiting first for the last evaluation.
    void ClearBindings();
    void ReleaseBindings();
    // The update's gate: rebinds lazily; true with avatar records and a
    // binding set.
    bool EnsureBound();
    // Plays `playable` instead; leaving the controller's playable destroys it
    // and forgets the controller.
    void SetRootPlayable(AnimationPlayable* playable);
    void RefreshCulling();
    void SetVisible(bool visible);
    void OnTransformChanged(uint32_t flags);
    bool IsHumanoid() const;

    // The controller asset when the reference resolves to one.
    RuntimeAnimatorController* GetRuntimeController() const;
    void SetControllerReference(PPtr<Object> controller) { m_Settings.m_Controller = controller; }
    void SetAvatarReference(PPtr<Avatar> avatar) { m_Settings.m_Avatar = avatar; }
    AnimatorSettings& Settings() { return m_Settings; }
    const AnimatorSettings& Settings() const { return m_Settings; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetFireEvents(bool fire) { m_FireEvents = fire; }
    // Always without culling.
    bool IsVisible() const { return m_Visible || m_Settings.m_CullingMode == kAnimatorAlwaysAnimate; }
    bool IsBound() const { return m_Bound; }

    AnimatorControllerPlayable* GetControllerPlayable() const { return m_ControllerPlayable; }
    AnimationPlayable* GetRootPlayable() const { return m_RootPlayable; }
    const std::vector<AnimatorControllerPlayable*>& GetControllerPlayables() const
    {
        return m_ControllerPlayables;
    }
    const std::vector<int32_t>* GetControllerBehaviours() const;

    bool HasTransformHierarchy() const override { return m_Settings.m_HasTransformHierarchy; }
    const Avatar* GetAvatarObject() const override { return m_Settings.m_Avatar; }

    // The records the evaluation reads and writes; null until bound.
    const EvaluationConstant& GetEvaluationConstant() const { return m_EvaluationConstant; }
    const halvane::animation::AvatarConstant* GetAvatarConstant() const override { return m_AvatarConstant; }
    halvane::animation::AvatarInput* GetAvatarInput() const { return m_AvatarInput; }
    halvane::animation::AvatarOutput* GetAvatarOutput() const override { return m_AvatarOutput; }
    halvane::animation::AvatarMemory* GetAvatarMemory() const override { return m_AvatarMemory; }
    halvane::animation::AvatarWorkspace* GetAvatarWorkspace() const { return m_AvatarWorkspace; }
    const AnimationBindingSet* GetBindingSet() const { return m_BindingSet; }
    const AnimatorRootMotion& GetRootMotion() const { return m_RootMotion; }
    // The last job reading or writing the records: the evaluation, or the
    // skinning job that took its place. A skin waits on it where it lies,
    // never on a copy taken earlier.
    JobFence& GetEvaluationFence() override { return m_EvaluationFence; }
    // Completes that fence: done before the records are evaluated again,
    // rebound or given back.
    void WaitForJob();

    // Both stage callbacks and an immediate update of one animator run
    // through this: a first pass, a second pass, or both.
    static void UpdateAnimators(std::vector<DirectorEntry>& entries, bool firstPass, bool secondPass, bool force);

private:
    friend class AnimatorUpdate;

    static void UpdateFirstPass(std::vector<DirectorEntry>* entries);
    static void UpdateSecondPass(std::vector<DirectorEntry>* entries);
    static void OnVisibilityChanged(void* owner, bool visible);

    void CreateAvatarRecords(const halvane::animation::AvatarConstant* avatar);
    void DestroyAvatarRecords();
    void BuildBindings();
    void BuildControllerPlayable();
    void FillEvaluationConstant();
    void WriteDefaultValues();
    void ReleasePlayableMemory();
    void DestroyControllerPlayable();
    Transform& GetAvatarRoot() const;
    void FindAvatarRootFor(const halvane::animation::AvatarConstant& avatar);
    void LinkAsset(int32_t assetInstanceID);
    void UnlinkAssets();

    AnimatorSettings m_Settings;
    EvaluationConstant m_EvaluationConstant;
    // Some tracked renderer was seen last.
    bool m_Visible = false;
    uint32_t m_StateFlags = 0;
    halvane::memory::HalvaneAllocator m_Allocator{kMemAnimation};

    const halvane::animation::AvatarConstant* m_AvatarConstant = nullptr;
    halvane::animation::AvatarConstant* m_OwnedAvatarConstant = nullptr;
    halvane::animation::AvatarInput* m_AvatarInput = nullptr;
    halvane::animation::AvatarOutput* m_AvatarOutput = nullptr;
    halvane::animation::AvatarMemory* m_AvatarMemory = nullptr;
    halvane::animation::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    SkeletonBindingSet* m_SkeletonBinding = nullptr;
    bool m_Bound = false;

    // The clip set the bindings follow: the controller's, or one built here
    // from the root playable's clips.
    const ClipSetBindings* m_ClipSet = nullptr;
    ClipSetBindings* m_OwnClipSet = nullptr;
    std::unique_ptr<ControllerBindingSource> m_ControllerView;
    AnimationBindingSet* m_BindingSet = nullptr;
    halvane::memory::HalvaneAllocator m_BindingAllocator{kMemAnimation};

    JobFence m_EvaluationFence;
    // Nothing starts a recording, so it stays empty; it lives and dies with
    // the animator.
    AvatarPlayback m_Playback;
    // The transform the skeleton and the bindings hang from, found while
    // binding; 0 for the animator's own.
    int32_t m_AvatarRootID = 0;
    AnimatorRootMotion m_RootMotion;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;

    AnimatorRendererTracking m_Renderers{&Animator::OnVisibilityChanged, this};
    // The assets this animator is a user of, by instance id.
    std::vector<int32_t> m_LinkedAssets;

    std::vector<AnimationClipEventInfo> m_ClipEventInfos;
    std::vector<AnimatorControllerPlayable*> m_ControllerPlayables;
    std::vector<AnimationClip*> m_Clips;
    AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    AnimationPlayable* m_RootPlayable = nullptr;
    StateMachineBehaviourScriptCalls m_BehaviourCalls{*this};
};
