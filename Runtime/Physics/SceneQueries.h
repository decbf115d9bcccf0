#pragma once

#include "Runtime/Modules/IRaycast.h"
#include "platform/physicskit/KitGeometry.h"

#include <cstdint>
#include <vector>

namespace physicskit
{
class Scene;
}

// Ray questions against the colliders in the kit scene: the closest hit, all
// hits, and the particles' batched segment test. Shapes are filtered by
// layer mask (their query word 0's low byte), trigger handling and their
// body's detect-collisions flag (bit 16 of simulation word 2). The kit's
// shape user link is the shape's Collider, the actor's the Rigidbody (null
// for a collider's own static actor).

// The physics manager's reusable arrays: the kit's touch buffer and the
// result of the latest all-hits raycast, each room for 128 reserved.
class SceneQueryBuffers
{
public:
    static constexpr uint32_t kReserved = 128;
    SceneQueryBuffers();
    physicskit::RaycastHit* Touches() { return m_Touches.data(); }
    dynamic_array<RaycastHit>& Results() { return m_Results; }

private:
    std::vector<physicskit::RaycastHit> m_Touches;
    dynamic_array<RaycastHit> m_Results;
};

// What a query runs against: the kit scene (none without the kit) and the
// manager's queries-hit-triggers setting, which trigger handling 0 follows.
struct SceneQueryContext
{
    physicskit::Scene* scene = nullptr;
    bool queriesHitTriggers = true;
};

// The closest hit; false (the record untouched) without one. An infinite
// maximum distance reaches the whole scene.
bool Raycast(const SceneQueryContext& context, const Ray& ray, float maxDistance, RaycastHit& hit,
             uint32_t layerMask, QueryTriggerInteraction triggerHandling);
// Every hit, nearest first, in the buffers' result array (valid until the next call).
const dynamic_array<RaycastHit>& RaycastAll(const SceneQueryContext& context, SceneQueryBuffers& buffers,
                                            const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggerHandling);
// The closest non-trigger hit of each segment among at most shapeCapacity
// shapes near all segments; answers the number of hits appended.
int BatchIntersect(const SceneQueryContext& context, const dynamic_array<ParticleRay>& rays,
                   dynamic_array<ParticleRayHit>& hits, uint32_t layerMask, bool includeDynamic, int shapeCapacity,
                   QueryTriggerInteraction triggerHandling, bool acceptStartInside);

// Whether trigger shapes are hit for a query's trigger handling.
bool QueriesHitTriggers(const SceneQueryContext& context, QueryTriggerInteraction triggerHandling);
