/*
 * Keeps a behaviour registered with its managers in step with its enabled flag and its game
 * object's active state. SetEnabled and AwakeFromLoad both go through UpdateEnabledState, which
 * compares the wanted state with m_IsAddedToManager and acts only on a difference; Deactivate
 * leaves the managers directly.
 */
#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
constexpr TransferMetaFlags kEnabledMetaFlags = 0x101;
}

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}

bool Behaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    // On an inactive object only the flag changes; a later UpdateEnabledState acts on it.
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::UpdateEnabledState(bool active)
{
    const bool shouldBeAdded = active && GetEnabled();
    if (shouldBeAdded && !IsAddedToManager())
    {
        // Set before the virtual call, so a nested UpdateEnabledState does not add the behaviour
        // twice.
        m_IsAddedToManager = 1;
        AddToManager();
    }
    else if (!shouldBeAdded && IsAddedToManager())
    {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (!IsAddedToManager())
        return;
    m_IsAddedToManager = 0;
    RemoveFromManager();
}

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass deals only with object references, and the enabled flag is none.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
    // m_Enabled is a single byte, so the stream is realigned before whatever follows.
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(Behaviour)
