/*
 * Turns collider fields and the transform's world scale into box, sphere and capsule sizes, and
 * message bits and body modes into filter words. Each result depends on the arguments alone, with
 * no shared state or call order. Capsule size and rotation both go through CapsuleAxis, so they
 * agree on the axis for any stored direction.
 */
#include "Runtime/Physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
float LargestAbsolute(float a, float b)
{
    return std::max(std::fabs(a), std::fabs(b));
}
} // namespace

physicskit::BoxGeometry ComputeBoxGeometry(const Vector3f& size, const Vector3f& scale)
{
    physicskit::BoxGeometry box;
    float* half[] = {&box.halfExtents.x, &box.halfExtents.y, &box.halfExtents.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The sign is dropped, so a mirrored axis keeps its size: size 2 at scale -3 gives 3. A
        // NaN fails the comparison below and takes the floor.
        const float h = std::fabs(size[axis] * scale[axis] * 0.5f);
        *half[axis] = h > kMinimumBoxHalfExtent ? h : kMinimumBoxHalfExtent;
    }
    return box;
}

physicskit::SphereGeometry ComputeSphereGeometry(float radius, const Vector3f& scale)
{
    // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float largest = std::max(LargestAbsolute(scale.x, scale.y), std::fabs(scale.z));
    physicskit::SphereGeometry sphere;
    sphere.radius = std::max(kMinimumRoundDimension, std::fabs(radius * largest));
    return sphere;
}

int CapsuleAxis(int32_t direction)
{
    return direction == 1 || direction == 2 ? direction : 0;
}

physicskit::CapsuleGeometry ComputeCapsuleGeometry(float radius, float height, int32_t direction,
                                                    const Vector3f& scale)
{
    const int d = CapsuleAxis(direction);
    const int a = (d + 1) % 3;
    const int b = (d + 2) % 3;
    physicskit::CapsuleGeometry capsule;
    capsule.radius = std::max(kMinimumRoundDimension, radius * LargestAbsolute(scale[a], scale[b]));
    // The height includes both round caps: height 2 with radius 0.5 leaves a segment of 1, so
    // halfHeight is 0.5.
    const float fullHeight = std::max(kMinimumRoundDimension, std::fabs(height * scale[d]));
    // The clamped radius: a negative one must not lengthen the segment.
    float segment = fullHeight - 2.0f * capsule.radius;
    if (segment < kMinimumRoundDimension)
        segment = kMinimumRoundDimension;
    capsule.halfHeight = segment * 0.5f;
    return capsule;
}

Quaternionf CapsuleDirectionRotation(int32_t direction)
{
    switch (CapsuleAxis(direction))
    {
    case 1:
        // Takes X to -Y, and the next case takes it to -Z; a capsule is symmetric, so the sign
        // makes no difference.
        return Quaternionf(0.0f, 0.0f, -0.70710677f, 0.70710677f);
    case 2:
        return Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    default:
        return Quaternionf::identity;
    }
}

uint32_t ContactReportRequest(uint32_t supportedMessages)
{
    // Stay is tested first: its request is the enter/exit one plus 0x800.
    if ((supportedMessages & kSupportsCollisionStay) != 0)
        return kReportTouchFoundPersistsLost;
    if ((supportedMessages & kSupportsCollisionEnterExit) != 0)
        return kReportTouchFoundLost;
    return 0;
}

uint32_t DynamicBodyModeBits(int32_t collisionDetectionMode)
{
    switch (collisionDetectionMode)
    {
    case 1:
        return kShapeOnDynamicActor | kShapeContinuous;
    case 2:
        return kShapeOnDynamicActor | kShapeContinuousDynamic;
    default:
        return kShapeOnDynamicActor;
    }
}
