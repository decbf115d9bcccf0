/*
 * Keeps a rigid body component and its kit actor in step. Settings such as mass and drag live in
 * fields, so they survive without an actor; AwakeFromLoad gets the actor through UpdateActor,
 * applies the settings and takes the pose from the transform. From then on the actor holds the
 * pose and velocities: the physics step writes the pose back, and TransformChanged carries outside
 * moves in. Deactivate takes the actor out of the scene and Cleanup releases it. m_InScene implies
 * an actor, and m_KeepTransform marks a kinematic body whose transform is the source of its pose.
 */
#include "Runtime/Physics/Rigidbody.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ColliderGeometry.h"
#include "Runtime/Physics/KitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTypes.h"

#include "platform/physicskit/KitPhysics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

namespace
{
constexpr float kMinimumInertia = 1.1920929e-7f;

void ReportRotationNotUnit(int32_t instanceID)
{
    ReportLogMessage("Rotation quaternions must be unit length.", 0, "", 0, kLogModeError, instanceID);
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A value that is not finite would spread through the solver to every body
// this one touches: it is refused before it reaches the actor.
bool RefuseNonFinite(const Vector3f& value, const char* error, int32_t instanceID)
{
    if (IsFinite(value))
        return false;
    ReportLogMessage(error, 0, "", 0, kLogModeError, instanceID);
    return true;
}

std::vector<physicskit::Shape*> ShapesOf(const physicskit::RigidActor& actor)
{
    // A snapshot rather than a live view, so callers can release or rebuild shapes while looping.
    // It is cut to the number of shapes the kit wrote.
    std::vector<physicskit::Shape*> shapes(actor.GetShapeCount());
    shapes.resize(actor.GetShapes(shapes.data(), static_cast<uint32_t>(shapes.size())));
    return shapes;
}

Collider* ColliderOf(const physicskit::Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

// NaN counts as the smallest mass.
float ClampedMass(float mass)
{
    return mass > Rigidbody::kMinimumMass ? std::min(mass, Rigidbody::kMaximumMass) : Rigidbody::kMinimumMass;
}

// Relies on the x, y and z flags being neighbouring bits: with only the y flag set, (3, 4, 5)
// becomes (3, 0, 5).
Vector3f ZeroFrozen(Vector3f v, int32_t constraints, int32_t firstBit)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if ((constraints & (firstBit << axis)) != 0)
            v[axis] = 0.0f;
    }
    return v;
}
} // namespace

bool IsUnitQuaternion(const Quaternionf& q)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return false;
    // The tolerance is on the length: 0.995 passes, 1.02 does not, and an all-zero quaternion
    // fails with a difference of 1.
    return std::fabs(Magnitude(q) - 1.0f) < 0.01f;
}

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_OrderNode(this), m_InterpolationNode(this)
{
}

// Derives list membership from the mode, the scene and the manager, so it is called after a change
// of these; a second call changes nothing.
void Rigidbody::UpdateInterpolationNode()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (m_Interpolate == 0 || !m_InScene || manager == nullptr)
    {
        m_InterpolationNode.Unlink();
        return;
    }
    if (m_InterpolationNode.IsLinked())
        return;
    // A body joining the list starts from a blank state, without poses from an earlier stay.
    m_Interpolation = InterpolationState{};
    manager->AddInterpolatedBody(m_InterpolationNode);
}

void Rigidbody::SetInterpolation(uint8_t mode)
{
    m_Interpolate = mode;
    UpdateInterpolationNode();
}

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler(ClassID::Rigidbody, kOnTransformChanged,
                           &ForwardMessage<Rigidbody, &Rigidbody::TransformChanged>, kMessageDataInt);
    RegisterMessageHandler(ClassID::Rigidbody, kOnAnimatorMoveBuiltin,
                           &ForwardMessage<Rigidbody, &Rigidbody::AnimatorMove>, kOnAnimatorMoveBuiltin.parameterType);
}

void Rigidbody::Reset()
{
    Component::Reset();
    m_Mass = 1.0f;
    m_AngularDrag = 0.05f;
    m_Drag = 0.0f;
    m_Constraints = 0;
    m_IsKinematic = false;
    m_UseGravity = true;
    m_CollisionDetection = 0;
    m_Interpolate = 0;
    if (m_Actor != nullptr)
    {
        // Works on a live actor because SetIsKinematic compares with the actor's own flag, not
        // with the field just overwritten.
        ApplyAllSettings();
        WakeUp();
        return;
    }
    m_DetectCollisions = true;
}

