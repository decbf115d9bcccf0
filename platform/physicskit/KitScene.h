#pragma once

// Stands in for the physics kit's simulation scene: pair filtering through
// the host's filter shader, the step, the events of a step and the scene
// queries.

#include "platform/physicskit/KitActors.h"
#include "platform/physicskit/KitFoundation.h"
#include "platform/physicskit/KitGeometry.h"

#include <cstdint>

namespace physicskit
{
// Decides a candidate pair when its shapes' bounds first meet (and again
// after either shape's simulation filter data changed). Answers FilterFlag
// bits and sets the pair's PairFlag bits, which the kit keeps per pair.
using FilterShader = uint32_t (*)(uint32_t attributes0, const FilterData& data0, uint32_t attributes1,
                                  const FilterData& data1, uint32_t& pairFlags);

// A trigger pair that started or stopped touching. A shape removed since the
// last step has a null pointer (and a null actor) and its flag set; its id stays.
struct TriggerPair
{
    enum Flag : uint32_t
    {
        kRemovedTriggerShape = 1,
        kRemovedOtherShape = 2,
    };

    Shape* triggerShape = nullptr;
    RigidActor* triggerActor = nullptr;
    Shape* otherShape = nullptr;
    RigidActor* otherActor = nullptr;
    uint64_t triggerShapeId = 0;
    uint64_t otherShapeId = 0;
    uint32_t status = 0; // kPairNotifyTouchFound or kPairNotifyTouchLost
    uint32_t flags = 0;
};

struct ContactPairPoint
{
    Vec3 position;
    Vec3 normal; // from shape 1 towards shape 0
    float separation = 0.0f;
    float impulse = 0.0f; // along the normal, this step
};

struct ContactPairHeader
{
    enum Flag : uint32_t
    {
        kRemovedActor0 = 1,
        kRemovedActor1 = 2,
    };

    RigidActor* actors[2] = {nullptr, nullptr};
    uint32_t flags = 0;
};

// One reported shape pair; shapes in id order (shape 0 has the lower id).
struct ContactPair
{
    enum Flag : uint32_t
    {
        kRemovedShape0 = 1,
        kRemovedShape1 = 2,
        kHasImpulses = 4,
    };

    static constexpr uint32_t kMaxPoints = 16;

    Shape* shapes[2] = {nullptr, nullptr};
    uint64_t shapeIds[2] = {0, 0};
    uint32_t events = 0; // kPairNotifyTouchFound / Persists / Lost
    uint32_t flags = 0;
    uint32_t pointCount = 0; // at most kMaxPoints, in the manifold's order
    ContactPairPoint points[kMaxPoints];
};

// Called inside Scene::FetchResults on the fetching thread, after the step,
// with every transition in shape-id order.
class SimulationEventCallback
{
public:
    virtual ~SimulationEventCallback() = default;
    virtual void OnTrigger(const TriggerPair* pairs, uint32_t count) = 0;
    virtual void OnContact(const ContactPairHeader& header, const ContactPair* pairs, uint32_t count) = 0;
    virtual void OnWake(RigidActor** actors, uint32_t count) = 0;
    virtual void OnSleep(RigidActor** actors, uint32_t count) = 0;
};

// Accepted for the callers' sake: over Bullet, continuous detection is a
// body's own flag and there is no adaptive force.
enum SceneFlag : uint32_t
{
    kSceneEnableContinuousDetection = 1,
    kSceneAdaptiveForce = 2,
};

struct SceneDesc
{
    Vec3 gravity{0.0f, 0.0f, 0.0f};
    FilterShader filterShader = nullptr; // null: every pair solves contacts and reports nothing
    CpuDispatcher* dispatcher = nullptr; // null: Simulate runs the step itself
    SimulationEventCallback* eventCallback = nullptr;
    uint32_t flags = 0;
    float bounceThresholdVelocity = 2.0f;
};

// Which shapes a query looks at.
struct QueryFilterData
{
    FilterData data; // handed to the filter callback
    uint32_t flags = kQueryStatic | kQueryDynamic;
};

class QueryFilterCallback
{
public:
    virtual ~QueryFilterCallback() = default;
    // Before a shape is tested (with kQueryPreFilter).
    virtual QueryHitType PreFilter(const FilterData& filterData, const Shape& shape, const RigidActor& actor,
                                   uint32_t& hitFlags) = 0;
    // After a ray hit (with kQueryPostFilter).
    virtual QueryHitType PostFilter(const FilterData& filterData, const RaycastHit& hit) = 0;
};

// Receives a raycast's results: the closest blocking hit, and the touching
// hits nearer than it, nearest first, through a buffer of the caller's.
class RaycastCallback
{
public:
    RaycastCallback(RaycastHit* touchBuffer, uint32_t touchCapacity)
        : touches(touchBuffer), maxTouches(touchCapacity)
    {
    }
    virtual ~RaycastCallback() = default;
    // With the buffer full, and once at the end with the rest; false stops.
    virtual bool ProcessTouches(const RaycastHit* buffer, uint32_t count) = 0;

