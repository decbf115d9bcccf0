// How an animator binds itself to its avatar, its controller and its
// transform hierarchy, and lets go of all of it again.

#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Binding/ClipSetBindings.h"
#include "Runtime/Animation/Binding/ControllerBindingSource.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorPlacement.h"
#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

using namespace halvane::animation;

Transform& Animator::GetAvatarRoot() const
{
    Transform& own = GetGameObject().GetTransform();
    if (m_AvatarRootID == 0)
        return own;
    // Found while binding; a root destroyed since falls back to the
    // animator's own transform until the next rebind looks again.
    auto* found = dynamic_cast<Transform*>(FindLiveObject(m_AvatarRootID));
    return found != nullptr ? *found : own;
}

// Keeps an instance id instead of a pointer, so that GetAvatarRoot can notice a transform
// destroyed later. The id stays 0 when the avatar has no skeleton, when nothing matches and when
// the match is the animator's own transform.
void Animator::FindAvatarRootFor(const AvatarConstant& avatar)
{
    m_AvatarRootID = 0;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return;
    const std::span<const uint32_t> ids(avatar.m_SkeletonNameIDArray.data(), avatar.m_SkeletonNameIDArray.size());
    const AvatarRootMatch match =
        m_Settings.m_HasTransformHierarchy ? AvatarRootMatch::kSkeletonPaths : AvatarRootMatch::kChildNames;
    Transform& own = GetGameObject().GetTransform();
    Transform* root = FindAvatarRoot(*skeleton, ids, own, match);
    if (root != nullptr && root != &own)
        m_AvatarRootID = root->GetInstanceID();
}

// Each step feeds the next: the bindings need the avatar records, and the playable's memory needs
// the evaluation constant the bindings fill. While inactive it returns before clearing, so
// whatever is bound stays as it is.
void Animator::Rebind()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ClearBindings();
    const Avatar* avatar = m_Settings.m_Avatar;
    // Linked after ClearBindings, which would have removed the link again with all the others.
    if (avatar != nullptr)
        LinkAsset(avatar->GetInstanceID());
    CreateAvatarRecords(avatar != nullptr ? avatar->GetAsset() : nullptr);
    if (!m_Bound)
        return;
    BuildBindings();
    BuildControllerPlayable();
}

void Animator::CreateAvatarRecords(const AvatarConstant* avatar)
{
    // Without an avatar a constant built from nothing takes its place, so clips can still be
    // bound. That one belongs to the animator and is destroyed with the records; an avatar's own
    // constant is borrowed from the asset, which is why a change to the avatar has to clear the
    // bindings.
    if (avatar == nullptr)
    {
        m_OwnedAvatarConstant =
            CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform{}, m_Allocator);
        avatar = m_OwnedAvatarConstant;
    }
    if (avatar == nullptr)
        return;
    m_AvatarConstant = avatar;
    m_AvatarInput = CreateAvatarInput(m_Allocator);
    m_AvatarMemory = CreateAvatarMemory(m_Allocator);
    m_AvatarWorkspace = CreateAvatarWorkspace(*avatar, m_Allocator);
    m_AvatarOutput = CreateAvatarOutput(*avatar, m_Settings.m_HasTransformHierarchy, false, m_Allocator);
    // The search must come before the skeleton binding: GetAvatarRoot reads the id it stores.
    FindAvatarRootFor(*avatar);
    Transform& root = GetAvatarRoot();
    m_SkeletonBinding = m_Settings.m_HasTransformHierarchy ? BindSkeletonTransforms(root, avatar, m_Allocator)
                                                           : BindExposedRenderers(root, avatar, m_Allocator);
    // All or nothing: if one record is missing the others are given back too, and m_Bound stays
    // false. Code that finds m_Bound set may therefore use these records without testing each.
    if (m_AvatarInput == nullptr || m_AvatarMemory == nullptr || m_AvatarWorkspace == nullptr ||
        m_AvatarOutput == nullptr || m_SkeletonBinding == nullptr)
    {
        DestroyAvatarRecords();
        return;
    }
    m_AvatarMemory->m_AvatarX = ReadAnimatorPlacement(GetGameObject().GetTransform());
    m_Bound = true;
}

