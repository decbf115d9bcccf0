/*
 * Runs a dynamic actor on one Bullet rigid body whose frame is the mass frame, not the actor's
 * own. Simulation shapes become children of one compound, and the others get kinematic objects of
 * their own that are carried along. Poses are multiplied by m_MassFrame on the way in and by its
 * inverse on the way out. Mass, inertia and flags are kept in members, and ApplyMassToBody pushes
 * them to the body. PrepareStep belongs before the world's step, applying damping or the kinematic
 * target; FinishStep belongs after it, dropping the target and placing the separate objects.
 */
#include "platform/physicskit/BulletConversions.h"
#include "platform/physicskit/KitWorld.h"

#include <cmath>

namespace physicskit
{
namespace
{
// Volume and diagonal inertia (per unit mass) of a simulation shape in its
// own frame.
struct ShapeMass
{
    float volume = 0.0f;
    btVector3 inertiaPerMass{0, 0, 0};
};

ShapeMass MassOf(const KitShape& shape)
{
    ShapeMass result;
    const GeometryHolder& geometry = shape.GetGeometry();
    switch (geometry.GetType())
    {
    case kGeometrySphere: {
        float r = geometry.Sphere().radius;
        result.volume = 4.0f / 3.0f * SIMD_PI * r * r * r;
        // A solid sphere has 2/5 r² about every axis: radius 1 gives 0.4 and a volume of about
        // 4.19.
        float i = 0.4f * r * r;
        result.inertiaPerMass.setValue(i, i, i);
        return result;
    }
    case kGeometryBox: {
        Vec3 h = geometry.Box().halfExtents;
        // Half extents (1, 2, 3) give a volume of 48 and inertia (13/3, 10/3, 5/3) per unit mass.
        result.volume = 8.0f * h.x * h.y * h.z;
        result.inertiaPerMass.setValue((h.y * h.y + h.z * h.z) / 3.0f, (h.x * h.x + h.z * h.z) / 3.0f,
                                       (h.x * h.x + h.y * h.y) / 3.0f);
        return result;
    }
    default: {
        // Capsules and hulls: Bullet's box-of-bounds inertia, their bounds' volume.
        btVector3 minimum, maximum;
        shape.BulletShape()->getAabb(btTransform::getIdentity(), minimum, maximum);
        btVector3 size = maximum - minimum;
        result.volume = size.x() * size.y() * size.z();
        if (geometry.GetType() == kGeometryCapsule)
        {
            float r = geometry.Capsule().radius, h = geometry.Capsule().halfHeight;
            // The exact volume replaces that of the bounds: a cylinder plus two half spheres.
            // Radius 1 and half height 1 give 6.28 + 4.19 = 10.47.
            result.volume = SIMD_PI * r * r * (2.0f * h) + 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        shape.BulletShape()->calculateLocalInertia(1.0f, result.inertiaPerMass);
        return result;
    }
    }
}

// Dividing instead of subtracting keeps the velocity's direction however large the damping: a
// speed of 10 with damping 0.5 and a step of 0.02 becomes 10 / 1.01, about 9.9.
btVector3 Damped(const btVector3& velocity, float damping, float dt)
{
    return damping > 0.0f ? velocity * (1.0f / (1.0f + dt * damping)) : velocity;
}
} // namespace

KitDynamic::KitDynamic(KitPhysics& physics, const Pose& pose) : KitActor(physics, *this)
{
    m_Compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Compound.get(), ToBullet(m_Inertia));
    info.m_startWorldTransform = ToBullet(pose) * ToBullet(m_MassFrame);
    info.m_friction = 0.6f;
    m_Body = std::make_unique<btRigidBody>(info);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kObjectOfBody);
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Keeps Bullet from setting the world's gravity when the body is added; ApplyMassToBody
    // decides it per actor.
    m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet's own damping stays off, as PrepareStep applies the kit's and both together would
    // slow the body twice.
    m_Body->setDamping(0.0f, 0.0f);
    SetSleepThreshold(m_SleepThreshold);
}

KitDynamic::~KitDynamic()
{
    // The separate objects go before the base class deletes the shapes they use.
    for (KitShape* shape : Shapes())
        shape->SetOwnObject(nullptr);
}

Scene* KitDynamic::GetScene() const
{
    return SceneOf();
}

