// The mesh side of the shape module: which mesh a mesh shape emits from, its
// triangle cache, and the mesh data and bone pose held for one update.

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/TriangleStrip.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tint of one material slot, with _Color preferred to _TintColor. A slot past the renderer's
// materials, a missing material or one with neither property gives white.
ColorRGBA32 MaterialTint(const Renderer& renderer, int32_t slot)
{
    static FastPropertyName color("_Color");
    static FastPropertyName tintColor("_TintColor");
    const ColorRGBA32 white(kOpaqueWhiteRGBA32);
    if (slot >= renderer.GetMaterialCount())
        return white;
    Material* material = PPtr<Material>(renderer.GetMaterial(slot)).Dereference();
    if (material == nullptr)
        return white;
    FastPropertyName name;
    if (material->HasProperty(color))
        name = color;
    else if (material->HasProperty(tintColor))
        name = tintColor;
    else
        return white;
    const ColorRGBAf c = material->GetColor(name);
    return ColorRGBA32(UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a));
}

float TriangleArea(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2)
{
    return 0.5f * Magnitude(Cross(p1 - p0, p2 - p0));
}
} // namespace

void ShapeModule::AwakeFromLoad(int32_t ownerInstanceID, const ParticleSystemSettings& settings)
{
    // The old link goes first, because RemoveUser needs the owner id the link was added under.
    // ResolveMesh comes after the new id is set, since LinkTo does nothing while m_LinkOwner is 0.
    Unlink();
    m_LinkOwner = ownerInstanceID;
    ResolveMesh();
    SeedRandom(settings);
}

void ShapeModule::Unlink()
{
    if (m_LinkedMesh != 0)
        if (Mesh* linked = PPtr<Mesh>(m_LinkedMesh).Dereference())
            linked->RemoveUser(m_LinkOwner);
    m_LinkedMesh = 0;
}

void ShapeModule::LinkTo(const Mesh& target)
{
    // Returning for the mesh already linked keeps repeated ResolveMesh calls from adding the owner
    // again.
    if (m_LinkOwner == 0 || m_LinkedMesh == target.GetInstanceID())
        return;
    Unlink();
    const_cast<Mesh&>(target).AddUser(m_LinkOwner);
    m_LinkedMesh = target.GetInstanceID();
}

// Finds the mesh and box for the current shape type, links to the mesh and rebuilds the triangle
// cache. With no mesh it ends with mesh id 0 and an empty cache.
void ShapeModule::ResolveMesh()
{
    Mesh* resolved = nullptr;
    meshBox = AABB::zero;
    if (type == kShapeMeshRenderer)
    {
        if (MeshRenderer* renderer = m_MeshRenderer.Dereference())
        {
            resolved = renderer->GetMesh();
            meshBox = renderer->GetLocalAABB();
        }
    }
    else if (type == kShapeSkinnedMeshRenderer)
    {
        if (SkinnedMeshRenderer* renderer = m_SkinnedMeshRenderer.Dereference())
        {
            resolved = renderer->GetMesh();
            meshBox = renderer->GetLocalAABB();
        }
    }
    else
    {
        resolved = m_Mesh.Dereference();
        if (resolved != nullptr && resolved->GetSubMeshCount() > 0)
            meshBox = resolved->GetSubMesh(0).localAABB;
    }
    mesh = PPtr<Mesh>(resolved != nullptr ? resolved->GetInstanceID() : 0);
    if (resolved != nullptr)
    {
        LinkTo(*resolved);
        // Keeps the chosen submesh within the mesh before BuildTriangleCache filters by it; a mesh
        // with no submeshes gives 0.
        m_MeshMaterialIndex = std::clamp<int32_t>(m_MeshMaterialIndex, 0,
                                                  std::max<int32_t>(int32_t(resolved->GetSubMeshCount()) - 1, 0));
    }
    BuildTriangleCache();
}

void ShapeModule::ClearMesh()
{
    mesh = PPtr<Mesh>();
    m_Triangles.clear();
    meshArea = 0.0f;
    m_LargestIndex = 0;
}

