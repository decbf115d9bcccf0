#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/IntrusiveList.h"

#include <cstdint>

namespace physicskit
{
class RigidDynamic;
}

// Freeze bits of m_Constraints.
enum RigidbodyConstraints : int32_t
{
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

// Puts its game object under the simulation: one dynamic kit actor whose
// shapes are the colliders of the game object and of children without a
// closer body. A kinematic body is moved by scripts or its transform and
// pushes what it meets.
class Rigidbody : public Component
{
    ORVEX_DECLARE_CLASS(Rigidbody, Component, ClassID::Rigidbody, false)
    ORVEX_DECLARE_SERIALIZE(Rigidbody)
public:
    static constexpr float kMinimumMass = 1e-7f;
    static constexpr float kMaximumMass = 1e9f;

    Rigidbody(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    void SupportedMessagesDidChange(uint32_t supportedMessages) override;

    // Creates the actor, or moves it into or out of the scene.
    void UpdateActor(bool inScene);
    // Releases the actor; with recreateColliders its colliders build again
    // without this body (on a parent body or as static shapes).
    void ReleaseActor(bool recreateColliders);
    void UpdateMassProperties();

    physicskit::RigidDynamic* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene; }

    float GetMass() const;
    // Clamped to [1e-7, 1e9].
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(int32_t constraints);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int32_t mode);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    uint8_t GetInterpolationMode() const { return m_Interpolate; }
    bool HasAutomaticInertia() const { return m_AutomaticInertia; }

    // SetCenterOfMass, the velocity and position setters and AddForce refuse
    // a vector that is not finite (AddForce also one that its scaling by the
    // mass makes so) with an error naming the body, and change nothing.
    void SetCenterOfMass(const Vector3f& center);
    Vector3f GetCenterOfMass() const;
    void SetInertiaTensor(const Vector3f& inertia);
    void SetInertiaTensorRotation(const Quaternionf& rotation);

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetVelocity() const;
    Vector3f GetAngularVelocity() const;
    // Frozen axes' components become 0.
    void SetVelocity(const Vector3f& velocity);
    void SetAngularVelocity(const Vector3f& velocity);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    // Mode 0 force, 1 impulse, 2 velocity change, 5 acceleration (3 and 4
    // and anything else a force).
    void AddForce(const Vector3f& force, int32_t mode);
    void WakeUp();
    bool IsSleeping() const;

    // Set by transform-driven moves of a kinematic body: the next write-back
    // leaves the transform alone.
    bool GetKeepTransform() const { return m_KeepTransform; }
    void ClearKeepTransform() { m_KeepTransform = false; }

    // After a step: frozen position axes take back their pre-step values
    // and frozen rotation axes lose what the step gave them.
    void ApplyConstraintsAfterStep();

    void TransformChanged(MessageData& data);
    // Takes an animator's root motion (unless another receiver did): a
    // kinematic body is placed by the delta and turned to the rotation, a
    // dynamic one is given the velocity to get there.
    void AnimatorMove(MessageData& data);

    IntrusiveListNode<Rigidbody>& GetOrderNode() { return m_OrderNode; }

    // The pose before the last step, for bodies that interpolate; a body
    // that was teleported or moved by its transform skips until the next step.
    struct InterpolationState
    {
        Vector3f previousPosition{0.0f, 0.0f, 0.0f};
        Quaternionf previousRotation = Quaternionf::identity;
        bool skip = true;
    };
    InterpolationState& GetInterpolation() { return m_Interpolation; }
    // Links or unlinks the body in the manager's interpolated list: linked
    // while it interpolates and its actor is in the scene.
    void UpdateInterpolationNode();
    void SetInterpolation(uint8_t mode);

private:
    void ApplyAllSettings();
    bool HasNonConvexMeshCollider() const;
    void SendForceRecreateCollider();
    void SetKinematicTargetPosition(const Vector3f& position);
    void SetKinematicTargetRotation(const Quaternionf& rotation);
    void ApplyRotationConstraints();
    void TakePoseFromTransform();

    IntrusiveListNode<Rigidbody> m_OrderNode;
    IntrusiveListNode<Rigidbody> m_InterpolationNode;
    InterpolationState m_Interpolation;
    physicskit::RigidDynamic* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InScene = false;
    bool m_AutomaticInertia = true;
    bool m_AutomaticCenterOfMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;
    int32_t m_ShapesCollisionDetection = 0;
    bool m_DetectCollisions = true;
    bool m_ShapesDetectCollisions = true;
    uint8_t m_Interpolate = 0;
    bool m_KeepTransform = false;
};

// Whether q is usable as a rotation: finite components and a length within
// 0.01 of 1.
bool IsUnitQuaternion(const Quaternionf& q);