// Runs on several paths, some of them one after another, so every pointer is nulled to let a
// repeated call find nothing left. The owned constant goes after the records that were created
// from it.
void Animator::DestroyAvatarRecords()
{
    WaitForJob();
    DestroySkeletonBindingSet(m_SkeletonBinding, m_Allocator);
    DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    DestroyAvatarInput(m_AvatarInput, m_Allocator);
    DestroyAvatarConstant(m_OwnedAvatarConstant, m_Allocator);
    m_SkeletonBinding = nullptr;
    m_AvatarOutput = nullptr;
    m_AvatarWorkspace = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarInput = nullptr;
    m_OwnedAvatarConstant = nullptr;
    m_AvatarConstant = nullptr;
    m_AvatarRootID = 0;
    m_Bound = false;
}

// Needs the avatar records in place and the former bindings already released. It returns with no
// binding set when there are no clips to bind or the set cannot be made.
void Animator::BuildBindings()
{
    RuntimeAnimatorController* controller = GetRuntimeController();
    m_Clips.clear();
    if (controller != nullptr)
    {
        m_Clips = controller->GetAnimationClips();
        // Borrowed from the controller, so m_OwnClipSet stays null and ReleaseBindings merely
        // forgets the pointer. The set built below for a root playable is the animator's to
        // destroy.
        m_ClipSet = controller->GetClipSetBindings();
        LinkAsset(controller->GetInstanceID());
    }
    else if (m_RootPlayable != nullptr)
    {
        m_RootPlayable->CollectAnimationClips(m_Clips);
        m_OwnClipSet = CreateClipSetBindings(m_Clips, 1, nullptr, m_BindingAllocator);
        m_ClipSet = m_OwnClipSet;
        std::vector<int32_t> assets;
        // A root playable has no controller to pass on changes to its assets, so the animator
        // becomes a user of each asset itself, the clips included.
        m_RootPlayable->LinkAssetUsers(assets);
        for (const AnimationClip* clip : m_Clips)
            if (clip != nullptr)
                assets.push_back(clip->GetInstanceID());
        for (int32_t asset : assets)
            LinkAsset(asset);
    }
    // The animator stays bound to its avatar here but has no binding set. EnsureBound answers
    // false in that state and tries a rebind each time it is asked.
    if (m_ClipSet == nullptr || m_ClipSet->clipData == nullptr)
        return;

    const ControllerConstant* controllerConstant =
        controller != nullptr ? controller->GetControllerConstant() : nullptr;
    // Held in a member because the view handed to the binding set points into it; ReleaseBindings
    // destroys the set first and the source after.
    if (controllerConstant != nullptr)
        m_ControllerView = std::make_unique<ControllerBindingSource>(*controllerConstant, controller->GetSkeletonMasks());
    const ControllerBindingView* view = m_ControllerView != nullptr ? &m_ControllerView->GetView() : nullptr;
    Transform& root = GetAvatarRoot();
    const bool trim = m_Settings.m_AllowConstantClipSamplingOptimization;
    // Without a hierarchy the set is built over the skeleton binding, which m_Bound promises is
    // there.
    m_BindingSet = m_Settings.m_HasTransformHierarchy
                       ? CreateAnimationBindingSet(*m_ClipSet, root, m_AvatarConstant, view, trim, m_BindingAllocator)
                       : CreateAnimationBindingSetWithoutHierarchy(*m_ClipSet, root, m_AvatarConstant, view,
                                                                   *m_SkeletonBinding, trim, m_BindingAllocator);
    if (m_BindingSet == nullptr)
        return;

    // A generic avatar without a root-motion node still moves when the clips
    // animate the root: its output then needs the motion record too.
    if (m_AvatarOutput->m_MotionOutput == nullptr && m_ClipSet->clipData->m_AnimatesRoot)
    {
        DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
        m_AvatarOutput = CreateAvatarOutput(*m_AvatarConstant, m_Settings.m_HasTransformHierarchy, true, m_Allocator);
    }
    const BindingEvaluationData& evaluation = m_BindingSet->evaluation;
    if (m_AvatarOutput != nullptr && evaluation.layout != nullptr)
    {
        // The value layout is known only now that the clips are bound, so the values and their
        // mask join the output here. Copying the defaults gives the values a defined start before
        // the first evaluation.
        m_AvatarOutput->m_Values = CreateValueArray(*evaluation.layout, m_Allocator);
        m_AvatarOutput->m_ValuesMask = CreateValueArrayMask(*evaluation.layout, m_Allocator);
        if (m_AvatarOutput->m_Values != nullptr && evaluation.defaults != nullptr)
            ValueArrayCopy(*evaluation.defaults, *m_AvatarOutput->m_Values);
    }
    if (m_AvatarOutput == nullptr || m_AvatarOutput->m_Values == nullptr || m_AvatarOutput->m_ValuesMask == nullptr)
    {
        // Without its output the animator cannot be evaluated: it counts as
        // unbound, and the next frame tries again.
        DestroyAnimationBindingSet(m_BindingSet, m_BindingAllocator);
        m_BindingSet = nullptr;
        DestroyAvatarRecords();
        return;
    }
    FillEvaluationConstant();
}