btTransform KitDynamic::ActorTransform() const
{
    // The body stands at actor * mass frame, so the inverse takes that back: a body at height 5
    // with its mass centre 1 above the actor's origin means an actor at 4.
    return m_Body->getWorldTransform() * ToBullet(m_MassFrame).inverse();
}

Pose KitDynamic::GetGlobalPose() const
{
    return FromBullet(ActorTransform());
}

void KitDynamic::SetGlobalPose(const Pose& pose, bool wake)
{
    btTransform body = ToBullet(pose) * ToBullet(m_MassFrame);
    m_Body->setWorldTransform(body);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // setting both makes this a teleport that pushes nothing.
    m_Body->setInterpolationWorldTransform(body);
    PlaceOwnObjects(ToBullet(pose));
    if (SceneOf() != nullptr)
        SceneOf()->World().updateSingleAabb(m_Body.get());
    if (wake && !IsKinematic())
        m_Body->activate(true);
}

void KitDynamic::Release()
{
    if (SceneOf() != nullptr)
        SceneOf()->RemoveActor(*this, true);
    delete this;
}

// Sorts the shapes into compound children and separate objects. The body must be out of the world
// here when it has a scene; Rebuild sees to that.
void KitDynamic::BuildObjects()
{
    btTransform toMassFrame = ToBullet(m_MassFrame).inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(Shapes().size()));
    m_ChildShapes.clear();
    for (KitShape* shape : Shapes())
    {
        shape->SetOwnObject(nullptr);
        if (shape->Simulates())
        {
            // Children are placed relative to the body, so the local pose is first taken from the
            // actor's frame into the mass frame. The compound refers to the child shapes without
            // owning them.
            compound->addChildShape(toMassFrame * ToBullet(shape->GetLocalPose()), shape->BulletShape());
            m_ChildShapes.push_back(shape);
        }
        else
            shape->SetOwnObject(MakeOwnObject(*shape, true));
    }
    // The body is switched to the new compound before the assignment below destroys the old one.
    m_Body->setCollisionShape(compound.get());
    m_Compound = std::move(compound);
    PlaceOwnObjects(ActorTransform());
    ApplyMassToBody();
    // Sets the flag to the value it already has, to derive the sweep sizes from the new compound.
    // This flag does not lead to a rebuild, so there is no recursion.
    SetRigidBodyFlag(kBodyEnableContinuousDetection, (m_BodyFlags & kBodyEnableContinuousDetection) != 0);
}

// Safe to repeat, as it derives all of the body's mass state from the members. A kinematic body
// gets zero mass, while m_Mass and m_Inertia keep their values for its return to dynamic.
void KitDynamic::ApplyMassToBody()
{
    int flags = m_Body->getCollisionFlags();
    if (IsKinematic())
    {
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks massless bodies static; kinematic ones must stay in its body list.
        m_Body->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Body->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        m_Body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
        // A plain setActivationState is ignored in this state, so without forcing it a former
        // kinematic body could never sleep again.
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
    }
    m_Body->updateInertiaTensor();
    bool gravity = SceneOf() != nullptr && (m_ActorFlags & kActorDisableGravity) == 0 && !IsKinematic();
    // Comes after the mass, because Bullet turns the acceleration into a force with the mass set
    // at that moment.
    m_Body->setGravity(gravity ? ToBullet(SceneOf()->GetGravity()) : btVector3(0, 0, 0));
}

void KitDynamic::AddToWorld()
{
    // Repeated here because gravity depends on the scene, which the actor may not have had when
    // its objects were built.
    ApplyMassToBody();
    SceneOf()->World().addRigidBody(m_Body.get());
    for (KitShape* shape : Shapes())
        if (shape->OwnObject() != nullptr)
            SceneOf()->World().addCollisionObject(shape->OwnObject());
}

void KitDynamic::RemoveFromWorld()
{
    SceneOf()->World().removeRigidBody(m_Body.get());
    for (KitShape* shape : Shapes())
        if (shape->OwnObject() != nullptr)
            SceneOf()->World().removeCollisionObject(shape->OwnObject());
}

