#pragma once

// The component that makes a game object take part in the multiplayer layer:
// it carries the object's view id, names the component whose state travels
// and how it travels, and is the target of remote calls. The network manager
// sends its state at the send rate; per player it keeps whether that player
// has had the initial state and whether the view is in the player's scope.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "platform/netkit/SystemAddress.h"

#include <cstdint>
#include <vector>

class NetworkManager;

class NetworkView : public Behaviour
{
    ORVEX_DECLARE_CLASS(NetworkView, Behaviour, ClassID::NetworkView, false)
    ORVEX_DECLARE_SERIALIZE(NetworkView)
public:
    enum StateSynchronization : int32_t
    {
        kSynchronizationOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };

    NetworkView(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Only the manager's SetViewID keeps the owner and scope in step.
    void StoreViewID(const NetworkViewID& viewID) { m_ViewID = viewID; }
    const netkit::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void SetOwnerAddress(const netkit::SystemAddress& address) { m_OwnerAddress = address; }
    int32_t GetGroup() const { return m_Group; }
    void SetGroup(int32_t group) { m_Group = group; }
    StateSynchronization GetStateSynchronization() const { return m_StateSynchronization; }
    // Moves the view between the manager's synchronised and unsynchronised
    // lists while it is registered.
    void SetStateSynchronization(StateSynchronization synchronization);
    Component* GetObserved() const { return m_Observed.Dereference(); }
    void SetObserved(Component* observed) { m_Observed = observed; }

    std::vector<uint8_t>& GetLastSentState() { return m_LastSentState; }
    std::vector<uint8_t>& GetLastReceivedState() { return m_LastReceivedState; }
    bool HasReceivedInitialState() const { return m_InitialStateReceived; }
    void SetReceivedInitialState(bool received) { m_InitialStateReceived = received; }

    // Indices beyond the scope bits count as in scope; asking grows the bits
    // to the index and marks it in scope.
    bool IsInScope(int32_t playerIndex);
    void SetScope(int32_t playerIndex, bool inScope);
    bool HasSentInitialState(int32_t playerIndex) const;
    void SetInitialStateSent(int32_t playerIndex, bool sent);
    // A player index taken by a new player: no initial state yet, in scope.
    void ResetPlayerIndex(int32_t playerIndex);
    // The scope bits cut or grown (new bits in scope) to `count`.
    void ResizeScope(size_t count);
    // The manager disconnected: no player has had anything, no owner.
    void ForgetPlayers();

    // The manager whose lists hold the view: the one loaded when it woke.
    NetworkManager* GetManager() const { return m_Manager; }
    // A view given its id by a manager belongs to it from then on.
    void AttachToManager(NetworkManager& manager)
    {
        if (m_Manager == nullptr)
            m_Manager = &manager;
    }
    // The manager going away: the view is in no list any more.
    void DetachFromManager() { m_Manager = nullptr; }

private:
    NetworkManager* LinkedManager();

    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    netkit::SystemAddress m_OwnerAddress{0, 0};
    int32_t m_Group = 0;
    StateSynchronization m_StateSynchronization = kReliableDeltaCompressed;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InitialStateReceived = false;
    NetworkManager* m_Manager = nullptr;
};
