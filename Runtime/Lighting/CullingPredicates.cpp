/*
 * Holds the distance and plane tests that decide whether boxes and spheres survive a cull. They
 * keep no state between calls, apart from BoxInsidePlanes, which prepares its planes once and is
 * then asked about many boxes.
 */
#include "Runtime/Lighting/CullingPredicates.h"

#include "Runtime/Geometry/Intersection.h"

bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& bounds)
{
    // The mask keeps the index within 32 layers, so layer 33 reads entry 1.
    const float distance = parameters.layerCullDistances[static_cast<uint32_t>(layer) & 31u];
    switch (parameters.layerCullMode)
    {
    case kLayerCullPlanar:
    {
        const Plane layerPlane(parameters.farPlaneNormal, distance);
        return IntersectAABBPlaneBounds(bounds, &layerPlane, 1);
    }
    case kLayerCullSpherical:
        // Comparing squares avoids a square root: with a layer distance of 10, a box whose squared
        // distance is 100 is still kept.
        return distance == 0.0f || AABBSqrDistance(parameters.viewPosition, bounds) <= distance * distance;
    default:
        return true;
    }
}

namespace
{
bool SphereInsidePlanes(const Sphere& sphere, const Plane* planes, int32_t planeCount)
{
    for (int32_t i = 0; i < planeCount; ++i)
    {
        // Written as "not inside" so a NaN distance fails the test.
        if (!(planes[i].GetDistanceToPoint(sphere.center) >= -sphere.radius))
            return false;
    }
    return true;
}
} // namespace

void CullSpheresAgainstPlanes(const Sphere* spheres, uint32_t count, const Plane* planes, int32_t planeCount,
                              uint8_t* visibility, uint8_t mask, bool clearOutside)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        if (SphereInsidePlanes(spheres[i], planes, planeCount))
            visibility[i] = static_cast<uint8_t>(visibility[i] | mask);
        else if (clearOutside)
            visibility[i] = static_cast<uint8_t>(visibility[i] & ~mask);
    }
}

BoxInsidePlanes::BoxInsidePlanes(const Plane* planes, int32_t planeCount)
    : m_Planes(planes), m_PlaneCount(planeCount)
{
    // Outside this range m_PackedCount stays 0, which makes the call operator use the plain test
    // on the caller's plane array. That array must therefore outlive this object.
    if (planeCount > 0 && planeCount <= SceneCullingParameters::kMaxCullingPlanes)
        m_PackedCount = PrepareOptimizedPlanes(planes, planeCount, m_Blocks);
}
