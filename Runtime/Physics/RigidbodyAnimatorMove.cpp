// Root motion of an animator on the body's game object, taken by the body
// so that the simulation, not the animator, places the object.

#include "Runtime/Physics/RigidbodyAnimatorMove.h"
#include "Runtime/Animator/AnimatorMoveData.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

void Rigidbody::AnimatorMove(MessageData& data)
{
    auto* move = static_cast<AnimatorMoveData*>(data.GetPayload());
    // A message without payload, one that another receiver has taken, or a body without an actor
    // ends here with taken unchanged, so a later receiver can still use the motion.
    if (move == nullptr || move->taken || m_Actor == nullptr)
        return;
    const Vector3f delta(move->deltaPosition.x, move->deltaPosition.y, move->deltaPosition.z);
    const Quaternionf rotation(move->rootRotation.x, move->rootRotation.y, move->rootRotation.z,
                               move->rootRotation.w);
    if (m_IsKinematic)
    {
        // The delta is added to the current position, while rootRotation is already the whole
        // target rotation and replaces the old one.
        SetPosition(GetPosition() + delta);
        SetRotation(rotation);
    }
    else
    {
        SetVelocity(AnimatorMoveVelocity(delta, GetRenderingTime().invDeltaTime, move->gravityWeight,
                                         GetRotation(), GetVelocity()));
        const PhysicsManager* manager = GetPhysicsManager();
        if (m_UseGravity && manager != nullptr)
            AddForce(manager->GetGravity() * -(1.0f - move->gravityWeight), 0);
        MoveRotation(rotation);
    }
    move->taken = true;
}

// Only the component along the body's own up axis is blended; the sideways ones follow the
// animation. For an upright body with delta.y 0.02, inverse time 50, current vertical velocity -4
// and weight 0.25, the result is -4 * 0.25 + 1 * 0.75 = -0.25.
Vector3f AnimatorMoveVelocity(const Vector3f& delta, float inverseDeltaTime, float gravityWeight,
                              const Quaternionf& bodyRotation, const Vector3f& currentVelocity)
{
    const Vector3f wanted = delta * inverseDeltaTime;
    const Quaternionf toBody = Conjugate(bodyRotation);
    Vector3f local = RotateVectorByQuat(toBody, wanted);
    const float currentUp = RotateVectorByQuat(toBody, currentVelocity).y;
    local.y = currentUp * gravityWeight + local.y * (1.0f - gravityWeight);
    return RotateVectorByQuat(bodyRotation, local);
}
