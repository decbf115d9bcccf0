/*
 * Carries evaluated values from a ValueArray into the scene along the curves of an
 * AnimationBindingSet. Transform channels find their value by a per-channel slot, floats and
 * object references by their place in the set's arrays, and a skeleton pose by node number.
 * Transform writes only mark changes, so a caller finishes with WriteRootTransformValues or
 * SendBindingTransformChanges. Float and reference writes notify their targets themselves, through
 * WriteGrouped.
 */
#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animation/Binding/TransformChannelSlots.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using namespace halvane::animation;

// How a target learns that animation wrote its fields.
constexpr auto kAnimatedFieldsWritten = static_cast<AwakeFromLoadMode>(16);

Vector3f ToVector(const float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Normalised, and the identity for a rotation of no length or no number.
Quaternionf ToRotation(const float4& q)
{
    const float4 unit = halvane::math::QuatNormalize(q);
    return Quaternionf(unit.x, unit.y, unit.z, unit.w);
}

// The no-notify setters compare first and only mark what changed; delivery
// is the caller's.
void WriteChannel(Transform& target, uint32_t attribute, int32_t slot, const ValueArray& values)
{
    // Both rotation forms read the quaternion array, because an Euler binding is given a rotation
    // index like any other. When ElementAt gives null the property keeps what it has.
    switch (attribute)
    {
    case kBindTransformPosition:
        if (const float4* value = ElementAt(values.m_PositionValues, slot))
            target.SetLocalPositionNoNotify(ToVector(*value));
        break;
    case kBindTransformRotation:
    case kBindTransformEuler:
        if (const float4* value = ElementAt(values.m_QuaternionValues, slot))
            target.SetLocalRotationNoNotify(ToRotation(*value));
        break;
    case kBindTransformScale:
        if (const float4* value = ElementAt(values.m_ScaleValues, slot))
            target.SetLocalScaleNoNotify(ToVector(*value));
        break;
    default:
        break;
    }
}

// Runs of changed values on one target notify it once. A write may run code
// that destroys a target: its curves are zeroed then, so a target is only
// notified while a curve still names it.
template <class Write>
void WriteGrouped(const BoundCurve* curves, uint32_t count, Write write)
{
    // With changed curves on targets A, A, B, the third triggers A's notification and the final
    // call B's. An unchanged curve does not end a run, but A, B, A notifies A twice.
    const BoundCurve* lastChanged = nullptr;
    Object* lastTarget = nullptr;
    auto notify = [&]
    {
        if (lastChanged != nullptr && lastChanged->targetObject == lastTarget)
            lastTarget->AwakeFromLoad(kAnimatedFieldsWritten);
    };
    for (uint32_t i = 0; i < count; ++i)
    {
        if (curves[i].kind == kBoundCurveUnbound || !write(curves[i], i))
            continue;
        Object* target = curves[i].targetObject;
        if (lastChanged != nullptr && target != lastTarget)
            notify();
        lastChanged = &curves[i];
        lastTarget = target;
    }
    notify();
}
} // namespace

void WriteTransformValues(const AnimationBindingSet& set, const ValueArray& values, const Transform& root)
{
    TransformChannelSlots slots;
    for (uint32_t i = 0; i < set.transformCount; ++i)
    {
        const BoundCurve& curve = set.transforms[i];
        const auto attribute = static_cast<uint32_t>(curve.kind);
        // Taken before the skip below, so a destroyed target or the root still uses up its slot.
        // If the second of three position curves is skipped, the third must still read position 2,
        // not 1.
        const int32_t slot = slots.Next(attribute);
        if (curve.targetObject == nullptr || curve.targetObject == &root)
            continue;
        WriteChannel(*static_cast<Transform*>(curve.targetObject), attribute, slot, values);
    }
}

void WriteRootTransformValues(const AnimationBindingSet& set, const ValueArray& values, Transform& root,
                              bool rootMotionOwnsRoot)
{
    // Root motion replaces only position and rotation; the clips' scale is written either way.
    if (!rootMotionOwnsRoot)
    {
        WriteChannel(root, kBindTransformPosition, set.rootPositionIndex, values);
        WriteChannel(root, kBindTransformRotation, set.rootRotationIndex, values);
    }
    WriteChannel(root, kBindTransformScale, set.rootScaleIndex, values);
    root.SendPendingChanges();
}

bool HasRootTransformValues(const AnimationBindingSet& set, bool rootMotionOwnsRoot)
{
    // Mirrors the conditions of WriteRootTransformValues. With position index 0 and the other two
    // at -1 the answer is true, but false once root motion owns the root, since only scale would
    // then be written.
    if (rootMotionOwnsRoot || (set.rootPositionIndex == -1 && set.rootRotationIndex == -1))
        return set.rootScaleIndex != -1;
    return true;
}

void WriteFloatValues(const AnimationBindingSet& set, const ValueArray& values)
{
    // A curve's place in the array is also its index in m_FloatValues, so a destroyed curve has to
    // keep its place; closing the gap would shift every later value.
    WriteGrouped(set.floats, set.floatCount,
                 [&values](const BoundCurve& curve, uint32_t i)
                 {
                     const float* value = ElementAt(values.m_FloatValues, static_cast<int32_t>(i));
                     return value != nullptr && SetBoundFloatValue(curve, *value);
                 });
}

void WriteObjectReferenceValues(const AnimationBindingSet& set, const ValueArray& values)
{
    // References count from zero in m_IntValues, apart from the floats: even with five float
    // curves in the set, the first reference reads int 0.
    WriteGrouped(set.pptrs, set.pptrCount,
                 [&values](const BoundCurve& curve, uint32_t i)
                 {
                     const int32_t* value = ElementAt(values.m_IntValues, static_cast<int32_t>(i));
                     return value != nullptr && SetBoundPPtrValue(curve, *value);
                 });
}

void WriteSkeletonPose(const SkeletonBindingSet& skeleton, const SkeletonPose& pose, uint32_t firstNode)
{
    const std::span<const xform> nodes = pose.Xforms();
    // Stops at the shorter of skeleton and pose, and a firstNode past either writes nothing. Node
    // scale is not touched.
    for (uint32_t node = firstNode; node < skeleton.nodeCount && node < nodes.size(); ++node)
    {
        Transform* transform = skeleton.nodeTransforms[node];
        if (transform == nullptr)
            continue;
        transform->SetLocalPositionNoNotify(ToVector(nodes[node].t));
        transform->SetLocalRotationNoNotify(ToRotation(nodes[node].q));
    }
}

void SendBindingTransformChanges(Transform& root)
{
    root.SendPendingChanges();
}