// Works in two passes over the submeshes in use: the first rejects unusable ones and counts
// triangles, so the array is reserved once, and the second measures and stores them. One unusable
// submesh empties the whole cache, and StartOnMesh then leaves the particles where they were.
void ShapeModule::BuildTriangleCache()
{
    const Mesh* source = mesh.Dereference();
    if (source == nullptr)
    {
        ClearMesh();
        return;
    }
    const uint32_t subMeshCount = source->GetSubMeshCount();
    auto inUse = [&](uint32_t s) { return !m_UseMeshMaterialIndex || int32_t(s) == m_MeshMaterialIndex; };
    size_t total = 0;
    for (uint32_t s = 0; s < subMeshCount; ++s)
    {
        if (!inUse(s))
            continue;
        const SubMesh& subMesh = source->GetSubMesh(s);
        const uint16_t* indices = source->GetSubMeshIndexPointer(s);
        if (indices == nullptr || (subMesh.topology != kPrimitiveTriangles &&
                                   subMesh.topology != kPrimitiveTriangleStrip))
        {
            ClearMesh();
            return;
        }
        total += subMesh.topology == kPrimitiveTriangles ? subMesh.indexCount / 3
                                                         : CountTrianglesInStrip(indices, subMesh.indexCount);
    }

    const VertexData& vertices = source->GetVertexData();
    const StrideIterator<Vector3f> positions =
        vertices.GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    const uint32_t vertexCount = vertices.GetVertexCount();
    auto positionOf = [&](uint32_t v)
    { return *reinterpret_cast<const Vector3f*>(positions.pointer + size_t(v) * positions.stride); };
    const Renderer* renderer = nullptr;
    if (m_UseMeshColors && type == kShapeMeshRenderer)
        renderer = m_MeshRenderer.Dereference();
    else if (m_UseMeshColors && type == kShapeSkinnedMeshRenderer)
        renderer = m_SkinnedMeshRenderer.Dereference();

    m_Triangles.clear();
    m_Triangles.reserve(total);
    meshArea = 0.0f;
    m_LargestIndex = 0;
    dynamic_array<uint16_t> stripTriangles(kMemTempAlloc);
    for (uint32_t s = 0; s < subMeshCount; ++s)
    {
        if (!inUse(s))
            continue;
        const SubMesh& subMesh = source->GetSubMesh(s);
        const uint16_t* indices = source->GetSubMeshIndexPointer(s);
        // Drops indices that do not fill a triangle: 8 become 6. Strips replace this count below.
        size_t indexCount = subMesh.indexCount - subMesh.indexCount % 3;
        if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            stripTriangles.resize_with_value(3 * CountTrianglesInStrip(indices, subMesh.indexCount));
            ConvertStripToTriangles16(indices, subMesh.indexCount, stripTriangles.data());
            // From here indices points into stripTriangles, which the next strip reuses, so it
            // holds only for this submesh's turn.
            indices = stripTriangles.data();
            indexCount = stripTriangles.size();
        }
        const ColorRGBA32 color = renderer != nullptr ? MaterialTint(*renderer, int32_t(s))
                                                      : ColorRGBA32(kOpaqueWhiteRGBA32);
        float subMeshArea = 0.0f;
        for (size_t k = 0; k + 2 < indexCount; k += 3)
        {
            ShapeTriangle triangle{color, 0.0f, indices[k], indices[k + 1], indices[k + 2]};
            const uint32_t largest = std::max({triangle.index0, triangle.index1, triangle.index2});
            // A triangle past the vertices (or without positions to measure
            // it by) would make the samplers read outside the mesh.
            if (largest >= vertexCount || positions.pointer == nullptr)
            {
                ClearMesh();
                return;
            }
            triangle.area = TriangleArea(positionOf(triangle.index0), positionOf(triangle.index1),
                                         positionOf(triangle.index2));
            // Lets StartOnMesh check the whole cache against the held vertices with one
            // comparison.
            m_LargestIndex = std::max(m_LargestIndex, largest);
            subMeshArea += triangle.area;
            m_Triangles.push_back(triangle);
        }
        // SampleMeshTriangle adds the areas up in sorted order, so its sum can differ from this
        // one by rounding; a walk that falls short takes triangle 0, the largest.
        meshArea += subMeshArea;
    }
    // Stable sorting keeps equal areas in mesh order, so the same seed picks the same triangle
    // whichever library does the sorting.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const ShapeTriangle& a, const ShapeTriangle& b) { return a.area > b.area; });
}