void Rigidbody::CheckConsistency()
{
    Component::CheckConsistency();
    // Stored bytes may hold any float; the actor takes this mass as it is.
    m_Mass = ClampedMass(m_Mass);
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->GetMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = ClampedMass(mass);
    if (m_Actor == nullptr)
        return;
    // With automatic inertia the tensor depends on the mass and is worked out again; a tensor set
    // by hand stays while only the mass changes.
    if (m_AutomaticInertia)
        UpdateMassProperties();
    else
        m_Actor->SetMass(m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        // A sleeping body would not start to fall without this; switching gravity off needs no
        // waking.
        if (use)
            WakeUp();
        m_Actor->SetActorFlag(physicskit::kActorDisableGravity, !use);
    }
    m_UseGravity = use;
}

bool Rigidbody::HasNonConvexMeshCollider() const
{
    if (m_Actor == nullptr)
        return false;
    for (physicskit::Shape* shape : ShapesOf(*m_Actor))
    {
        if (shape->GetGeometryType() == physicskit::kGeometryTriangleMesh && ColliderOf(shape) != nullptr &&
            ColliderOf(shape)->GetClassID() == ClassID::MeshCollider)
            return true;
    }
    return false;
}

void Rigidbody::SendForceRecreateCollider()
{
    // Goes to the whole hierarchy, since the colliders of this body may sit on child objects.
    GetGameObject().GetTransform().SendMessageToHierarchy(kForceRecreateCollider);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr)
        return;
    const bool actorKinematic = (m_Actor->GetRigidBodyFlags() & physicskit::kBodyKinematic) != 0;
    if (actorKinematic == kinematic)
        return;
    // A concave mesh shape may only hang on a kinematic body: rebuild it
    // around the switch so it lives on the right side of it.
    const bool concave = HasNonConvexMeshCollider();
    if (concave && !kinematic && m_InScene)
        SendForceRecreateCollider();
    m_Actor->SetRigidBodyFlag(physicskit::kBodyKinematic, kinematic);
    if (concave && kinematic && m_InScene)
        SendForceRecreateCollider();
    UpdateMassProperties();
    // Takes the kit's answer, so the field cannot claim a switch that the kit did not make.
    m_IsKinematic = (m_Actor->GetRigidBodyFlags() & physicskit::kBodyKinematic) != 0;
    m_KeepTransform = false;
    UpdateInterpolationNode();
    if (!m_IsKinematic)
        WakeUp();
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    if (constraints == m_Constraints)
        return;
    // True when a bit was set and no longer is: going from 6 to 2 leaves 4, which wakes the body,
    // while 2 to 6 leaves 0 and lets it sleep.
    const bool released = (m_Constraints & ~constraints) != 0;
    m_Constraints = constraints;
    if (m_Actor == nullptr)
        return;
    if (released)
        WakeUp();
    // For a dynamic body with automatic inertia this works the tensor out anew, giving a released
    // axis its inertia back before the still frozen ones are zeroed again.
    UpdateMassProperties();
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    // The second field is the mode the shapes were built with. After loading, the first may
    // already hold the new mode while the shapes have the old one, so both must match before the
    // rebuild is skipped.
    if (mode == m_CollisionDetection && mode == m_ShapesCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_ShapesCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    for (physicskit::Shape* shape : ShapesOf(*m_Actor))
    {
        if (Collider* collider = ColliderOf(shape))
            collider->RebuildShape();
    }
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (detect == m_DetectCollisions && detect == m_ShapesDetectCollisions)
        return;
    m_DetectCollisions = detect;
    m_ShapesDetectCollisions = detect;
    if (m_Actor == nullptr)
        return;
    for (physicskit::Shape* shape : ShapesOf(*m_Actor))
    {
        if (Collider* collider = ColliderOf(shape))
            collider->RebuildShape();
    }
}

