#pragma once

#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/SceneQueries.h"

// What the published queries ask of the physics module at each call: the
// scene and setting the manager has now, its reusable arrays, and the game
// object a hit on a collider reports (its rigid body's, else its own).
class SceneQueryHost
{
public:
    virtual ~SceneQueryHost() = default;
    virtual SceneQueryContext GetSceneQueryContext() = 0;
    virtual SceneQueryBuffers& GetSceneQueryBuffers() = 0;
    virtual GameObject* GetColliderHitOwner(const Collider& collider) = 0;
};

// The engine's scene-query interface over the kit, published while the kit runs.
class SceneRaycast final : public IRaycast
{
public:
    explicit SceneRaycast(SceneQueryHost& host) : m_Host(host) {}

    int BatchIntersect(const dynamic_array<ParticleRay>& rays, dynamic_array<ParticleRayHit>& hits,
                       uint32_t layerMask, bool includeDynamic, int shapeCapacity,
                       QueryTriggerInteraction triggerHandling, bool acceptStartInside) override;
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggerHandling,
                 RaycastHit& hit) override;
    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggerHandling,
                    dynamic_array<RaycastHit>& hits) override;
    GameObject* GetHitOwner(const RaycastHit& hit) override;

private:
    SceneQueryHost& m_Host;
};