void Animator::BuildControllerPlayable()
{
    // BuildBindings may have destroyed the avatar records after a failed allocation, and left the
    // animator unbound.
    if (!m_Bound)
        return;
    if (RuntimeAnimatorController* controller = GetRuntimeController())
    {
        // Kept from one binding to the next: ReleasePlayableMemory takes its controller away but
        // leaves the object, and SetController below fills it again.
        if (m_ControllerPlayable == nullptr)
            m_ControllerPlayable = CreateAnimationPlayable<AnimatorControllerPlayable>(m_Allocator);
        if (m_ControllerPlayable != nullptr)
        {
            m_ControllerPlayable->SetController(controller);
            m_RootPlayable = m_ControllerPlayable;
            m_RootPlayable->BindStateMachineBehaviours(m_BehaviourCalls, GetInstanceID());
            if (IsAddedToManager())
                Play(m_ControllerPlayable);
            const BindingConstant* binding = m_ClipSet != nullptr ? m_ClipSet->clipData : nullptr;
            if (AnimationLayerMixerPlayable* layers = m_ControllerPlayable->GetLayerMixer();
                layers != nullptr && m_BindingSet != nullptr && binding != nullptr)
            {
                const BindingEvaluationData& evaluation = m_BindingSet->evaluation;
                // The mixer may have more inputs than the bindings have layers, so both lookups
                // test the index. With three inputs and a count of 2 on either side, inputs 0 and
                // 1 take their own entries, while input 2 gets a blend of 0 and a null mask.
                for (int32_t i = 0; i < layers->GetInputCount(); ++i)
                {
                    AnimationLayerMixerPlayable::LayerRecord& layer = layers->GetLayer(i);
                    layer.m_RootMotionBlend =
                        uint32_t(i) < evaluation.layerCount && evaluation.layerHasRoot[i] ? 1 : 0;
                    layer.m_ValueMask = uint32_t(i) < binding->m_LayerCount && binding->m_LayerMasks != nullptr
                                            ? binding->m_LayerMasks[i]
                                            : nullptr;
                }
            }
        }
    }
    else if (m_RootPlayable != nullptr)
        m_RootPlayable->BindStateMachineBehaviours(m_BehaviourCalls, GetInstanceID());
    // Filled again because BuildBindings can return before its own call. It must come before the
    // allocation below, which makes each playable's memory against this constant.
    FillEvaluationConstant();
    if (m_RootPlayable == nullptr)
        return;
    AllocateMemoryRecursive(m_RootPlayable, m_EvaluationConstant);
    // ReleasePlayableMemory empties this list, so the graph is walked again after a release and
    // not on every call.
    if (m_ControllerPlayables.empty())
        m_RootPlayable->CollectControllerPlayables(m_ControllerPlayables);
}

