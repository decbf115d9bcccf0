#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Geometry/Intersection.h"

#include <cstdint>

// The per-renderer tests shared by the camera's renderer culling and shadow
// caster culling.

// The node holds a renderer (freed slots and pending removals hold none) whose
// layer is in the mask.
inline bool IsRendererInLayerMask(const SceneNode& node, uint32_t cullingMask)
{
    return node.renderer != nullptr && (cullingMask & (1u << (static_cast<uint32_t>(node.layer) & 31u))) != 0;
}

// The layer's cull distance: planar mode tests the box against a plane along
// farPlaneNormal at the layer's offset; spherical mode compares the box's
// squared distance from the view position with the squared layer distance,
// a distance of 0 meaning unlimited.
bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& bounds);

// Per sphere, sets `mask` in its visibility byte when the sphere reaches the
// inner side of every plane (touching counts); for the others clears it when
// clearOutside, else leaves the byte alone. Other bits are never touched. A
// sphere whose distances are not numbers counts as outside; no planes leave
// every sphere inside.
void CullSpheresAgainstPlanes(const Sphere* spheres, uint32_t count, const Plane* planes, int32_t planeCount,
                              uint8_t* visibility, uint8_t mask, bool clearOutside);

// Whether a box is inside every one of a set of planes; up to the culling
// parameters' plane count the planes are tested four at once.
class BoxInsidePlanes
{
public:
    BoxInsidePlanes(const Plane* planes, int32_t planeCount);
    bool operator()(const AABB& box) const
    {
        return m_PackedCount > 0 ? IntersectAABBOptimizedPlanes(box, m_Blocks, m_PackedCount)
                                 : IntersectAABBPlaneBounds(box, m_Planes, m_PlaneCount);
    }

private:
    const Plane* m_Planes;
    int32_t m_PlaneCount;
    int m_PackedCount = 0;
    PlaneBlock m_Blocks[(SceneCullingParameters::kMaxCullingPlanes + 3) / 4];
};

// Writes to `out`, in order, the indices of [first, first + count) whose boxes
// are inside every plane and that `keep` (called only for those) accepts;
// returns how many. One pass over the range, reading it in memory order.
template <class Keep>
uint32_t CullBoxesAgainstPlanes(const AABB* bounds, uint32_t first, uint32_t count, const Plane* planes,
                                int32_t planeCount, int32_t* out, Keep keep)
{
    const BoxInsidePlanes inside(planes, planeCount);
    uint32_t kept = 0;
    for (uint32_t index = first; index < first + count; ++index)
    {
        if (inside(bounds[index]) && keep(index))
            out[kept++] = static_cast<int32_t>(index);
    }
    return kept;
}