void Rigidbody::ApplyAllSettings()
{
    SetIsKinematic(m_IsKinematic);
    m_Actor->SetRigidBodyFlag(physicskit::kBodyKinematic, m_IsKinematic);
    SetMass(m_Mass);
    SetDrag(m_Drag);
    SetAngularDrag(m_AngularDrag);
    m_Actor->SetActorFlag(physicskit::kActorDisableGravity, !m_UseGravity);
    SetCollisionDetectionMode(m_CollisionDetection);
    SetDetectCollisions(m_DetectCollisions);
    // Runs last because the two calls before it may rebuild shapes, and automatic mass properties
    // are computed from the shapes.
    UpdateMassProperties();
}

// Brings the actor to the wanted state: creates it when missing, otherwise adds it to or removes
// it from the scene. An inactive body gets an actor too, only outside the scene, and a kit that is
// down leaves everything as it was.
void Rigidbody::UpdateActor(bool inScene)
{
    if (m_Actor != nullptr && m_InScene == inScene)
        return;
    physicskit::Physics* physics = GetPhysicsSDK();
    physicskit::Scene* scene = GetPhysicsScene();
    const PhysicsManager* manager = GetPhysicsManager();
    if (physics == nullptr || scene == nullptr)
        return;
    if (m_Actor != nullptr && !inScene)
    {
        // Out of the scene the actor keeps its state.
        scene->RemoveActor(*m_Actor, true);
        m_InScene = false;
        UpdateInterpolationNode();
        return;
    }
    if (m_Actor != nullptr)
    {
        scene->AddActor(*m_Actor);
        m_InScene = true;
        SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
        UpdateInterpolationNode();
        return;
    }
    physicskit::RigidDynamic* actor = physics->CreateRigidDynamic(physicskit::Pose{});
    if (actor == nullptr)
        return;
    const int32_t solverIterations = manager != nullptr ? manager->GetSolverIterationCount() : 6;
    actor->SetSolverIterationCounts(static_cast<uint32_t>(solverIterations), 1);
    actor->SetSleepThreshold(manager != nullptr ? manager->GetSleepThreshold() : 0.005f);
    actor->userData = this;
    m_Actor = actor;
    m_InScene = inScene;
    // No shape hangs on a new actor yet, so there is nothing to compute inertia from and a unit
    // tensor stands in. The settings are written straight to the actor, before it joins the scene.
    m_Actor->SetMassSpaceInertiaTensor({1.0f, 1.0f, 1.0f});
    m_Actor->SetMass(m_Mass);
    m_Actor->SetLinearDamping(m_Drag);
    m_Actor->SetAngularDamping(m_AngularDrag);
    m_Actor->SetActorFlag(physicskit::kActorDisableGravity, !m_UseGravity);
    m_Actor->SetRigidBodyFlag(physicskit::kBodyKinematic, m_IsKinematic);
    if (inScene)
    {
        scene->AddActor(*m_Actor);
        SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
    }
    UpdateInterpolationNode();
}

// Colliders give up their shapes before the actor goes, and the actor pointer is null before a
// shape is built again, so nothing is attached to the released actor.
void Rigidbody::ReleaseActor(bool recreateColliders)
{
    if (m_Actor == nullptr)
        return;
    std::vector<Collider*> colliders;
    for (physicskit::Shape* shape : ShapesOf(*m_Actor))
    {
        if (Collider* collider = ColliderOf(shape))
        {
            collider->ReleaseShape();
            colliders.push_back(collider);
        }
    }
    if (m_InScene)
    {
        if (physicskit::Scene* scene = GetPhysicsScene())
            scene->RemoveActor(*m_Actor, true);
    }
    m_Actor->Release();
    m_Actor = nullptr;
    m_InScene = false;
    if (recreateColliders)
    {
        for (Collider* collider : colliders)
            collider->BuildShapeIfActive(this);
    }
    // With the old shapes gone, the built-with values follow the stored settings.
    m_ShapesCollisionDetection = m_CollisionDetection;
    m_ShapesDetectCollisions = m_DetectCollisions;
    m_OrderNode.Unlink();
    m_InterpolationNode.Unlink();
}

