/*
 * Carries one observed component's state through a StatePacker, with the same code for both
 * directions. SerializeObservedState picks a routine by the component's class. Each routine loads
 * the current values when writing, passes them through the packer in a fixed order, and when
 * reading applies them only if the packer is still intact. Sender and receiver must therefore
 * agree on the order and number of values, since nothing in the stream names them.
 */
#include "Runtime/Networking/NetworkObservedState.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>
#include <vector>

namespace
{
// Positions and motion drift below these without being sent again.
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kAnimationDelta = 0.01f;
constexpr float kShortestRotation = 0.00001f;

// The values are passed by reference, so the packer sends them when writing and overwrites them
// when reading. The delta is how far a value may drift before it counts as changed.
void SerializeFloats(StatePacker& packer, float* values, int count, float maxDelta)
{
    for (int i = 0; i < count; ++i)
        packer.SerializeFloat(values[i], maxDelta);
}

ObservedStateResult SerializeRigidbody(Component& body, StatePacker& packer)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return ObservedStateResult::kUnsupported;
    // Starts zeroed and is filled from the physics module only when writing; when reading, the
    // packer supplies the values.
    RigidbodyState state{};
    if (packer.IsWriting())
        physics->GetRigidbodyState(body, state);
    SerializeFloats(packer, state.position, 3, kPositionDelta);
    SerializeFloats(packer, state.rotation, 4, kRotationDelta);
    SerializeFloats(packer, state.velocity, 3, kPositionDelta);
    SerializeFloats(packer, state.angularVelocity, 3, kPositionDelta);
    // A packet that ended early leaves the state partly filled, so the body keeps its old motion.
    if (packer.IsReading() && packer.IsOk())
        physics->SetRigidbodyState(body, state);
    return ObservedStateResult::kDone;
}

Quaternionf NormalisedOrIdentity(const Quaternionf& rotation)
{
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                   rotation.z * rotation.z + rotation.w * rotation.w);
    // Written as a negation so that a NaN length, for which every comparison is false, also yields
    // identity. A near-zero length would blow up in the division below. (0, 0, 0, 2) has length 2
    // and becomes (0, 0, 0, 1).
    if (!(length >= kShortestRotation))
        return Quaternionf::identity;
    return Quaternionf(rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length);
}

ObservedStateResult SerializeTransform(Transform& transform, StatePacker& packer)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.SerializeVector3(position, kPositionDelta);
    packer.SerializeQuaternion(rotation, kRotationDelta);
    packer.SerializeVector3(scale, kPositionDelta);
    if (packer.IsWriting() || !packer.IsOk())
        return ObservedStateResult::kDone;
    // Received components are rounded or arbitrary, so they are brought back to unit length before
    // the comparison and before they reach the transform.
    rotation = NormalisedOrIdentity(rotation);
    // An update that changes nothing leaves the transform untouched, which spares whatever setting
    // it sets off.
    if (position == transform.GetLocalPosition() && rotation == transform.GetLocalRotation() &&
        scale == transform.GetLocalScale())
        return ObservedStateResult::kDone;
    transform.SetLocalTRS(position, rotation, scale);
    return ObservedStateResult::kDone;
}

ObservedStateResult SerializeAnimation(Component& animation, StatePacker& packer)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    if (provider == nullptr)
        return ObservedStateResult::kUnsupported;
    // The count isn't sent: each end uses that of its own component, so both need the same
    // animation states in the same order for the records to line up.
    const int32_t count = provider->GetNetworkStateCount(animation);
    if (count <= 0)
        return ObservedStateResult::kDone;
    std::vector<AnimationStateNetworkRecord> records(static_cast<size_t>(count),
                                                     AnimationStateNetworkRecord{});
    if (packer.IsWriting())
        provider->WriteNetworkStates(animation, records.data(), count);
    for (AnimationStateNetworkRecord& record : records)
    {
        packer.SerializeBool(record.enabled);
        packer.SerializeFloat(record.weight, kAnimationDelta);
        packer.SerializeFloat(record.time, kAnimationDelta);
    }
    if (packer.IsReading() && packer.IsOk())
        provider->ApplyNetworkStates(animation, records.data(), count);
    return ObservedStateResult::kDone;
}
} // namespace

ObservedStateResult SerializeObservedState(Component* observed, StatePacker& packer,
                                           const NetworkCallInfo& info)
{
    if (observed == nullptr)
        return ObservedStateResult::kMissing;
    if (observed->IsDerivedFrom(ClassID::Rigidbody))
        return SerializeRigidbody(*observed, packer);
    if (observed->IsDerivedFrom(ClassID::Transform))
        return SerializeTransform(static_cast<Transform&>(*observed), packer);
    if (observed->IsDerivedFrom(ClassID::Animation))
        return SerializeAnimation(*observed, packer);
    if (observed->IsDerivedFrom(ClassID::MonoBehaviour))
    {
        const NetworkScriptHooks& hooks = GetNetworkScriptHooks();
        // Without a script hook nothing is written or read, and the caller is told so by the
        // result.
        if (hooks.serializeState == nullptr)
            return ObservedStateResult::kUnsupported;
        hooks.serializeState(*observed, packer, info);
        return ObservedStateResult::kDone;
    }
    return ObservedStateResult::kUnsupported;
}
