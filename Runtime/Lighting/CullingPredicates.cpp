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

uint32_t CullBoxesAgainstPlanes(const AABB* bounds, int32_t* indices, uint32_t count, const Plane* planes,
                                int32_t planeCount)
{
    uint32_t kept = 0;
    // Up to the culling parameters' plane count, four planes are tested at once.
    if (planeCount > 0 && planeCount <= SceneCullingParameters::kMaxCullingPlanes)
    {
        PlaneBlock blocks[(SceneCullingParameters::kMaxCullingPlanes + 3) / 4];
        const int packedCount = PrepareOptimizedPlanes(planes, planeCount, blocks);
        for (uint32_t i = 0; i < count; ++i)
        {
            const int32_t index = indices[i];
            if (IntersectAABBOptimizedPlanes(bounds[index], blocks, packedCount))
                indices[kept++] = index;
        }
        return kept;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t index = indices[i];
        if (IntersectAABBPlaneBounds(bounds[index], planes, planeCount))
            indices[kept++] = index;
    }
    return kept;
}
