#pragma once

#include "Runtime/Physics/Collider.h"

class Mesh;
struct PhysicsMeshShape;

// A collision shape from a mesh: its convex hull, or its triangles for a
// static or kinematic shape. Under a plain per-axis scale the shape uses
// the mesh's shared cooked mesh scaled by the geometry; a skewed or mirrored
// scale needs a private copy cooked with the scale baked in, which only a
// readable mesh can give.
class MeshCollider : public Collider
{
    ORVEX_DECLARE_CLASS(MeshCollider, Collider, ClassID::MeshCollider, false)
    ORVEX_DECLARE_SERIALIZE(MeshCollider)
public:
    MeshCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    // Registers the mesh messages and the unused-asset row (game object,
    // material and mesh).
    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SetIsTrigger(bool trigger) override;
    void ReleaseShape() override;
    void OnTransformChange(uint32_t mask) override;

    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh);
    bool UsesSharedMesh() const { return m_SharedMesh; }

    void MeshChanged() { m_MeshDirty = true; }
    void MeshDeleted() { ReleaseShape(); }

protected:
    void BuildShape(const Rigidbody* skipBody) override;
    void ApplyScale() override;

private:
    // The cooked mesh for the current scale and the geometry scale to use
    // with it; null when there is none to be had.
    PhysicsMeshShape* SelectKitMesh(Vector3f& scale);
    physicskit::GeometryHolder MakeGeometry(PhysicsMeshShape& shape, const Vector3f& scale) const;
    void ReleaseOwnedMesh();

    bool m_Convex = false;
    bool m_SharedMesh = true;
    PPtr<Mesh> m_Mesh;
    int32_t m_BuiltFromMesh = 0;
    // The mesh whose user list holds this collider (0 for none): m_Mesh may
    // have been pointed elsewhere since.
    int32_t m_UsedMesh = 0;
    bool m_MeshDirty = true;
    PhysicsMeshShape* m_OwnedMesh = nullptr; // a private copy, released with the shape
};