// With a binding set present, m_ClipSet, m_AvatarConstant and m_AvatarInput must be present too,
// as they are read without a test.
void Animator::FillEvaluationConstant()
{
    EvaluationConstant& constant = m_EvaluationConstant;
    // Nulls what would point into released records. The flags and strides keep their former
    // values; a null value layout tells a playable such as AnimationPosePlayable that there is
    // nothing to allocate against.
    if (m_BindingSet == nullptr)
    {
        constant.m_ValueArrayConstant = nullptr;
        constant.m_DefaultValues = nullptr;
        constant.m_AvatarConstant = nullptr;
        constant.m_SkeletonBindings = nullptr;
        constant.m_ClipEntries = nullptr;
        constant.m_ClipCount = 0;
        return;
    }
    const BindingEvaluationData& evaluation = m_BindingSet->evaluation;
    const BindingConstant& binding = *m_ClipSet->clipData;
    constant.m_ValueArrayConstant = evaluation.layout;
    constant.m_DefaultValues = evaluation.defaults;
    constant.m_SkeletonBindings = evaluation.nodeValues;
    constant.m_AvatarConstant = m_AvatarConstant;
    constant.m_ClipEntries = binding.m_ClipEntries;
    constant.m_ClipCount = binding.m_ClipCount;
    constant.m_GravityWeightIndex = binding.m_GravityWeightIndex;
    constant.m_ObjectReferenceRowStride = binding.m_ObjectReferenceRowStride;
    constant.m_CurveCountsPrecomputed = true;
    const bool human = IsHumanoid();
    // A human avatar never counts as generic. For any other, one source is enough: an avatar
    // without a root motion node still gives true when its clips animate the root.
    constant.m_HasGenericRootMotion =
        !human && (m_AvatarConstant->HasRootMotionNode() || binding.m_AnimatesRoot);
    constant.m_IsHuman = human;
    // Copied when the constant is filled: a later change to the input shows here after the next
    // fill.
    constant.m_WithoutBasePose = m_AvatarInput->m_NoBasePose;
}

void Animator::ClearBindings()
{
    // Listeners holding on to the records (or indices into them) let go.
    Object::InvokeEvent(this, kAnimatorClearedBindingsEvent);
    DestroyAvatarRecords();
    ReleaseBindings();
    ReleasePlayableMemory();
    if (m_RootPlayable != nullptr)
        m_RootPlayable->ReleaseStateMachineBehaviours();
    // While the animator is still in the manager it keeps playing, so a rebind does not stop it.
    if (!IsAddedToManager())
        Stop();
    UnlinkAssets();
}

void Animator::ReleasePlayableMemory()
{
    if (m_ControllerPlayable != nullptr)
    {
        m_ControllerPlayable->ReleaseResources();
        // Also a mark: a controller playable without a controller tells OnGraphTopologyChanged
        // that the bindings were cleared, and it then leaves the graph alone.
        m_ControllerPlayable->SetController(nullptr);
    }
    if (m_RootPlayable != nullptr)
        m_RootPlayable->InvalidateMemory();
    m_ControllerPlayables.clear();
}

// Leaves the avatar records alone, so m_Bound can stay true with no binding set; callers that need
// both ask EnsureBound.
void Animator::ReleaseBindings()
{
    // The job on the fence may read what goes here, or the avatar output a
    // rebinding replaces next.
    WaitForJob();
    m_Clips.clear();
    DestroyAnimationBindingSet(m_BindingSet, m_BindingAllocator);
    m_BindingSet = nullptr;
    DestroyClipSetBindings(m_OwnClipSet, m_BindingAllocator);
    m_OwnClipSet = nullptr;
    m_ClipSet = nullptr;
    m_ControllerView.reset();
    // The set is null by now, so this call clears the constant's pointers.
    FillEvaluationConstant();
}

