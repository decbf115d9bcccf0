/*
 * Keeps a view's ties to its manager and what it knows about each player. Waking links the view
 * into the manager's full list, being added puts it into an update list, and cleanup takes it out
 * everywhere. Player knowledge sits in bit vectors indexed by player index that grow on demand,
 * and the methods taking an index turn negative ones away. Loading restores the view id without
 * its level prefix, which waking can fill in from the manager.
 */
#include "Runtime/Networking/NetworkView.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// The type-tree meta flag the view id node has always carried in files.
constexpr TransferMetaFlags kViewIDMetaFlag = 0x10;

// The stored part of a view id: the level prefix comes from the load.
struct StoredViewID
{
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;

    static const char* GetTypeString() { return "NetworkViewID"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ID);
        TRANSFER(m_Type);
    }
};

void SetBit(std::vector<bool>& bits, int32_t index, bool value)
{
    // Bits skipped over by the growth become false: with 2 bits held, setting index 4 grows to 5
    // and leaves 2 and 3 false.
    if (static_cast<size_t>(index) >= bits.size())
        bits.resize(static_cast<size_t>(index) + 1, false);
    bits[static_cast<size_t>(index)] = value;
}
} // namespace

void NetworkView::Reset()
{
    Super::Reset();
    m_StateSynchronization = kReliableDeltaCompressed;
    // Only an empty reference is filled, so a component already chosen is kept; without a game
    // object there is no transform to take.
    if (m_Observed.Dereference() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = &GetGameObject().GetTransform();
}

NetworkManager* NetworkView::LinkedManager()
{
    // Looked up until a manager is found, then kept, so later unlinking reaches the manager whose
    // lists hold the view even if another has been loaded since.
    if (m_Manager == nullptr)
        m_Manager = GetNetworkManager();
    return m_Manager;
}

void NetworkView::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NetworkManager* manager = LinkedManager();
    if (manager == nullptr)
        return;
    manager->GetViewLists().LinkIntoAll(*this);
    if (IsActiveInHierarchy())
        manager->CheckSceneViewID(*this);
    if ((mode & 1) != 0 && m_ViewID.IsScene())
        m_ViewID.levelPrefix = static_cast<uint32_t>(manager->GetLevelPrefix());
}

void NetworkView::Cleanup()
{
    // m_Manager is tested directly, not through LinkedManager, so a view that was not linked does
    // not pick up a manager just to leave it.
    if (m_Manager != nullptr)
        m_Manager->GetViewLists().UnlinkEverywhere(*this);
    m_Manager = nullptr;
    Super::Cleanup();
}

void NetworkView::AddToManager()
{
    if (NetworkManager* manager = LinkedManager())
        manager->GetViewLists().LinkIntoUpdate(*this, m_StateSynchronization != kSynchronizationOff);
}

void NetworkView::RemoveFromManager()
{
    if (m_Manager != nullptr)
        m_Manager->GetViewLists().UnlinkFromUpdate(*this);
}

void NetworkView::SetStateSynchronization(StateSynchronization synchronization)
{
    // Stored before the view is registered again, because AddToManager picks the list from this
    // value.
    m_StateSynchronization = synchronization;
    if (IsAddedToManager())
    {
        RemoveFromManager();
        AddToManager();
    }
}

bool NetworkView::IsInScope(int32_t playerIndex)
{
    if (playerIndex < 0)
        return false;
    if (static_cast<size_t>(playerIndex) < m_Scope.size())
        return m_Scope[static_cast<size_t>(playerIndex)];
    // With 2 bits held, asking for index 4 grows to 5 and marks 2, 3 and 4 in scope.
    m_Scope.resize(static_cast<size_t>(playerIndex) + 1, true);
    return true;
}

void NetworkView::SetScope(int32_t playerIndex, bool inScope)
{
    if (playerIndex < 0)
        return;
    const bool grew = static_cast<size_t>(playerIndex) >= m_Scope.size();
    if (grew)
        m_Scope.resize(static_cast<size_t>(playerIndex) + 1, true);
    // Growing marks the new bits in scope, this one included, so the wanted value is written
    // afterwards.
    m_Scope[static_cast<size_t>(playerIndex)] = inScope;
    if (m_Manager != nullptr)
        m_Manager->LogInformational(this,
                                    grew ? "New scope index %d is now %s scope for %s"
                                         : "Scope index %d is now %s scope for %s",
                                    playerIndex, inScope ? "in" : "out of", ViewIDToString(m_ViewID).c_str());
}

bool NetworkView::HasSentInitialState(int32_t playerIndex) const
{
    return playerIndex >= 0 && static_cast<size_t>(playerIndex) < m_InitialStateSent.size() &&
           m_InitialStateSent[static_cast<size_t>(playerIndex)];
}

void NetworkView::SetInitialStateSent(int32_t playerIndex, bool sent)
{
    if (playerIndex < 0)
        return;
    // Clearing a bit past the end needs no growth, since HasSentInitialState already answers false
    // there.
    if (static_cast<size_t>(playerIndex) < m_InitialStateSent.size())
    {
        m_InitialStateSent[static_cast<size_t>(playerIndex)] = sent;
        if (m_Manager != nullptr)
            m_Manager->LogInformational(this, "Initial state being sent to index %d", playerIndex);
    }
    else if (sent)
        SetBit(m_InitialStateSent, playerIndex, true);
}

void NetworkView::ResetPlayerIndex(int32_t playerIndex)
{
    if (playerIndex < 0)
        return;
    if (static_cast<size_t>(playerIndex) < m_InitialStateSent.size())
        m_InitialStateSent[static_cast<size_t>(playerIndex)] = false;
    SetBit(m_Scope, playerIndex, true);
}

void NetworkView::ResizeScope(size_t count)
{
    m_Scope.resize(count, true);
}

void NetworkView::ForgetPlayers()
{
    m_InitialStateSent.clear();
    m_OwnerAddress = netkit::SystemAddress{0, 0};
}

template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    int32_t synchronization = m_StateSynchronization;
    transfer.Transfer(synchronization, "m_StateSynchronization");
    TRANSFER(m_Observed);
    StoredViewID stored{m_ViewID.id, static_cast<uint32_t>(m_ViewID.type)};
    transfer.Transfer(stored, "m_ViewID", kViewIDMetaFlag);
    if constexpr (TransferFunction::IsReading())
    {
        m_StateSynchronization = static_cast<StateSynchronization>(synchronization);
        // Fields are set one by one so the level prefix is left alone; AwakeFromLoad sets it for
        // scene ids. Any stored type other than 0 reads as a scene id.
        m_ViewID.id = stored.m_ID;
        m_ViewID.type = stored.m_Type != 0 ? NetworkViewIDType::kScene : NetworkViewIDType::kAllocated;
    }
}

ORVEX_IMPLEMENT_SERIALIZE(NetworkView)