void KitDynamic::SetRigidBodyFlag(RigidBodyFlag flag, bool value)
{
    uint32_t before = m_BodyFlags;
    m_BodyFlags = value ? (m_BodyFlags | flag) : (m_BodyFlags & ~flag);
    // Only a real change of kind rebuilds. A pending target is dropped, as it was meant for the
    // previous kind.
    if (flag == kBodyKinematic && before != m_BodyFlags)
    {
        m_HasTarget = false;
        // The pairs' filter attributes change with the kind.
        Rebuild();
        if (!IsKinematic())
            m_Body->activate(true);
    }
    if (flag == kBodyEnableContinuousDetection)
    {
        btVector3 centre;
        btScalar radius = 0.0f;
        if (m_Compound->getNumChildShapes() > 0)
            m_Compound->getBoundingSphere(centre, radius);
        // The sweep starts once a step moves the body more than half its bounding radius, and uses
        // a smaller sphere: a radius of 1 gives 0.5 and 0.4. Zero turns it off.
        m_Body->setCcdMotionThreshold(value ? 0.5f * radius : 0.0f);
        m_Body->setCcdSweptSphereRadius(value ? 0.4f * radius : 0.0f);
    }
}

void KitDynamic::SetActorFlag(ActorFlag flag, bool value)
{
    m_ActorFlags = value ? (m_ActorFlags | flag) : (m_ActorFlags & ~flag);
    ApplyMassToBody();
}

void KitDynamic::SetKinematicTarget(const Pose& target)
{
    if (!IsKinematic() || SceneOf() == nullptr)
    {
        m_Physics.FoundationOf().Report(kErrorInvalidOperation, __FILE__, __LINE__,
                                        "RigidDynamic::SetKinematicTarget: the body is not kinematic in a scene");
        return;
    }
    // Only stored; PrepareStep moves the body, so the last target set before a step wins.
    m_Target = target;
    m_HasTarget = true;
}

bool KitDynamic::GetKinematicTarget(Pose& target) const
{
    // Without a pending target the caller's pose is left untouched.
    if (m_HasTarget)
        target = m_Target;
    return m_HasTarget;
}

Vec3 KitDynamic::GetLinearVelocity() const
{
    return FromBullet(m_Body->getLinearVelocity());
}

void KitDynamic::SetLinearVelocity(const Vec3& velocity, bool wake)
{
    m_Body->setLinearVelocity(ToBullet(velocity));
    if (wake && !IsKinematic())
        m_Body->activate(true);
}

Vec3 KitDynamic::GetAngularVelocity() const
{
    return FromBullet(m_Body->getAngularVelocity());
}

void KitDynamic::SetAngularVelocity(const Vec3& velocity, bool wake)
{
    m_Body->setAngularVelocity(ToBullet(velocity));
    if (wake && !IsKinematic())
        m_Body->activate(true);
}

void KitDynamic::SetMass(float mass)
{
    m_Mass = mass;
    ApplyMassToBody();
}

void KitDynamic::SetCenterOfMassLocalPose(const Pose& pose)
{
    // The actor's pose is read with the old mass frame and the body placed with the new one, so
    // the actor stays put while its centre of mass moves. The rebuild then shifts the children to
    // match.
    btTransform actor = ActorTransform();
    m_MassFrame = pose;
    m_Body->setWorldTransform(actor * ToBullet(m_MassFrame));
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    Rebuild();
}

void KitDynamic::SetMassSpaceInertiaTensor(const Vec3& inertia)
{
    m_Inertia = inertia;
    ApplyMassToBody();
}

