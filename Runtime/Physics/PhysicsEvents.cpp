/*
 * Turns a physics step's trigger and contact callbacks into messages to game objects. OnTrigger
 * and OnContact only queue events; Deliver later sends trigger transitions, trigger stays and
 * collisions, in that order. Queued events carry shape ids, and delivery drops an event whose
 * colliders no longer have those ids. Live trigger pairs sit in two tables, and a pair may be in
 * both. Removal during a step only marks a pair, and PurgeRemovedPairs erases it afterwards, so
 * Deliver must come before the purge.
 */
#include "Runtime/Physics/PhysicsEvents.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ColliderGeometry.h"
#include "Runtime/Physics/KitConversions.h"
#include "Runtime/Physics/Rigidbody.h"

#include "platform/physicskit/KitActors.h"

#include <algorithm>

namespace
{
// The cast checks nothing: userData must hold a Collider pointer or null.
Collider* ColliderOf(const physicskit::Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

// Gives 0 both for a null collider and for one without a shape, so a key taken before a shape was
// released no longer equals one taken after.
uint64_t ShapeId(const Collider* collider)
{
    return collider != nullptr && collider->GetShape() != nullptr ? collider->GetShape()->GetId() : 0;
}

// Accepts null so that callers can pass an attached body without testing it first.
bool HandlesTriggerStay(const Component* component)
{
    return component != nullptr && component->GetGameObjectPtr() != nullptr &&
           (component->GetGameObject().GetSupportedMessages() & kSupportsTriggerStay) != 0;
}

// Null and non-dynamic actors count as standing still; the type check is also what makes the
// downcast valid.
Vector3f LinearVelocity(const physicskit::RigidActor* actor)
{
    if (actor == nullptr || actor->GetType() != physicskit::kActorRigidDynamic)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return FromKit(static_cast<const physicskit::RigidDynamic*>(actor)->GetLinearVelocity());
}

void SendTo(GameObject* gameObject, const MessageIdentifier& message, Collider& argument)
{
    if (gameObject == nullptr)
        return;
    MessageData data = MessageData::FromObject(&argument, ClassID::Collider);
    gameObject->SendMessage(message, data);
}

// The trigger's game object hears of the other collider, the other's body
// (or the other itself) of the trigger; a body on another game object than
// its collider hears too.
void SendTriggerMessage(const MessageIdentifier& message, Collider& trigger, Collider& other)
{
    SendTo(trigger.GetGameObjectPtr(), message, other);
    Rigidbody* otherBody = other.GetAttachedRigidbody();
    // With the other collider on a child object and its body on the parent, the parent gets this
    // message. The child gets one as well only when the other collider is itself a trigger.
    GameObject* otherTarget = otherBody != nullptr ? otherBody->GetGameObjectPtr() : other.GetGameObjectPtr();
    SendTo(otherTarget, message, trigger);
    if (otherBody != nullptr && otherBody->GetGameObjectPtr() != other.GetGameObjectPtr() && other.GetIsTrigger())
        SendTo(other.GetGameObjectPtr(), message, trigger);
    Rigidbody* triggerBody = trigger.GetAttachedRigidbody();
    // The trigger's own object was told first; its body's object is told only when it is a
    // different one, so the same object does not hear twice through this path.
    if (triggerBody != nullptr && triggerBody->GetGameObjectPtr() != trigger.GetGameObjectPtr())
        SendTo(triggerBody->GetGameObjectPtr(), message, other);
}

// The body's game object stands for the whole compound; the collider's own object is used only
// where there is no body. Null means that side gets no message.
GameObject* CollisionTarget(Rigidbody* body, Collider* collider)
{
    if (body != nullptr)
        return body->GetGameObjectPtr();
    return collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
}

void SendCollisionMessage(const MessageIdentifier& message, CollisionRecord& record)
{
    // One payload, built from the record's address, serves both sends, so side has to be set
    // before each: 0 for body0 and collider0, 1 for body1 and collider1.
    MessageData data = MessageData::FromPayload(&record, kMessageDataCollision);
    record.side = 0;
    if (GameObject* first = CollisionTarget(record.body0, record.collider0))
        first->SendMessage(message, data);
    record.side = 1;
    if (GameObject* second = CollisionTarget(record.body1, record.collider1))
        second->SendMessage(message, data);
}

// Immediate destruction stays refused while messages are delivered, so no
// handler can free what a later record names.
class ImmediateDestroyForbiddenScope
{
public:
    // The earlier value is saved and put back, so nested scopes leave the outer one's setting in
    // force.
    ImmediateDestroyForbiddenScope() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(1); }
    ~ImmediateDestroyForbiddenScope() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyForbiddenScope(const ImmediateDestroyForbiddenScope&) = delete;
    ImmediateDestroyForbiddenScope& operator=(const ImmediateDestroyForbiddenScope&) = delete;

private:
    int32_t m_Previous;
};
} // namespace