void ShapeModule::OnMeshDeleted()
{
    // The triangles stay, but StartOnMesh does nothing while the mesh id is 0, and the next
    // Prepare that takes the hold resolves afresh.
    mesh = PPtr<Mesh>();
}

// Takes the hold that births on a mesh read from, and must be paired with Finish. Only the first
// of nested calls does the work: after two calls to Prepare, the second Finish releases. The count
// rises even when no mesh is found, so the pairs still match.
void ShapeModule::Prepare(const Matrix4x4f& worldToSystem)
{
    if (!IsMeshShape() || m_Holds++ > 0)
        return;
    const SkinnedMeshRenderer* skinned =
        type == kShapeSkinnedMeshRenderer ? m_SkinnedMeshRenderer.Dereference() : nullptr;
    const bool rendererGone = (type == kShapeMeshRenderer && m_MeshRenderer.Dereference() == nullptr) ||
                              (type == kShapeSkinnedMeshRenderer && skinned == nullptr);
    // The mesh can outlive its renderer, so it is dropped here to make ResolveMesh run and empty
    // the cache.
    if (rendererGone)
    {
        mesh = PPtr<Mesh>();
        meshBox = AABB::zero;
    }
    if (mesh.Dereference() == nullptr)
        ResolveMesh();
    Mesh* source = mesh.Dereference();
    if (source == nullptr)
        return;
    m_MeshData = source->AcquireSharedMeshData();
    if (skinned != nullptr)
        PrepareSkinPose(*skinned, *source, worldToSystem);
}

// Fills m_Skin from the renderer's current bones and needs m_MeshData to be held already.
// m_HasSkin is set last, so an early return leaves the pose unused even when its matrices are
// partly filled.
void ShapeModule::PrepareSkinPose(const SkinnedMeshRenderer& renderer, Mesh& source,
                                  const Matrix4x4f& worldToSystem)
{
    const SharedMeshData& data = *m_MeshData;
    const std::vector<BoneInfluence>& skin = data.m_Skin;
    const int32_t boneCount = int32_t(data.m_BindPoses.size());
    // Every weight must name a bone the pose has; otherwise the vertices are
    // read as they are, unskinned.
    if (boneCount == 0 || skin.size() < data.m_VertexData.GetVertexCount() ||
        !SkinInfluencesMatchBones(skin.data(), skin.size(), boneCount))
        return;
    m_Skin.matrices.resize_with_value(size_t(boneCount));
    if (!renderer.GetBoneWorldMatrices(m_Skin.matrices.data(), boneCount))
        return;
    for (int32_t bone = 0; bone < boneCount; ++bone)
    {
        Matrix4x4f toWorld;
        // The bind pose takes a vertex into bone space, the bone matrix takes it to the world and
        // worldToSystem into the system. toWorld is a separate matrix so that no product writes
        // over its own operand.
        MultiplyMatrices4x4(m_Skin.matrices[size_t(bone)], data.m_BindPoses[size_t(bone)], toWorld);
        MultiplyMatrices4x4(worldToSystem, toWorld, m_Skin.matrices[size_t(bone)]);
    }
    const int32_t bonesPerVertex = renderer.GetBonesPerVertex();
    // MeshVertexReader knows layouts of 1, 2 and 4 bones, so other counts use 4.
    m_Skin.bonesPerVertex = bonesPerVertex == 1 || bonesPerVertex == 2 ? bonesPerVertex : 4;
    m_Skin.influences = source.GetSkinInfluence(m_Skin.bonesPerVertex);
    m_HasSkin = m_Skin.influences != nullptr;
}

void ShapeModule::Finish()
{
    if (m_Holds == 0 || --m_Holds > 0)
        return;
    ReleaseHolds();
}

// Drops the hold whatever the count, which lets the destructor use it too; with nothing held it
// only resets the fields.
void ShapeModule::ReleaseHolds()
{
    if (m_MeshData != nullptr)
        m_MeshData->Release();
    m_MeshData = nullptr;
    m_HasSkin = false;
    m_Skin.influences = nullptr;
    m_Holds = 0;
}