bool Animator::EnsureBound()
{
    if (!m_Bound || m_BindingSet == nullptr)
        Rebind();
    // SetSpeed merely stores the number; it reaches the controller here. The write follows the
    // rebind because that may have given the playable a new input.
    if (!m_Settings.m_Controller.IsNull() && m_ControllerPlayable != nullptr)
        if (ControllerInput* input = m_ControllerPlayable->GetControllerInput())
            input->m_Speed = m_Speed;
    return m_Bound && m_BindingSet != nullptr;
}

void Animator::DestroyControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    // The members let go before the playable is destroyed, so none of them is left pointing at
    // freed memory. The list is emptied for the same reason: it holds plain pointers into the
    // tree.
    if (m_RootPlayable == m_ControllerPlayable)
        m_RootPlayable = nullptr;
    AnimatorControllerPlayable* playable = m_ControllerPlayable;
    m_ControllerPlayable = nullptr;
    m_ControllerPlayables.clear();
    ReleaseRecursive(playable);
    // Must be the allocator that BuildControllerPlayable created it with.
    playable->DestroyRecursive(m_Allocator);
}

void Animator::SetRootPlayable(AnimationPlayable* playable)
{
    if (playable == m_RootPlayable)
        return;
    if (m_RootPlayable != nullptr && m_RootPlayable == m_ControllerPlayable)
    {
        // BuildBindings prefers a controller to a root playable, so a reference left here would
        // bring the controller's clips back at the next rebind. A former root that was not the
        // controller's is replaced without being destroyed.
        m_Settings.m_Controller = PPtr<Object>();
        ClearBindings();
        DestroyControllerPlayable();
    }
    m_RootPlayable = playable;
}

// Needs the binding set, so callers run it before releasing the bindings. The human skeleton pose
// is written ahead of the transform values, which therefore stand where both reach the same
// transform; the change message goes out once, after both.
void Animator::WriteDefaultValues()
{
    if (m_BindingSet == nullptr)
        return;
    const ValueArray* defaults = m_BindingSet->evaluation.defaults;
    if (defaults == nullptr)
        return;
    WriteFloatValues(*m_BindingSet, *defaults);
    WriteObjectReferenceValues(*m_BindingSet, *defaults);
    if (m_SkeletonBinding != nullptr && m_SkeletonBinding->pose != nullptr && IsHumanoid())
        WriteSkeletonPose(*m_SkeletonBinding, *m_SkeletonBinding->pose, 1);
    Transform& root = GetAvatarRoot();
    WriteTransformValues(*m_BindingSet, *defaults, root);
    SendBindingTransformChanges(root);
}

void Animator::OnGraphTopologyChanged(FrameData&, Playable*, int32_t)
{
    if ((m_ControllerPlayable != nullptr && m_ControllerPlayable->GetController() == nullptr) ||
        m_RootPlayable == nullptr)
        return;
    // The clips may differ now, so the properties bound so far first go back to their defaults;
    // otherwise one that no new clip animates would keep its last animated value. The avatar does
    // not depend on the graph, so its records stay and only the bindings are rebuilt.
    if (m_RootPlayable->HasGraphChanged())
    {
        WriteDefaultValues();
        ReleaseBindings();
        ReleasePlayableMemory();
        if (m_Bound)
        {
            BuildBindings();
            BuildControllerPlayable();
        }
    }
    else if (!m_Bound || m_BindingSet == nullptr)
    {
        WriteDefaultValues();
        Rebind();
    }
    // Runs even without a reported change: playables joined by ConnectWithoutDirty do not read as
    // one, yet need memory before they are evaluated. The root is tested again because the steps
    // above may have set it.
    if (m_RootPlayable != nullptr)
        AllocateMemoryRecursive(m_RootPlayable, m_EvaluationConstant);
}
