/*
 * Publishes an IPhysics implementation while the engine's modules live and turns its calls into
 * calls on the physics components and the mesh cooking code. RegisterModule_Physics only hooks up
 * two callbacks: creation builds and publishes the object, destruction withdraws it. Component
 * arguments are cast without a check, so the caller must pass the type the method works on. Shapes
 * handed out by the cooking methods belong to the caller until passed to a release method.
 */
#include "Runtime/Physics/PhysicsModuleInterface.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshShape.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/ScriptingCollision.h"

#include <memory>

namespace
{
std::unique_ptr<PhysicsModuleInterface>& Published()
{
    static std::unique_ptr<PhysicsModuleInterface> module;
    return module;
}

void PhysicsModuleStartup()
{
    Published() = std::make_unique<PhysicsModuleInterface>();
    SetIPhysics(Published().get());
}

void PhysicsModuleShutdown()
{
    // Withdrawn before it is destroyed, so the published pointer does not outlive the object.
    SetIPhysics(nullptr);
    Published().reset();
}
} // namespace

void PhysicsModuleInterface::SetRigidbodyState(Component& body, const RigidbodyState& state)
{
    auto& rigidbody = static_cast<Rigidbody&>(body);
    // Each setter checks its own value: a rotation that is not of unit length is logged and
    // skipped, while a finite position and finite velocities are still applied.
    rigidbody.SetPosition(Vector3f(state.position[0], state.position[1], state.position[2]));
    rigidbody.SetRotation(Quaternionf(state.rotation[0], state.rotation[1], state.rotation[2], state.rotation[3]));
    rigidbody.SetVelocity(Vector3f(state.velocity[0], state.velocity[1], state.velocity[2]));
    rigidbody.SetAngularVelocity(
        Vector3f(state.angularVelocity[0], state.angularVelocity[1], state.angularVelocity[2]));
}

// A body without an actor reports zeros and the identity rotation.
void PhysicsModuleInterface::GetRigidbodyState(Component& body, RigidbodyState& state)
{
    const auto& rigidbody = static_cast<const Rigidbody&>(body);
    const Vector3f position = rigidbody.GetPosition();
    const Quaternionf rotation = rigidbody.GetRotation();
    const Vector3f velocity = rigidbody.GetVelocity();
    const Vector3f angular = rigidbody.GetAngularVelocity();
    for (int i = 0; i < 3; ++i)
    {
        state.position[i] = position[i];
        state.velocity[i] = velocity[i];
        state.angularVelocity[i] = angular[i];
    }
    for (int i = 0; i < 4; ++i)
        state.rotation[i] = rotation[i];
}

void PhysicsModuleInterface::GetVelocity(Component& body, float velocity[3])
{
    const Vector3f value = static_cast<const Rigidbody&>(body).GetVelocity();
    for (int i = 0; i < 3; ++i)
        velocity[i] = value[i];
}

void PhysicsModuleInterface::GetGravity(float gravity[3])
{
    const PhysicsManager* manager = GetPhysicsManager();
    // Without a manager this is the gravity CreatePhysicsScene gives a new scene.
    const Vector3f value = manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
    for (int i = 0; i < 3; ++i)
        gravity[i] = value[i];
}

void PhysicsModuleInterface::SetCapsuleHeight(Component& capsule, float height)
{
    static_cast<CapsuleCollider&>(capsule).SetHeight(height);
}

brisol::Ref<brisol::Object> PhysicsModuleInterface::CreateCollision(CollisionRecord& record)
{
    return CreateScriptingCollision(record);
}

int32_t PhysicsModuleInterface::GetColliderMaterial(Component& collider)
{
    return static_cast<const Collider&>(collider).GetMaterial().GetInstanceID();
}

int32_t PhysicsModuleInterface::GetMeshColliderMesh(Component& collider)
{
    return static_cast<const MeshCollider&>(collider).GetMesh().GetInstanceID();
}

// The leading :: picks the free function; without it the name would find this method itself.
void PhysicsModuleInterface::CookToBytes(Mesh& mesh, MeshShapeKind kind, int32_t targetPlatform,
                                         std::vector<uint8_t>& bytes)
{
    ::CookToBytes(mesh, kind == kConvexMeshShape, targetPlatform, bytes);
}

// Fits only memory that came from ::operator new; no destructor runs, and null does nothing.
void PhysicsModuleInterface::FreeBuffer(void* buffer)
{
    ::operator delete(buffer);
}

PhysicsMeshShape* PhysicsModuleInterface::CookMeshShape(Mesh& mesh, MeshShapeKind kind)
{
    return CookKitMesh(mesh, kind == kConvexMeshShape, Matrix4x4f(), 0);
}

// Null for null data, a size of 0 or a kit that is not running.
PhysicsMeshShape* PhysicsModuleInterface::CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data,
                                                                   size_t size)
{
    return CreatePhysicsMeshShapeFromBytes(kind, data, size);
}

// Both release methods do the same, since the record itself tells which kit mesh it holds.
void PhysicsModuleInterface::ReleaseTriangleMeshShape(PhysicsMeshShape* shape)
{
    ReleasePhysicsMeshShape(shape);
}

void PhysicsModuleInterface::ReleaseConvexMeshShape(PhysicsMeshShape* shape)
{
    ReleasePhysicsMeshShape(shape);
}

void RegisterModule_Physics()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&PhysicsModuleStartup);
    callbacks.destruction.Register(&PhysicsModuleShutdown);
}
