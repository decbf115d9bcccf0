// Cooked collision-mesh bytes as a mesh stores them: the first byte picks a
// hull (odd) or a triangle mesh (even); the rest is what the kit is asked to
// load. Every input ends in a refusal or in a mesh that rays are cast at.
#include "FuzzEntry.h"

#include "Runtime/Physics/PhysicsKitGlue.h"
#include "platform/physicskit/KitPhysics.h"

#include <algorithm>
#include <cstring>

namespace
{
class BytesIn final : public physicskit::InputStream
{
public:
    BytesIn(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint32_t Read(void* destination, uint32_t count) override
    {
        size_t n = std::min<size_t>(count, m_Size - m_Position);
        std::memcpy(destination, m_Data + m_Position, n);
        m_Position += n;
        return static_cast<uint32_t>(n);
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

struct Kit
{
    Kit()
    {
        foundation = physicskit::CreateFoundation(physicskit::kKitVersion, GetPhysicsKitAllocator(),
                                                  GetPhysicsKitErrorStream());
        foundation->SetErrorLevel(0); // refusals are expected here, not news
        physics = physicskit::CreatePhysics(physicskit::kKitVersion, *foundation, physicskit::ToleranceScale{});
        material = physics->CreateMaterial(0.6f, 0.6f, 0.0f);
        scene = physics->CreateScene(physicskit::SceneDesc{});
    }
    physicskit::Foundation* foundation;
    physicskit::Physics* physics;
    physicskit::Material* material;
    physicskit::Scene* scene;
};

Kit& TheKit()
{
    static Kit kit;
    return kit;
}

void HitWithRays(Kit& kit, const physicskit::GeometryHolder& geometry)
{
    physicskit::RigidStatic* actor = kit.physics->CreateRigidStatic(physicskit::Pose{});
    if (actor->CreateShape(geometry, *kit.material, physicskit::kShapeSimulation | physicskit::kShapeSceneQuery) !=
        nullptr)
    {
        kit.scene->AddActor(*actor);
        for (float x : {-0.5f, 0.0f, 0.5f})
        {
            physicskit::RaycastClosest hit;
            kit.scene->Raycast(physicskit::Vec3{x, 100, 0.25f}, physicskit::Vec3{0, -1, 0}, 200.0f, hit, 15,
                               physicskit::QueryFilterData{});
        }
    }
    actor->Release();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Kit& kit = TheKit();
    BytesIn in(data + 1, size - 1);
    if ((data[0] & 1) != 0)
    {
        if (physicskit::ConvexMesh* mesh = kit.physics->CreateConvexMesh(in))
        {
            HitWithRays(kit, physicskit::ConvexMeshGeometry{mesh, physicskit::Vec3{1, 2, 1}});
            mesh->Release();
        }
    }
    else if (physicskit::TriangleMesh* mesh = kit.physics->CreateTriangleMesh(in))
    {
        HitWithRays(kit, physicskit::TriangleMeshGeometry{mesh, physicskit::Vec3{2, 1, 1}});
        mesh->Release();
    }
    return 0;
}