// Chooses by body: a kinematic one takes only the mass, fully manual properties are left alone,
// and a body with a solid shape gets them computed by the kit. One without shapes, or with only
// triggers, falls back to its origin and a unit tensor, each as far as that property is automatic.
void Rigidbody::UpdateMassProperties()
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        m_Actor->SetMass(m_Mass);
        return;
    }
    if (!m_AutomaticInertia && !m_AutomaticCenterOfMass)
        return;
    const std::vector<physicskit::Shape*> shapes = ShapesOf(*m_Actor);
    const bool hasSolid = std::any_of(shapes.begin(), shapes.end(), [](const physicskit::Shape* shape) {
        return (shape->GetFlags() & physicskit::kShapeTrigger) == 0;
    });
    if (hasSolid)
    {
        // Saved first, because SetMassAndUpdateInertia overwrites the mass frame and the tensor.
        const physicskit::Pose massFrame = m_Actor->GetCenterOfMassLocalPose();
        const physicskit::Vec3 inertia = m_Actor->GetMassSpaceInertiaTensor();
        // A null centre lets the kit derive it from the shapes; otherwise the present centre, set
        // by hand, is passed and kept.
        m_Actor->SetMassAndUpdateInertia(m_Mass, m_AutomaticCenterOfMass ? nullptr : &massFrame.p);
        if (!m_AutomaticInertia)
        {
            // Puts the manual rotation and tensor back but keeps the centre of mass just computed.
            physicskit::Pose updated = m_Actor->GetCenterOfMassLocalPose();
            updated.q = massFrame.q;
            m_Actor->SetCenterOfMassLocalPose(updated);
            m_Actor->SetMassSpaceInertiaTensor(inertia);
        }
        // Last, since the computed tensor can have inertia on the frozen axes again.
        ApplyRotationConstraints();
        return;
    }
    if (m_AutomaticCenterOfMass)
        m_Actor->SetCenterOfMassLocalPose(physicskit::Pose{});
    if (m_AutomaticInertia)
    {
        m_Actor->SetMass(m_Mass);
        m_Actor->SetMassSpaceInertiaTensor({1.0f, 1.0f, 1.0f});
        ApplyRotationConstraints();
    }
}

void Rigidbody::ApplyRotationConstraints()
{
    if ((m_Constraints & kFreezeRotation) == 0)
        return;
    // Frozen rotation axes are those of the mass frame: a zero inertia
    // component keeps the kit from turning the body about that principal
    // axis, and the spin it already has about that axis is taken away.
    const Quaternionf massFrame =
        FromKit(m_Actor->GetGlobalPose().q) * FromKit(m_Actor->GetCenterOfMassLocalPose().q);
    // The actor gives its spin in world axes, while freezing works on the axes of the mass frame,
    // hence the turn in here and back below.
    const Vector3f spinBefore = RotateVectorByQuat(Inverse(massFrame), GetAngularVelocity());
    const physicskit::Vec3 inertiaBefore = m_Actor->GetMassSpaceInertiaTensor();
    Vector3f spin = spinBefore;
    physicskit::Vec3 inertia = inertiaBefore;
    for (int axis = 0; axis < 3; ++axis)
    {
        // With only x frozen, a mass-frame spin of (2, 1, 0) and a tensor of (3, 4, 5) become (0,
        // 1, 0) and (0, 4, 5).
        if ((m_Constraints & (kFreezeRotationX << axis)) == 0)
            continue;
        spin[axis] = 0.0f;
        (axis == 0 ? inertia.x : axis == 1 ? inertia.y : inertia.z) = 0.0f;
    }
    // This runs after each step of an awake constrained body, so nothing is written when both
    // values are already as wanted.
    if (spin == spinBefore && inertia.x == inertiaBefore.x && inertia.y == inertiaBefore.y &&
        inertia.z == inertiaBefore.z)
        return;
    m_Actor->SetMassSpaceInertiaTensor(inertia);
    // Taking spin away never needs waking, and waking after every step
    // would keep a resting body from ever falling asleep.
    if (!m_IsKinematic)
        m_Actor->SetAngularVelocity(ToKit(RotateVectorByQuat(massFrame, spin)), false);
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    if (RefuseNonFinite(center, "Center of mass must be finite.", GetInstanceID()) || m_Actor == nullptr)
        return;
    physicskit::Pose frame = m_Actor->GetCenterOfMassLocalPose();
    frame.p = ToKit(center);
    m_Actor->SetCenterOfMassLocalPose(frame);
    // Turned off before the update, which would otherwise compute the centre from the shapes and
    // lose the one just set.
    m_AutomaticCenterOfMass = false;
    UpdateMassProperties();
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetCenterOfMassLocalPose().p) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    m_AutomaticInertia = false;
    // Negated so that a NaN component is refused as well.
    if (!(inertia.x > kMinimumInertia && inertia.y > kMinimumInertia && inertia.z > kMinimumInertia))
    {
        ReportLogMessage("Inertia tensor must be larger then zero in all coordinates.", 0, "", 0, kLogModeError,
                         GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->SetMassSpaceInertiaTensor(ToKit(inertia));
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_AutomaticInertia = false;
    if (m_Actor == nullptr)
        return;
    // The tensor's rotation is that of the mass frame; the centre of mass in the same pose has to
    // be kept.
    physicskit::Pose frame = m_Actor->GetCenterOfMassLocalPose();
    frame.q = ToKit(rotation);
    m_Actor->SetCenterOfMassLocalPose(frame);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().p) : Vector3f(0.0f, 0.0f, 0.0f);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().q) : Quaternionf::identity;
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (RefuseNonFinite(velocity, "Velocity must be finite.", GetInstanceID()))
        return;
    // Frozen axes are cleared before the actor sees the value, and the true wakes a sleeping body.
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(ToKit(ZeroFrozen(velocity, m_Constraints, kFreezePositionX)), true);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (RefuseNonFinite(velocity, "Angular velocity must be finite.", GetInstanceID()))
        return;
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(ToKit(ZeroFrozen(velocity, m_Constraints, kFreezeRotationX)), true);
}

