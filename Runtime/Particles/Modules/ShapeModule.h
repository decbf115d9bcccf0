#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

#include <cstddef>
#include <cstdint>

class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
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

// Where new particles are born around the emitter and which way they start.
class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule();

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

private:
    void PlaceParticle(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                       size_t i, Vector3f point, Vector3f direction, bool randomize);
    float U() { return ParticleRandom::ToFloat(m_Random.Next()); }

    ParticleRandom m_Random;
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
