#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
class SharedMeshData;
class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

enum ShapeType : int32_t
{
    kShapeSphereVolume = 0,
    kShapeSphereSurface = 1,
    kShapeHemisphereVolume = 2,
    kShapeHemisphereSurface = 3,
    kShapeConeBase = 4,
    kShapeBoxVolume = 5,
    kShapeMeshAsset = 6,
    kShapeConeRim = 7,
    kShapeConeInterior = 8,
    kShapeConeMantle = 9,
    kShapeCircleArea = 10,
    kShapeCircleArc = 11,
    kShapeLineSegment = 12,
    kShapeMeshRenderer = 13,
    kShapeSkinnedMeshRenderer = 14,
};

enum ShapePlacementMode : int32_t
{
    kPlaceOnVertices = 0,
    kPlaceOnEdges = 1,
    kPlaceOnTriangles = 2,
};

// One triangle of the mesh a mesh shape emits from.
struct ShapeTriangle
{
    ColorRGBA32 color; // its sub-mesh's material colour, white without one
    float area;        // in mesh space
    uint16_t index0;
    uint16_t index1;
    uint16_t index2;
};

// A skinned renderer's bones for one update: per bone the matrix that takes a
// bind-pose vertex into the particle system's space, and the mesh's weights
// for the renderer's bones per vertex (1, 2 or 4) in the held mesh data.
struct ShapeSkinPose
{
    int32_t bonesPerVertex = 0;
    const void* influences = nullptr;
    dynamic_array<Matrix4x4f> matrices;
};

// Where new particles are born around the emitter and which way they start.
class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule();
    // Copies the settings and the triangle cache; the mesh's user list and
    // the per-update holds stay with the module they belong to.
    ShapeModule(const ShapeModule& other);
    ShapeModule& operator=(const ShapeModule& other);
    ~ShapeModule() override;

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Validate();
    void SeedRandom(const ParticleSystemSettings& settings);

    // Places particles first..count-1: moves each from the emission origin by
    // a point of the shape and turns its velocity, keeping its length.
    void Start(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
               size_t first);
    // The box the shape and a start reach of (near, far) along the start
    // directions can cover, grown into boxMin/boxMax.
    void GetBounds(Vector3f& boxMin, Vector3f& boxMax, const Vector3f& shapeScale, float nearReach,
                   float farReach) const;

    // Mesh shapes (ShapeMeshEmission.cpp), all on the main thread while no
    // job of the system runs. The owner is the object the mesh tells of its
    // changes ("OnDidModifyMesh", "OnDidModifyMeshDelete").
    void AwakeFromLoad(int32_t ownerInstanceID, const ParticleSystemSettings& settings);
    void ResolveMesh();
    void BuildTriangleCache();
    void OnMeshDeleted();
    // Holds the mesh data (and a skinned renderer's pose into the space of
    // `worldToSystem`) for the update job; every Prepare is paired with a
    // Finish, the last Finish lets go.
    void Prepare(const Matrix4x4f& worldToSystem);
    void Finish();
    // Leaves the mesh's user list.
    void Unlink();
    bool IsMeshShape() const
    {
        return type == kShapeMeshAsset || type == kShapeMeshRenderer || type == kShapeSkinnedMeshRenderer;
    }
    const dynamic_array<ShapeTriangle>& GetTriangles() const { return m_Triangles; }

    int32_t type = kShapeConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    float arc = 360.0f;
    int32_t placementMode = 0;
    PPtr<Mesh> m_Mesh;
    PPtr<MeshRenderer> m_MeshRenderer;
    PPtr<SkinnedMeshRenderer> m_SkinnedMeshRenderer;
    int32_t m_MeshMaterialIndex = 0;
    float m_MeshNormalOffset = 0.0f;
    bool randomDirection = false;
    bool m_UseMeshMaterialIndex = false;
    bool m_UseMeshColors = true;

    // Run time, never stored: the mesh emitted from, its box, the summed
    // triangle area.
    PPtr<Mesh> mesh;
    AABB meshBox = AABB::zero;
    float meshArea = 0.0f;

private:
    struct MeshSample;
    struct MeshVertexReader;
    void StartOnMesh(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                     size_t first);
    MeshSample SampleMeshVertex(const MeshVertexReader& reader);
    MeshSample SampleMeshTriangle(const MeshVertexReader& reader, bool edge);
    void PrepareSkinPose(const SkinnedMeshRenderer& renderer, Mesh& source, const Matrix4x4f& worldToSystem);
    void ClearMesh();
    void LinkTo(const Mesh& target);
    void ReleaseHolds();

    void PlaceParticle(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                       size_t i, Vector3f point, Vector3f direction, bool randomize);
    float U() { return ParticleRandom::ToFloat(m_Random.Next()); }

    ParticleRandom m_Random;
    // Sorted by area, largest first; the largest vertex index they use.
    dynamic_array<ShapeTriangle> m_Triangles;
    uint32_t m_LargestIndex = 0;
    // The mesh whose user list holds the owner, by instance ids.
    int32_t m_LinkOwner = 0;
    int32_t m_LinkedMesh = 0;
    SharedMeshData* m_MeshData = nullptr;
    int32_t m_Holds = 0;
    ShapeSkinPose m_Skin;
    bool m_HasSkin = false;
};

template <class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(arc, "arc");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_MeshRenderer, "m_MeshRenderer");
    transfer.Transfer(m_SkinnedMeshRenderer, "m_SkinnedMeshRenderer");
    transfer.Transfer(m_MeshMaterialIndex, "m_MeshMaterialIndex");
    transfer.Transfer(m_MeshNormalOffset, "m_MeshNormalOffset");
    transfer.Transfer(m_UseMeshMaterialIndex, "m_UseMeshMaterialIndex");
    transfer.Transfer(m_UseMeshColors, "m_UseMeshColors");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
    if constexpr (requires { transfer.IsStoredVersion(1); })
    {
        // Cones drew their directions at random before the flag existed.
        if (transfer.IsStoredVersion(1) && type == kShapeConeBase)
            randomDirection = true;
    }
}
