#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/SubMesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstdint>
#include <vector>

// The skin of one vertex: four weighted bones.
struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};
static_assert(sizeof(BoneInfluence) == 32);

// The two strongest bones, weights renormalised to sum 1.
struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};
static_assert(sizeof(BoneInfluence2) == 16);

// A mesh's geometry and blend shapes. Queued rendering and skin jobs may
// still read it after the mesh changed, so it is reference counted and never
// written while shared: the mesh copies it first (Mesh::UnshareData).
class SharedMeshData : public ThreadSharedObject
{
public:
    // An empty geometry owned once, allocated under kMemVertexData.
    static SharedMeshData* Create();
    // A private copy of the geometry, owned once.
    SharedMeshData* Clone() const;
    // Drops one reference (the label the object was made with).
    void Release() const { ThreadSharedObject::Release(kMemVertexData); }

    // The cached reduced skins are derived: dropped whenever the skin may change.
    void ClearSkinCaches()
    {
        m_Skin2.clear();
        m_Skin1.clear();
    }

    VertexData m_VertexData;
    std::vector<uint8_t> m_IndexBuffer; // 16-bit indices
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPoses;
    std::vector<BoneInfluence> m_Skin; // empty or one per vertex
    std::vector<BoneInfluence2> m_Skin2;
    std::vector<int32_t> m_Skin1;
    BlendShapeData m_Shapes;

private:
    SharedMeshData() = default;
};
