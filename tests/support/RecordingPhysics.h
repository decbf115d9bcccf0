#pragma once

#include "Runtime/Modules/IPhysics.h"

#include "platform/brisol/Ref.h"

#include <string>
#include <vector>

// Stands in for the physics module in tests: cooks numbered fake shapes (or
// fails when told to), records every call and publishes itself while it lives.
class RecordingPhysics : public IPhysics
{
public:
    RecordingPhysics() { SetIPhysics(this); }
    ~RecordingPhysics() override { SetIPhysics(nullptr); }
    RecordingPhysics(const RecordingPhysics&) = delete;
    RecordingPhysics& operator=(const RecordingPhysics&) = delete;

    // Only the mesh-shape operations are recorded; the rest answer nothing.
    void SetRigidbodyState(Component&, const RigidbodyState&) override {}
    void GetRigidbodyState(Component&, RigidbodyState& state) override { state = RigidbodyState{}; }
    void GetVelocity(Component&, float velocity[3]) override { velocity[0] = velocity[1] = velocity[2] = 0.0f; }
    void GetGravity(float gravity[3]) override { gravity[0] = gravity[1] = gravity[2] = 0.0f; }
    void SetCapsuleHeight(Component&, float) override {}
    brisol::Ref<brisol::Object> CreateCollision(CollisionRecord&) override { return nullptr; }
    int32_t GetColliderMaterial(Component&) override { return 0; }
    int32_t GetMeshColliderMesh(Component&) override { return 0; }
    void CookToBytes(Mesh&, MeshShapeKind, int32_t, std::vector<uint8_t>& bytes) override { bytes.clear(); }
    void FreeBuffer(void*) override {}

    PhysicsMeshShape* CookMeshShape(Mesh&, MeshShapeKind kind) override
    {
        calls.push_back(kind == kTriangleMeshShape ? "cook triangles" : "cook convex");
        if (failCooking)
            return nullptr;
        return ShapeNumber(++m_Cooked);
    }
    // Bytes starting with 0 are refused; others make the next numbered shape.
    PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data, size_t size) override
    {
        calls.push_back(std::string(kind == kTriangleMeshShape ? "create triangles " : "create convex ") +
                        std::to_string(size));
        if (size == 0 || data[0] == 0)
            return nullptr;
        return ShapeNumber(++m_Cooked);
    }
    void ReleaseTriangleMeshShape(PhysicsMeshShape* shape) override
    {
        calls.push_back("release triangles " + std::to_string(NumberOf(shape)));
    }
    void ReleaseConvexMeshShape(PhysicsMeshShape* shape) override
    {
        calls.push_back("release convex " + std::to_string(NumberOf(shape)));
    }

    // The fake shapes are the numbers 1, 2, ... in the order cooked.
    static PhysicsMeshShape* ShapeNumber(uintptr_t n) { return reinterpret_cast<PhysicsMeshShape*>(n); }
    static uintptr_t NumberOf(PhysicsMeshShape* shape) { return reinterpret_cast<uintptr_t>(shape); }

    bool failCooking = false;
    std::vector<std::string> calls;

private:
    uintptr_t m_Cooked = 0;
};
