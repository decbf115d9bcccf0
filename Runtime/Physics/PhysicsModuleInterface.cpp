#include "Runtime/Physics/PhysicsModuleInterface.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsMeshShape.h"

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
    SetIPhysics(nullptr);
    Published().reset();
}
} // namespace

PhysicsMeshShape* PhysicsModuleInterface::CookMeshShape(Mesh& mesh, MeshShapeKind kind)
{
    return CookKitMesh(mesh, kind == kConvexMeshShape, Matrix4x4f(), 0);
}

PhysicsMeshShape* PhysicsModuleInterface::CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data,
                                                                   size_t size)
{
    return CreatePhysicsMeshShapeFromBytes(kind, data, size);
}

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
