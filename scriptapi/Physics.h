/*
 * Declares the ray queries in two forms, with origin and direction as separate vectors or packed
 * in a Ray. The Ray forms only unpack the value and call the vector forms, which leaves one route
 * to the engine for a single hit and one for an array of hits.
 */
#pragma once

#include "scriptapi/Ray.h"
#include "scriptapi/RaycastHit.h"

#include "platform/brisol/Array.h"

#include <cstdint>

namespace OrvexEngine
{

// Ray questions to the physics scene. A direction no longer than 1e-5 hits
// nothing.
class Physics : public brisol::Object
{
    BRISOL_CLASS(Physics, brisol::Object)

public:
    // Distance and layer mask have no defaults, so a caller must state both.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal)
    {
        // The trigger setting is passed on explicitly; left out, the inner call would silently
        // fall back to UseGlobal.
        return Raycast(ray.m_Origin, ray.m_Direction, hit, maxDistance, layerMask, queryTriggerInteraction);
    }
    // Every hit along the ray, nearest first.
    static brisol::Ref<brisol::ArrayOf<RaycastHit>> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static brisol::Ref<brisol::ArrayOf<RaycastHit>> RaycastAll(
        Ray ray, float maxDistance, int32_t layerMask,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal)
    {
        return RaycastAll(ray.m_Origin, ray.m_Direction, maxDistance, layerMask, queryTriggerInteraction);
    }
};

} // namespace OrvexEngine