// Shares the mass out by volume, finds the common centre, sums the inertia about it and turns the
// result to its principal axes. Only the compound's children count.
void KitDynamic::SetMassAndUpdateInertia(float mass, const Vec3* centerOfMass)
{
    m_Mass = mass;
    float totalVolume = 0.0f;
    btVector3 weightedCentre(0, 0, 0);
    for (KitShape* shape : m_ChildShapes)
    {
        float volume = MassOf(*shape).volume;
        totalVolume += volume;
        // Volumes 1 and 3 at x = 0 and x = 4 sum to 12, and 12 / 4 puts the centre at x = 3.
        weightedCentre += ToBullet(shape->GetLocalPose().p) * volume;
    }
    // Without volume the divisions below would be by zero, so the inertia becomes the mass on each
    // axis.
    if (totalVolume <= 0.0f)
    {
        m_Inertia = Vec3{mass, mass, mass};
        SetCenterOfMassLocalPose(Pose{});
        return;
    }
    btVector3 centre = centerOfMass != nullptr ? ToBullet(*centerOfMass) : weightedCentre / totalVolume;
    // The inertia tensor about the centre, each shape's turned into the
    // actor's frame and moved by the parallel-axis rule.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (KitShape* shape : m_ChildShapes)
    {
        ShapeMass part = MassOf(*shape);
        float shapeMass = mass * part.volume / totalVolume;
        btMatrix3x3 rotation(ToBullet(shape->GetLocalPose().q));
        btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(part.inertiaPerMass * shapeMass);
        tensor = tensor + rotation * local * rotation.transpose();
        btVector3 d = ToBullet(shape->GetLocalPose().p) - centre;
        // The parallel-axis term for offset d: a part of mass 3 at d = (2, 0, 0) adds nothing
        // about x and 12 about y and z.
        btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                          d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                          d.dot(d) - d.z() * d.z());
        tensor = tensor + shift.scaled(btVector3(shapeMass, shapeMass, shapeMass));
    }
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    btMatrix3x3 diagonal = tensor;
    // Leaves the principal moments on the diagonal and the rotation from the mass frame to the
    // actor's frame in axes.
    diagonal.diagonalize(axes, 1e-6f, 32);
    btQuaternion axesRotation;
    axes.getRotation(axesRotation);
    // Set before the mass frame, since the rebuild in that call hands the inertia to the body.
    m_Inertia = Vec3{diagonal[0][0], diagonal[1][1], diagonal[2][2]};
    SetCenterOfMassLocalPose(Pose{FromBullet(axesRotation.normalized()), FromBullet(centre)});
}

void KitDynamic::AddForce(const Vec3& force, ForceMode mode, bool wake)
{
    if (IsKinematic())
        return;
    btVector3 f = ToBullet(force);
    // With mass 2 and a vector of length 4, an impulse adds 2 to the speed and a velocity change
    // adds 4. The other two act over the step: acceleration applies a force of 8, plain force one
    // of 4.
    switch (mode)
    {
    case kImpulse:
        m_Body->applyCentralImpulse(f);
        break;
    case kVelocityChange:
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f);
        break;
    case kAcceleration:
        m_Body->applyCentralForce(f * m_Mass);
        break;
    default:
        m_Body->applyCentralForce(f);
        break;
    }
    if (wake)
        m_Body->activate(true);
}

void KitDynamic::SetSleepThreshold(float threshold)
{
    m_SleepThreshold = threshold;
    // The threshold is kinetic energy per unit mass: half the speed squared.
    float speed = std::sqrt(2.0f * std::max(threshold, 0.0f));
    m_Body->setSleepingThresholds(speed, speed);
}

void KitDynamic::SetSolverIterationCounts(uint32_t position, uint32_t velocity)
{
    m_PositionIterations = std::max(position, 1u);
    m_VelocityIterations = std::max(velocity, 1u);
}

void KitDynamic::GetSolverIterationCounts(uint32_t& position, uint32_t& velocity) const
{
    position = m_PositionIterations;
    velocity = m_VelocityIterations;
}

void KitDynamic::WakeUp()
{
    if (!IsKinematic())
        m_Body->activate(true);
}

void KitDynamic::PutToSleep()
{
    if (IsKinematic())
        return;
    // Velocities are cleared so that a later wake-up starts from rest.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

bool KitDynamic::IsSleeping() const
{
    // A body that merely wants to sleep still counts as awake, and a kinematic one never gets this
    // state.
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void KitDynamic::PrepareStep(float dt)
{
    if (IsKinematic())
    {
        // Bullet turns the move from the last pose into the body's velocity
        // for this step, so the target is reached within it.
        if (m_HasTarget)
            m_Body->setWorldTransform(ToBullet(m_Target) * ToBullet(m_MassFrame));
        return;
    }
    // Sleeping bodies are left alone.
    if (!m_Body->isActive())
        return;
    m_Body->setLinearVelocity(Damped(m_Body->getLinearVelocity(), m_LinearDamping, dt));
    m_Body->setAngularVelocity(Damped(m_Body->getAngularVelocity(), m_AngularDamping, dt));
}

void KitDynamic::FinishStep()
{
    // A target holds for one step; to keep moving, the body needs a new one each time.
    m_HasTarget = false;
    PlaceOwnObjects(ActorTransform());
}
} // namespace physicskit