// Only records; no message leaves from here. A pair whose shapes both still exist is queued
// directly from their colliders, while one with a removed shape has to be looked up by id.
void PhysicsEvents::OnTrigger(const physicskit::TriggerPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const physicskit::TriggerPair& pair = pairs[i];
        const uint32_t removedBits =
            physicskit::TriggerPair::kRemovedTriggerShape | physicskit::TriggerPair::kRemovedOtherShape;
        if ((pair.flags & removedBits) == 0)
        {
            Collider* trigger = ColliderOf(pair.triggerShape);
            Collider* other = ColliderOf(pair.otherShape);
            if (trigger != nullptr && other != nullptr)
                m_TriggerEvents.push_back({pair.status, trigger, other, PairKey(ShapeId(trigger), ShapeId(other))});
            continue;
        }
        // A removed shape is known only by its id: the pair maps remember
        // whose it was.
        const PairKey key(pair.triggerShapeId, pair.otherShapeId);
        const PairEntry* found = nullptr;
        PairEntry copy;
        // Both tables are searched without stopping at the first hit, because a pair copied to the
        // stay table also remains in the other one and must be marked removed in both.
        for (PairTable* table : {&m_StayPairs, &m_OtherPairs})
        {
            if (PairEntry* entry = FindLive(*table, key))
            {
                copy = *entry;
                found = &copy;
                Remove(*table, key);
            }
        }
        // The event gets the ids the colliders hold now, since delivery compares against current
        // ids. A pair found in neither table queues nothing.
        if (found != nullptr)
            m_TriggerEvents.push_back(
                {pair.status, found->trigger, found->other, PairKey(ShapeId(found->trigger), ShapeId(found->other))});
    }
}

// A removed actor drops the whole report, a removed shape only its own pair; what is left is
// copied into records that outlast the callback.
void PhysicsEvents::OnContact(const physicskit::ContactPairHeader& header, const physicskit::ContactPair* pairs,
                              uint32_t count)
{
    const uint32_t removedActors =
        physicskit::ContactPairHeader::kRemovedActor0 | physicskit::ContactPairHeader::kRemovedActor1;
    if ((header.flags & removedActors) != 0)
        return;
    const uint32_t removedShapes = physicskit::ContactPair::kRemovedShape0 | physicskit::ContactPair::kRemovedShape1;
    for (uint32_t i = 0; i < count; ++i)
    {
        const physicskit::ContactPair& pair = pairs[i];
        if ((pair.flags & removedShapes) != 0)
            continue;
        CollisionRecord record;
        record.events = pair.events;
        // The actor's userData must hold a Rigidbody pointer or null; a null leaves the collider's
        // game object as the message target.
        record.body0 = header.actors[0] != nullptr ? static_cast<Rigidbody*>(header.actors[0]->userData) : nullptr;
        record.body1 = header.actors[1] != nullptr ? static_cast<Rigidbody*>(header.actors[1]->userData) : nullptr;
        record.collider0 = ColliderOf(pair.shapes[0]);
        record.collider1 = ColliderOf(pair.shapes[1]);
        // Points beyond kMaxContacts are dropped, and they add nothing to the summed impulse
        // either.
        const uint32_t points = std::min(pair.pointCount, CollisionRecord::kMaxContacts);
        record.contacts.reserve(points);
        const bool hasImpulses = (pair.flags & physicskit::ContactPair::kHasImpulses) != 0;
        for (uint32_t p = 0; p < points; ++p)
        {
            const physicskit::ContactPairPoint& point = pair.points[p];
            const Vector3f normal = FromKit(point.normal);
            record.contacts.push_back({record.collider0, record.collider1, FromKit(point.position), normal});
            if (hasImpulses)
                record.impulse += normal * point.impulse;
        }
        // Velocity of actor 0 as seen from actor 1: (3,0,0) against (-1,0,0) gives (4,0,0), and
        // against a static actor (3,0,0).
        record.relativeVelocity = LinearVelocity(header.actors[0]) - LinearVelocity(header.actors[1]);
        const PairKey shapes(ShapeId(record.collider0), ShapeId(record.collider1));
        m_Collisions.push_back({std::move(record), shapes});
    }
}

