/*
 * Shows bodies between fixed steps by writing poses to their transforms while the actors keep the
 * simulated ones. RecordPosesBeforeStep stores the starting pose and clears skip,
 * InterpolateRigidbodies blends from it or carries the current pose on, and ResetInterpolatedPoses
 * writes the actor's pose back before simulation resumes. They share the manager's list of
 * interpolated bodies and the state held in each body.
 */
#include "Runtime/Physics/RigidbodyInterpolation.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics/KitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Transform/Transform.h"

#include "platform/physicskit/KitActors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t kInterpolate = 1;
constexpr uint8_t kExtrapolate = 2;
constexpr float kSmallAngularSpeed = 1e-5f;

// The next node is read after function returns, so function must not unlink the body it is given.
template <class Function>
void ForEachAwakeBody(const PhysicsManager& manager, Function function)
{
    const IntrusiveList<Rigidbody>& bodies = manager.GetInterpolatedBodies();
    for (IntrusiveListNode<Rigidbody>* node = bodies.First(); node != nullptr; node = bodies.After(*node))
    {
        Rigidbody& body = *node->GetOwner();
        if (body.GetActor() != nullptr && !body.GetActor()->IsSleeping())
            function(body);
    }
}

// Builds the quaternion for a turn by speed * dt about the velocity's direction: at 2 rad/s and
// 0.02 s the half angle is 0.02. The negated comparison also sends a NaN speed to identity, and
// slow turns leave before the division by speed.
Quaternionf ExtrapolatedTurn(const Vector3f& angularVelocity, float dt)
{
    const float speed = Magnitude(angularVelocity);
    if (!(speed > kSmallAngularSpeed))
        return Quaternionf::identity;
    const float half = speed * dt * 0.5f;
    const Vector3f axis = angularVelocity * (std::sin(half) / speed);
    const Quaternionf delta(axis.x, axis.y, axis.z, std::cos(half));
    const float length = Magnitude(delta);
    return length < 1e-5f ? Quaternionf::identity : delta / length;
}
} // namespace

void RecordPosesBeforeStep()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager == nullptr)
        return;
    const IntrusiveList<Rigidbody>& bodies = manager->GetInterpolatedBodies();
    for (IntrusiveListNode<Rigidbody>* node = bodies.First(); node != nullptr; node = bodies.After(*node))
    {
        Rigidbody& body = *node->GetOwner();
        Rigidbody::InterpolationState& state = body.GetInterpolation();
        // Cleared for extrapolating bodies too, which need no recorded pose but would otherwise
        // stay skipped.
        state.skip = false;
        if (body.GetInterpolationMode() == kInterpolate && body.GetActor() != nullptr)
        {
            const physicskit::Pose pose = body.GetActor()->GetGlobalPose();
            state.previousPosition = FromKit(pose.p);
            state.previousRotation = FromKit(pose.q);
        }
    }
}

void InterpolateRigidbodies()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager == nullptr || manager->GetLastFixedDeltaTime() <= 0.0f)
        return;
    const DelayedCallClock clock = ReadDelayedCallClock();
    const float sinceStep = static_cast<float>(clock.dynamicTime) - static_cast<float>(clock.fixedTime);
    // With a step of 0.02 and 0.005 since it, t is 0.25, a quarter of the way from the recorded
    // pose to the current one. The clamp keeps a late frame from running past the current pose.
    const float t = std::clamp(sinceStep / manager->GetLastFixedDeltaTime(), 0.0f, 1.0f);
    // The writes below are for display only, so the transform messages stay off until the loop is
    // done; a body treated as moved by its transform would skip until the next step.
    manager->SetColliderTransformMessages(false);
    manager->SetBodyTransformMessages(false);
    ForEachAwakeBody(*manager, [&](Rigidbody& body) {
        if (body.GetInterpolation().skip)
            return;
        const physicskit::RigidDynamic& actor = *body.GetActor();
        const physicskit::Pose pose = actor.GetGlobalPose();
        Vector3f position = FromKit(pose.p);
        Quaternionf rotation = FromKit(pose.q);
        if (body.GetInterpolationMode() == kInterpolate)
        {
            const Rigidbody::InterpolationState& state = body.GetInterpolation();
            position = state.previousPosition * (1.0f - t) + position * t;
            rotation = Slerp(state.previousRotation, rotation, t);
        }
        else if (body.GetInterpolationMode() == kExtrapolate)
        {
            position = position + FromKit(actor.GetLinearVelocity()) * sinceStep;
            // The turn multiplies from the left because the angular velocity is in world space.
            rotation = ExtrapolatedTurn(FromKit(actor.GetAngularVelocity()), sinceStep) * rotation;
        }
        body.GetGameObject().GetTransform().SetPositionAndRotation(position, rotation);
    });
    manager->SetBodyTransformMessages(true);
    manager->SetColliderTransformMessages(true);
}

void ResetInterpolatedPoses()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager == nullptr)
        return;
    ForEachAwakeBody(*manager, [](Rigidbody& body) {
        const physicskit::Pose pose = body.GetActor()->GetGlobalPose();
        body.GetGameObject().GetTransform().SetPositionAndRotationNoNotify(FromKit(pose.p), FromKit(pose.q));
    });
}
