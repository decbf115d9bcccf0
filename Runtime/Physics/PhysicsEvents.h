#pragma once

#include "Runtime/Physics/CollisionRecord.h"

#include "platform/physicskit/KitScene.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Collider;
class Rigidbody;

// What a step reports, recorded while the kit's results are fetched and
// turned into messages only afterwards, and the trigger pairs that live
// across steps. Trigger pairs are keyed by the shapes' ids (trigger shape,
// other shape), so "OnTriggerStay" follows the ids' order, never addresses.
// Pairs whose game objects handle "OnTriggerStay" live in the stay map, the
// rest in the other map so that a later removal can still send the exit.
// A removed pair is only marked; the end of the step erases it.
class PhysicsEvents : public physicskit::SimulationEventCallback
{
public:
    using PairKey = std::pair<uint64_t, uint64_t>;

    void OnTrigger(const physicskit::TriggerPair* pairs, uint32_t count) override;
    void OnContact(const physicskit::ContactPairHeader& header, const physicskit::ContactPair* pairs,
                   uint32_t count) override;
    void OnWake(physicskit::RigidActor**, uint32_t) override {}
    void OnSleep(physicskit::RigidActor**, uint32_t) override {}

    // Sends the recorded messages, immediate destruction forbidden
    // throughout, and empties the buffers.
    void Deliver();
    // Erases the pairs removed during the step.
    void PurgeRemovedPairs();
    // Forgets every pair and every recorded event.
    void Clear();

    void AddStayTriggerPairsForCollider(const Collider& collider);
    void AddStayTriggerPairsForRigidbody(const Rigidbody& body);
    void RemoveTriggerPairsForCollider(const Collider& collider);
    void RemoveTriggerPairsForRigidbody(const Rigidbody& body);

    size_t GetStayPairCount() const { return CountLive(m_StayPairs); }
    size_t GetOtherPairCount() const { return CountLive(m_OtherPairs); }

private:
    // The colliders' shape ids when the event was recorded: a handler that
    // rebuilds a shape before the event is delivered leaves it stale.
    struct TriggerEvent
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
        PairKey shapes;
    };
    // A collision's record and, for the same check, its shape ids.
    struct CollisionEvent
    {
        CollisionRecord record;
        PairKey shapes;
    };
    struct PairEntry
    {
        bool removed = false;
        Collider* trigger = nullptr;
        Collider* other = nullptr;
    };
    using PairMap = std::map<PairKey, PairEntry>;
    struct PairTable
    {
        PairMap pairs;
        std::vector<PairKey> pendingRemoval;
    };

    static size_t CountLive(const PairTable& table);
    static void Remove(PairTable& table, const PairKey& key);
    static PairEntry* FindLive(PairTable& table, const PairKey& key);
    template <class Predicate>
    void RemoveWhere(PairTable& table, Predicate involves);

    void DeliverTriggerTransitions();
    void DeliverTriggerStays();
    void DeliverCollisions();

    std::vector<TriggerEvent> m_TriggerEvents;
    std::vector<CollisionEvent> m_Collisions;
    PairTable m_StayPairs;
    PairTable m_OtherPairs;
};
