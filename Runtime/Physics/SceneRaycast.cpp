/*
 * Forwards the engine's scene-query interface to the free query functions of the same names. Each
 * call asks the host afresh for the context, so a scene or trigger setting that changed between
 * queries takes effect at once and nothing is cached here. Only the all-hits query also borrows
 * the host's reusable arrays, and its results are copied out to the caller.
 */
#include "Runtime/Physics/SceneRaycast.h"

int SceneRaycast::BatchIntersect(const dynamic_array<ParticleRay>& rays, dynamic_array<ParticleRayHit>& hits,
                                 uint32_t layerMask, bool includeDynamic, int shapeCapacity,
                                 QueryTriggerInteraction triggerHandling, bool acceptStartInside)
{
    return ::BatchIntersect(m_Host.GetSceneQueryContext(), rays, hits, layerMask, includeDynamic, shapeCapacity,
                            triggerHandling, acceptStartInside);
}

bool SceneRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggerHandling, RaycastHit& hit)
{
    return ::Raycast(m_Host.GetSceneQueryContext(), ray, maxDistance, hit, layerMask, triggerHandling);
}

void SceneRaycast::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggerHandling, dynamic_array<RaycastHit>& hits)
{
    const dynamic_array<RaycastHit>& found = ::RaycastAll(m_Host.GetSceneQueryContext(), m_Host.GetSceneQueryBuffers(),
                                                          ray, maxDistance, layerMask, triggerHandling);
    // The found hits live in the host's shared array, which the next all-hits query overwrites, so
    // they are copied. They are appended: entries already in the caller's array stay in front.
    hits.reserve(hits.size() + found.size());
    for (size_t i = 0; i < found.size(); ++i)
        hits.push_back(found[i]);
}

GameObject* SceneRaycast::GetHitOwner(const RaycastHit& hit)
{
    return hit.collider != nullptr ? m_Host.GetColliderHitOwner(*hit.collider) : nullptr;
}