// Transitions come first, so a pair that enters here is already in the stay table when the stays
// are walked and can get both its enter and its stay message in one call.
void PhysicsEvents::Deliver()
{
    ImmediateDestroyForbiddenScope forbidden;
    DeliverTriggerTransitions();
    DeliverTriggerStays();
    DeliverCollisions();
}

void PhysicsEvents::DeliverTriggerTransitions()
{
    // A handler may disable colliders or add events: walk the recorded
    // events moved aside, then keep their buffer for the next step.
    std::vector<TriggerEvent> events;
    events.swap(m_TriggerEvents);
    for (const TriggerEvent& event : events)
    {
        Collider& trigger = *event.trigger;
        Collider& other = *event.other;
        const PairKey key(ShapeId(&trigger), ShapeId(&other));
        // An earlier handler may have released or rebuilt a shape. This check comes before any
        // table change, so a stale event neither adds nor removes a pair.
        if (trigger.GetShape() == nullptr || other.GetShape() == nullptr || key != event.shapes)
            continue;
        if (event.status == physicskit::kPairNotifyTouchLost)
        {
            // The pair may be in either table or both; removing an absent key does nothing. It is
            // marked before the message goes out, so handlers already see it as gone.
            Remove(m_StayPairs, key);
            Remove(m_OtherPairs, key);
            SendTriggerMessage(kOnTriggerExit, trigger, other);
            continue;
        }
        // Four places are asked, because a body can sit on another game object than its collider.
        // One handler among them is enough to put the pair in the stay table.
        const bool stay = HandlesTriggerStay(&trigger) || HandlesTriggerStay(&other) ||
                          HandlesTriggerStay(other.GetAttachedRigidbody()) ||
                          HandlesTriggerStay(trigger.GetAttachedRigidbody());
        PairTable& table = stay ? m_StayPairs : m_OtherPairs;
        // Overwrites an entry marked removed earlier in the step and makes it live again. Its key
        // stays in pendingRemoval, which is why the purge tests the flag again.
        table.pairs[key] = PairEntry{false, &trigger, &other};
        SendTriggerMessage(kOnTriggerEnter, trigger, other);
    }
    events.clear();
    // The old buffer is handed back only if no handler queued new events; otherwise those events
    // are kept for the next delivery.
    if (m_TriggerEvents.empty())
        m_TriggerEvents.swap(events);
}

void PhysicsEvents::DeliverTriggerStays()
{
    // Keys are taken first: a handler may add or remove pairs.
    std::vector<PairKey> keys;
    keys.reserve(m_StayPairs.pairs.size());
    for (const auto& [key, entry] : m_StayPairs.pairs)
    {
        if (!entry.removed)
            keys.push_back(key);
    }
    for (const PairKey& key : keys)
    {
        // Looked up afresh for each key, since a handler called for an earlier key may have
        // removed this pair.
        PairEntry* entry = FindLive(m_StayPairs, key);
        if (entry == nullptr)
            continue;
        Collider* trigger = entry->trigger;
        Collider* other = entry->other;
        // The ids must be non-zero as well as equal to the key: 0 means that the collider has no
        // shape now. An outdated pair is removed without an exit message.
        const bool current = ShapeId(trigger) != 0 && ShapeId(other) != 0 &&
                             key == PairKey(ShapeId(trigger), ShapeId(other));
        if (!current)
        {
            Remove(m_StayPairs, key);
            continue;
        }
        SendTriggerMessage(kOnTriggerStay, *trigger, *other);
    }
}

void PhysicsEvents::DeliverCollisions()
{
    std::vector<CollisionEvent> events;
    // Leaves the member empty, so contacts recorded during delivery do not disturb this walk.
    events.swap(m_Collisions);
    for (CollisionEvent& event : events)
    {
        CollisionRecord& record = event.record;
        // A handler rebuilt or released a shape of the pair: the record is
        // stale (a rebuilt shape reports its own touch at the next step).
        const PairKey shapes(ShapeId(record.collider0), ShapeId(record.collider1));
        if (shapes != event.shapes)
            continue;
        // The events are bits, so one record can send several messages; enter goes before exit,
        // and exit before stay.
        if ((record.events & physicskit::kPairNotifyTouchFound) != 0)
            SendCollisionMessage(kOnCollisionEnter, record);
        if ((record.events & physicskit::kPairNotifyTouchLost) != 0)
            SendCollisionMessage(kOnCollisionExit, record);
        if ((record.events & physicskit::kPairNotifyTouchPersists) != 0)
            SendCollisionMessage(kOnCollisionStay, record);
    }
}

