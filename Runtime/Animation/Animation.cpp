/*
 * Carries a legacy animation component through its life: class set-up, serialization, loading,
 * joining and leaving the manager's lists, and teardown. AddToManager is the one place here that
 * decides about membership, so a setting that affects it is applied by calling AddToManager again.
 * States and bound curves are built from the serialized clip list and are never stored themselves,
 * so SetClips can throw both away. Teardown leaves the manager's list before anything an update
 * would touch is destroyed.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <type_traits>

Animation::Animation(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // The manager is handed only the link, so the link has to lead back to its component.
    m_ManagerLink.owner = this;
}

Animation::~Animation()
{
    // After Cleanup the renderer list is already empty, so releasing it again does nothing;
    // without Cleanup these calls do the whole job.
    m_ManagerLink.Unlink();
    ReleaseRenderers();
    DestroyAllStates();
    FreeBoundCurves();
}

void Animation::InitializeClass()
{
    AnimationClip::SetClipChangeCallback(&AnimationState::OnClipChanged);
    CreateAnimationManager();
    CreateAnimationStateNetworkProvider();
    // Data saved under the old names still finds its field. The second target is not a member any
    // more: it is the name Transfer asks for when it reads version 2 data.
    RegisterFieldRenameConversion("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRenameConversion("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    AnimationClip::SetClipChangeCallback(nullptr);
    DestroyAnimationStateNetworkProvider();
    DestroyAnimationManager();
}

void Animation::Reset()
{
    Super::Reset();
    m_WrapMode = 0;
    m_PlayAutomatically = true;
    m_AnimatePhysics = false;
    m_CullingType = 0;
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kMetaSimpleEditor);
    transfer.Transfer(m_Animations, "m_Animations", kMetaSimpleEditor);
    TRANSFER(m_WrapMode);
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kMetaSimpleEditor);
    TRANSFER(m_AnimatePhysics);
    // Two one-byte bools come just before, so the stream is padded ahead of the 32-bit culling
    // type. Reading and writing share this path, which keeps the layouts equal.
    transfer.Align();
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Version 2 kept visibility culling as a bool.
        if (transfer.IsStoredVersion(2))
        {
            // The bool replaces m_CullingType only if the field was really read; otherwise the
            // current culling type stands.
            bool animateOnlyIfVisible = false;
            transfer.Transfer(animateOnlyIfVisible, "m_AnimateOnlyIfVisible");
            if (transfer.DidReadLastField())
                m_CullingType = animateOnlyIfVisible ? 1 : 0;
        }
    }
    TRANSFER(m_CullingType);
    // Older data knew two kinds of visibility culling; both are now one.
    if constexpr (TransferFunction::IsReading())
    {
        if (m_CullingType == 2 || m_CullingType == 3)
            m_CullingType = 1;
    }
}

ORVEX_IMPLEMENT_SERIALIZE(Animation)

void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Subscriptions made under earlier settings are dropped first, so a culling type loaded as
    // anything but 1 leaves no renderer watched.
    ReleaseRenderers();
    if (m_CullingType == 1 && !m_States.empty())
        CollectRenderers();
    GameObject* gameObject = GetGameObjectPtr();
    // 0xD is binary 1101, so a mode with bit 0, 2 or 3 set may start the default clip, while a
    // mode of 2 alone does not.
    if ((mode & 0xD) != 0 && m_PlayAutomatically && gameObject != nullptr &&
        gameObject->IsActiveInHierarchy() && IsWorldPlaying())
        PlayDefault(kPlayAllLayers);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    StopAll();
    FreeBoundCurves();
}

void Animation::Cleanup()
{
    m_ManagerLink.Unlink();
    // The destructor may run later on the batch-delete worker: the watched
    // renderers' events and the states' script objects belong to the main
    // thread, so they are let go of here.
    ReleaseRenderers();
    DestroyAllStates();
    Super::Cleanup();
}

void Animation::AddToManager()
{
    // Unlinking first makes repeated calls harmless: the component ends up in the list its current
    // settings ask for, or in none.
    m_ManagerLink.Unlink();
    AnimationManager* manager = GetAnimationManager();
    GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    if (IsWorldPlaying())
    {
        // Culling type 0 ignores visibility. With type 1 and no visible renderer the component
        // stays unlinked until SetVisible calls here again.
        const bool mayUpdate = GetEnabled() && (m_Visible || m_CullingType == 0);
        if (!mayUpdate || m_States.empty())
            return;
        manager->Add(m_ManagerLink, m_AnimatePhysics);
    }
    else
    {
        // Outside play the enabled flag, visibility and states are not consulted, and
        // m_AnimatePhysics has no say in the list chosen.
        manager->Add(m_ManagerLink, false);
    }
}

void Animation::RemoveFromManager()
{
    m_ManagerLink.Unlink();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // An unlinked component only stores the flag; the next AddToManager picks it up.
    if (m_ManagerLink.IsLinked())
        AddToManager();
}

void Animation::SetClips(const std::vector<PPtr<AnimationClip>>& clips)
{
    m_Animations = clips;
    DestroyAllStates();
    FreeBoundCurves();
}

void Animation::FreeBoundCurves()
{
    m_BoundCurves.clear();
    m_AnimatedRoots.clear();
    m_AnimatedRootIDs.clear();
    // The pointers in m_ActiveStates are left as they are; the zero count is what keeps destroyed
    // states from being reached through them.
    m_ActiveCount = 0;
    m_BindingsDirty = true;
}
