#include "Runtime/Lighting/CullingPredicates.h"

#include "Runtime/Geometry/Intersection.h"

bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& bounds)
{
    const float distance = parameters.layerCullDistances[static_cast<uint32_t>(layer) & 31u];
    switch (parameters.layerCullMode)
    {
    case kLayerCullPlanar:
    {
        const Plane layerPlane(parameters.farPlaneNormal, distance);
        return IntersectAABBPlaneBounds(bounds, &layerPlane, 1);
    }
    case kLayerCullSpherical:
        return distance == 0.0f || AABBSqrDistance(parameters.viewPosition, bounds) <= distance * distance;
    default:
        return true;
    }
}

BoxInsidePlanes::BoxInsidePlanes(const Plane* planes, int32_t planeCount)
    : m_Planes(planes), m_PlaneCount(planeCount)
{
    if (planeCount > 0 && planeCount <= SceneCullingParameters::kMaxCullingPlanes)
        m_PackedCount = PrepareOptimizedPlanes(planes, planeCount, m_Blocks);
}