void PhysicsEvents::PurgeRemovedPairs()
{
    for (PairTable* table : {&m_StayPairs, &m_OtherPairs})
    {
        for (const PairKey& key : table->pendingRemoval)
        {
            auto it = table->pairs.find(key);
            // A key removed and then entered again in the same step is live and must survive. A
            // key listed twice is no longer found the second time.
            if (it != table->pairs.end() && it->second.removed)
                table->pairs.erase(it);
        }
        table->pendingRemoval.clear();
    }
}

// Erases at once instead of marking, and sends no exit messages for the pairs it forgets.
void PhysicsEvents::Clear()
{
    m_TriggerEvents.clear();
    m_Collisions.clear();
    for (PairTable* table : {&m_StayPairs, &m_OtherPairs})
    {
        table->pairs.clear();
        table->pendingRemoval.clear();
    }
}

size_t PhysicsEvents::CountLive(const PairTable& table)
{
    return static_cast<size_t>(std::count_if(table.pairs.begin(), table.pairs.end(),
                                             [](const auto& item) { return !item.second.removed; }));
}

// Marking keeps the map's nodes in place, so walks in progress stay valid. An already marked pair
// is not listed again.
void PhysicsEvents::Remove(PairTable& table, const PairKey& key)
{
    PairEntry* entry = FindLive(table, key);
    if (entry == nullptr)
        return;
    entry->removed = true;
    table.pendingRemoval.push_back(key);
}

PhysicsEvents::PairEntry* PhysicsEvents::FindLive(PairTable& table, const PairKey& key)
{
    auto it = table.pairs.find(key);
    if (it == table.pairs.end() || it->second.removed)
        return nullptr;
    return &it->second;
}

// Flags entries in place rather than erasing them, which would invalidate the iterator of this
// loop.
template <class Predicate>
void PhysicsEvents::RemoveWhere(PairTable& table, Predicate involves)
{
    for (auto& [key, entry] : table.pairs)
    {
        if (!entry.removed && involves(entry))
        {
            entry.removed = true;
            table.pendingRemoval.push_back(key);
        }
    }
}

// Copies the collider's live pairs into the stay table under their current shape ids. The
// originals stay where they are, so a later removal has to cover both tables. Only the stay map is
// written, which leaves the walk over the other map undisturbed.
void PhysicsEvents::AddStayTriggerPairsForCollider(const Collider& collider)
{
    for (const auto& [key, entry] : m_OtherPairs.pairs)
    {
        if (entry.removed || (entry.trigger != &collider && entry.other != &collider))
            continue;
        m_StayPairs.pairs[PairKey(ShapeId(entry.trigger), ShapeId(entry.other))] =
            PairEntry{false, entry.trigger, entry.other};
    }
}

void PhysicsEvents::AddStayTriggerPairsForRigidbody(const Rigidbody& body)
{
    for (const auto& [key, entry] : m_OtherPairs.pairs)
    {
        if (entry.removed)
            continue;
        // Colliders of every live pair are dereferenced here, so a collider's pairs must be
        // removed before it is freed.
        if (entry.trigger->GetAttachedRigidbody() != &body && entry.other->GetAttachedRigidbody() != &body)
            continue;
        m_StayPairs.pairs[PairKey(ShapeId(entry.trigger), ShapeId(entry.other))] =
            PairEntry{false, entry.trigger, entry.other};
    }
}

// Marks the pairs in both tables and sends no exit message.
void PhysicsEvents::RemoveTriggerPairsForCollider(const Collider& collider)
{
    const auto involves = [&collider](const PairEntry& entry) {
        return entry.trigger == &collider || entry.other == &collider;
    };
    RemoveWhere(m_OtherPairs, involves);
    RemoveWhere(m_StayPairs, involves);
}

// Matches the bodies the colliders are attached to at the time of the call, so it finds a body's
// pairs only while its colliders are still attached.
void PhysicsEvents::RemoveTriggerPairsForRigidbody(const Rigidbody& body)
{
    const auto involves = [&body](const PairEntry& entry) {
        return entry.trigger->GetAttachedRigidbody() == &body || entry.other->GetAttachedRigidbody() == &body;
    };
    RemoveWhere(m_OtherPairs, involves);
    RemoveWhere(m_StayPairs, involves);
}