void Rigidbody::SetKinematicTargetPosition(const Vector3f& position)
{
    if (!m_InScene)
        return;
    physicskit::Pose target;
    // Starts from a target already set for the coming step, so a position and a rotation given one
    // after the other add up; taking the current pose would lose the first.
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.p = ToKit(position);
    m_Actor->SetKinematicTarget(target);
    m_KeepTransform = false;
}

void Rigidbody::SetKinematicTargetRotation(const Quaternionf& rotation)
{
    if (!m_InScene)
        return;
    physicskit::Pose target;
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.q = ToKit(rotation);
    m_Actor->SetKinematicTarget(target);
    m_KeepTransform = false;
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (RefuseNonFinite(position, "Position must be finite.", GetInstanceID()) || m_Actor == nullptr)
        return;
    // A kinematic body is given the target as well as the pose, since an older target would pull
    // it back in the next step. A dynamic body jumps, which interpolation must not smooth over.
    if (m_IsKinematic)
        SetKinematicTargetPosition(position);
    else
        m_Interpolation.skip = true;
    physicskit::Pose pose = m_Actor->GetGlobalPose();
    pose.p = ToKit(position);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ReportRotationNotUnit(GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
        SetKinematicTargetRotation(rotation);
    else
        m_Interpolation.skip = true;
    physicskit::Pose pose = m_Actor->GetGlobalPose();
    pose.q = ToKit(rotation);
    m_Actor->SetGlobalPose(pose, true);
}

// Unlike with SetPosition, a kinematic body gets only the target and travels there during the
// step, and a dynamic one does not set the interpolation skip flag.
void Rigidbody::MovePosition(const Vector3f& position)
{
    if (RefuseNonFinite(position, "Position must be finite.", GetInstanceID()) || m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        SetKinematicTargetPosition(position);
        return;
    }
    physicskit::Pose pose = m_Actor->GetGlobalPose();
    pose.p = ToKit(position);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ReportRotationNotUnit(GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        SetKinematicTargetRotation(rotation);
        return;
    }
    physicskit::Pose pose = m_Actor->GetGlobalPose();
    pose.q = ToKit(rotation);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::AddForce(const Vector3f& force, int32_t mode)
{
    if (RefuseNonFinite(force, "Force must be finite.", GetInstanceID()))
        return;
    if (m_Actor == nullptr || !m_InScene || m_IsKinematic)
        return;
    // Returns before the kit call, which would wake a sleeping body for nothing.
    if (force.x == 0.0f && force.y == 0.0f && force.z == 0.0f)
        return;
    // A velocity change or acceleration scaled by a large mass can overflow.
    const bool byMass = mode == 2 || mode == 5;
    // Mode 2 with (0, 5, 0) on a body of mass 3 becomes an impulse of (0, 15, 0), and mode 5 a
    // force of that size; the scaling makes the resulting motion independent of the mass.
    const Vector3f applied = byMass ? force * m_Actor->GetMass() : force;
    if (RefuseNonFinite(applied, "Force must be finite.", GetInstanceID()))
        return;
    const physicskit::ForceMode kitMode = mode == 1 || mode == 2 ? physicskit::kImpulse : physicskit::kForce;
    m_Actor->AddForce(ToKit(applied), kitMode, true);
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr && !m_IsKinematic && m_InScene)
        m_Actor->WakeUp();
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->IsSleeping();
}

void Rigidbody::TakePoseFromTransform()
{
    Vector3f position;
    Quaternionf rotation;
    GetGameObject().GetTransform().GetPositionAndRotation(position, rotation);
    const physicskit::Pose pose = ToKitPose(position, rotation);
    m_Actor->SetGlobalPose(pose, true);
    // The target has to match the new pose, or the next step would move the body to the old
    // target. The transform gave this pose, so the write-back leaves the transform alone.
    if (m_IsKinematic && m_InScene)
    {
        m_Actor->SetKinematicTarget(pose);
        m_KeepTransform = true;
    }
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    UpdateActor(IsActiveInHierarchy());
    if (m_Actor == nullptr)
        return;
    if ((mode & 1) == 0)
        ApplyAllSettings();
    UpdateInterpolationNode();
    if (IsActiveInHierarchy())
        TakePoseFromTransform();
    if (!m_IsKinematic)
        m_KeepTransform = false;
    if ((mode & kActivateAwakeFromLoad) != 0)
        SendForceRecreateCollider();
    if (m_InScene)
    {
        // The depth sorts the body into the order in which the step writes poses back.
        if (PhysicsManager* manager = GetPhysicsManager())
            manager->AddToRigidbodyOrder(GetGameObject().GetTransform().GetDepth(), m_OrderNode);
    }
}

void Rigidbody::SupportedMessagesDidChange(uint32_t supportedMessages)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && (supportedMessages & kSupportsTriggerStay) != 0)
        manager->GetEvents().AddStayTriggerPairsForRigidbody(*this);
    for (physicskit::Shape* shape : ShapesOf(*m_Actor))
    {
        // A collider on a child asks for what either game object handles.
        uint32_t messages = supportedMessages;
        if (const Collider* collider = ColliderOf(shape); collider != nullptr && collider->GetGameObjectPtr() != nullptr)
            messages |= collider->GetGameObject().GetSupportedMessages();
        // word0 holds the layer as well as the report request, so the layer bits are kept and the
        // rest is replaced.
        physicskit::FilterData data = shape->GetSimulationFilterData();
        data.word0 = (data.word0 & kFilterLayerBits) | ContactReportRequest(messages);
        shape->SetSimulationFilterData(data);
    }
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    Component::Deactivate(operation);
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->GetEvents().RemoveTriggerPairsForRigidbody(*this);
    // For a game object that is being destroyed the actor stays where it is; ReleaseActor, called
    // from Cleanup, takes it out of the scene.
    if (operation != kDestroyGameObjectDeactivate)
        UpdateActor(false);
    // Keeps the step from writing a pose back to a deactivated object.
    m_OrderNode.Unlink();
}