    RaycastHit block;
    bool hasBlock = false;
    RaycastHit* touches;
    uint32_t maxTouches;
    uint32_t touchCount = 0;
};

// A raycast keeping just the closest blocking hit.
class RaycastClosest : public RaycastCallback
{
public:
    RaycastClosest() : RaycastCallback(nullptr, 0) {}
    bool ProcessTouches(const RaycastHit*, uint32_t) override { return false; }
};

struct OverlapHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
};

class OverlapCallback
{
public:
    OverlapCallback(OverlapHit* touchBuffer, uint32_t touchCapacity) : touches(touchBuffer), maxTouches(touchCapacity) {}
    virtual ~OverlapCallback() = default;
    virtual bool ProcessTouches(const OverlapHit* buffer, uint32_t count) = 0;

    OverlapHit* touches;
    uint32_t maxTouches;
    uint32_t touchCount = 0;
};

class Scene
{
public:
    virtual ~Scene() = default;

    virtual void AddActor(RigidActor& actor) = 0;
    // Wakes the bodies the actor touched when asked.
    virtual void RemoveActor(RigidActor& actor, bool wakeTouching = true) = 0;
    // Actors of the type in the scene.
    virtual uint32_t GetActorCount(ActorType type) const = 0;

    virtual void SetGravity(const Vec3& gravity) = 0;
    virtual Vec3 GetGravity() const = 0;
    virtual void SetBounceThresholdVelocity(float velocity) = 0;
    virtual float GetBounceThresholdVelocity() const = 0;
    virtual void SetSimulationEventCallback(SimulationEventCallback* callback) = 0;
    virtual SimulationEventCallback* GetSimulationEventCallback() const = 0;
    virtual CpuDispatcher* GetDispatcher() const = 0;

    // Starts one step of dt seconds as one task on the dispatcher (or runs it
    // here without one). The completion task, when given, gets a reference
    // for the step and loses it when the step is done. The scene must not be
    // changed until FetchResults. A dt that is not positive and finite is
    // reported and starts nothing (the completion task is left alone).
    virtual void Simulate(float dt, LightTask* completion = nullptr) = 0;
    // Whether the step has finished.
    virtual bool CheckResults(bool block) = 0;
    // Waits for the step when block is set (false when not finished without
    // it); then reports the step's events to the callback on this thread.
    virtual bool FetchResults(bool block) = 0;

    virtual bool Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallback& hits,
                         uint32_t hitFlags, const QueryFilterData& filterData,
                         QueryFilterCallback* filterCallback = nullptr) = 0;
    // Every shape that overlaps the box; answers whether any was reported.
    virtual bool OverlapBox(const BoxGeometry& box, const Pose& pose, OverlapCallback& hits,
                            const QueryFilterData& filterData, QueryFilterCallback* filterCallback = nullptr) = 0;

    virtual void Release() = 0;
};
} // namespace physicskit
