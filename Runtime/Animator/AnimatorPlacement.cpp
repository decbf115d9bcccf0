/*
 * Copies a transform's world position, rotation and lossy scale into an animator's placement
 * record, part by part as change flags ask. A full read is the same update with the three flags
 * set, so both paths fill the fourth components alike.
 */
#include "Runtime/Animator/AnimatorPlacement.h"

#include "Runtime/Transform/Transform.h"

namespace
{
float4 Point(const Vector3f& v)
{
    return float4{v.x, v.y, v.z, 0.0f};
}

float4 Rotation(const Quaternionf& q)
{
    return float4{q.x, q.y, q.z, q.w};
}

float4 Scale(const Vector3f& v)
{
    return float4{v.x, v.y, v.z, 1.0f};
}
} // namespace

xform ReadAnimatorPlacement(const Transform& transform)
{
    xform placement;
    // All three flags are needed here: a part left out would keep whatever the fresh record held.
    UpdateAnimatorPlacement(placement, transform,
                            kAnimatorPlacementPosition | kAnimatorPlacementRotation | kAnimatorPlacementScale);
    return placement;
}

void UpdateAnimatorPlacement(xform& placement, const Transform& transform, uint32_t changeFlags)
{
    const bool position = (changeFlags & kAnimatorPlacementPosition) != 0;
    const bool rotation = (changeFlags & kAnimatorPlacementRotation) != 0;
    if (position && rotation)
    {
        // One walk up the hierarchy for both.
        Vector3f p;
        Quaternionf q;
        transform.GetPositionAndRotation(p, q);
        placement.t = Point(p);
        placement.q = Rotation(q);
    }
    else if (position)
        placement.t = Point(transform.GetPosition());
    else if (rotation)
        placement.q = Rotation(transform.GetRotation());
    // Scale is tested apart from the branches above, since it can change with or without the other
    // two.
    if ((changeFlags & kAnimatorPlacementScale) != 0)
        placement.s = Scale(transform.GetLossyScale());
}