void Rigidbody::ApplyConstraintsAfterStep()
{
    if (m_Actor == nullptr)
        return;
    ApplyRotationConstraints();
    if ((m_Constraints & kFreezePosition) == 0)
        return;
    // Frozen axes keep the centre of mass where the transform, which still
    // holds the pose before the step, put it.
    const physicskit::Pose massFrame = m_Actor->GetCenterOfMassLocalPose();
    const physicskit::Pose pose = m_Actor->GetGlobalPose();
    const Quaternionf rotation = FromKit(pose.q);
    const Vector3f offset = FromKit(massFrame.p);
    // The centre of mass is held, not the origin, so the body can still turn about it. With x
    // frozen, an offset of (1, 0, 0) and an unturned start at 0, the centre belongs at x = 1. If a
    // half turn about y ends with the origin at x = 2.5, the centre lies at 1.5, is set back to 1,
    // and the origin lands at x = 2.
    Vector3f center = FromKit(pose.p) + RotateVectorByQuat(rotation, offset);
    Vector3f before;
    Quaternionf beforeRotation;
    GetGameObject().GetTransform().GetPositionAndRotation(before, beforeRotation);
    const Vector3f centerBefore = before + RotateVectorByQuat(beforeRotation, offset);
    for (int axis = 0; axis < 3; ++axis)
    {
        if ((m_Constraints & (kFreezePositionX << axis)) != 0)
            center[axis] = centerBefore[axis];
    }
    // Speed along a frozen axis is dropped too, or it would push the body off again in the next
    // step; the false avoids waking it.
    if (!m_IsKinematic)
        m_Actor->SetLinearVelocity(ToKit(ZeroFrozen(GetVelocity(), m_Constraints, kFreezePositionX)), false);
    physicskit::Pose corrected = pose;
    corrected.p = ToKit(center - RotateVectorByQuat(rotation, offset));
    m_Actor->SetGlobalPose(corrected, false);
}

void Rigidbody::Cleanup()
{
    ReleaseActor(false);
    Component::Cleanup();
}

void Rigidbody::TransformChanged(MessageData& data)
{
    if (m_Actor == nullptr)
        return;
    const uint32_t flags = static_cast<uint32_t>(data.GetInt());
    // While the step writes poses back, an awake dynamic body keeps its
    // simulated pose; a sleeping one follows a moving parent.
    const PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && !manager->GetBodyTransformMessages())
        return;
    const bool following = manager == nullptr || manager->GetColliderTransformMessages();
    if (!m_IsKinematic && !following && !m_Actor->IsSleeping())
        return;
    Vector3f position;
    Quaternionf rotation;
    GetGameObject().GetTransform().GetPositionAndRotation(position, rotation);
    physicskit::Pose pose = m_Actor->GetGlobalPose();
    // Both bits are needed for a position and rotation change, hence the comparison with the whole
    // mask. If just one is set, the other half of the pose stays as the actor has it.
    const bool whole = (flags & kPositionRotationChanged) == kPositionRotationChanged || (flags & kScaleChanged) != 0;
    if (whole)
        pose = ToKitPose(position, rotation);
    else if ((flags & kRotationChanged) != 0)
        pose.q = ToKit(rotation);
    else if ((flags & kPositionChanged) != 0)
        pose.p = ToKit(position);
    else
        return;
    if (!m_IsKinematic)
    {
        m_Actor->SetGlobalPose(pose, true);
        m_Interpolation.skip = true;
        return;
    }
    // An animated move only sets the target below, so the body travels there during the step
    // instead of jumping.
    if ((flags & kAnimatedChanged) == 0)
        m_Actor->SetGlobalPose(pose, true);
    if (whole)
    {
        if (m_InScene)
            m_Actor->SetKinematicTarget(pose);
    }
    else if ((flags & kRotationChanged) != 0)
    {
        SetKinematicTargetRotation(rotation);
    }
    else
    {
        SetKinematicTargetPosition(position);
    }
    // Has to come after the target helpers, which clear it: the transform is the source of this
    // pose and must not be written over.
    m_KeepTransform = true;
}

// The order of these calls is the order of the stored fields, so moving one changes the layout.
template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Mass);
    TRANSFER(m_Drag);
    TRANSFER(m_AngularDrag);
    TRANSFER(m_UseGravity);
    TRANSFER(m_IsKinematic);
    TRANSFER(m_Interpolate);
    transfer.Align();
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Data up to version 1 has a single bool in the place of the constraint bits; true becomes
        // the whole kFreezeRotation mask and false becomes 0.
        if (transfer.IsStoredVersionAtMost(1))
        {
            bool freezeRotation = false;
            transfer.Transfer(freezeRotation, "m_FreezeRotation");
            m_Constraints = freezeRotation ? kFreezeRotation : 0;
        }
        else
        {
            TRANSFER(m_Constraints);
        }
    }
    else
    {
        TRANSFER(m_Constraints);
    }
    TRANSFER(m_CollisionDetection);
}

ORVEX_IMPLEMENT_SERIALIZE(Rigidbody)
