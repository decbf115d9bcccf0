/*
 * Works out a skinned renderer's world matrix and its world and local boxes from the root bone.
 * UpdateTransformInfo has two routes to the boxes: with offscreen updating on, a bone-driven mesh
 * merges the posed bones' boxes in world space on each call; otherwise a box in the root's space
 * is kept in m_AABB and moved by the root's current matrix. The kept box is recomputed while
 * m_DirtyAABB is set, and the flag clears only on success. CalculateBoneBounds serves both routes:
 * its result is in whatever space the matrices it gets lead to.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

bool SkinnedMeshRenderer::IsBoneDriven() const
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    // An unresolved mesh counts as bone driven: its box then stays zero and dirty, and is computed
    // once the mesh resolves.
    return mesh == nullptr || !mesh->GetSkin().empty();
}

bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, int32_t count, MinMaxAABB& bounds) const
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    if (mesh == nullptr)
        return false;
    const std::vector<MinMaxAABB>& boneBounds = mesh->GetCachedBonesBounds();
    if (static_cast<int32_t>(boneBounds.size()) < count)
        return false;
    bounds = MinMaxAABB();
    for (int32_t i = 0; i < count; ++i)
    {
        const MinMaxAABB& box = boneBounds[static_cast<size_t>(i)];
        if (!box.IsValid())
            continue;
        AABB moved;
        TransformAABB(AABB(box), matrices[i], moved);
        bounds.Encapsulate(moved.GetMin());
        bounds.Encapsulate(moved.GetMax());
    }
    return true;
}

bool SkinnedMeshRenderer::CalculateRootLocalBounds(MinMaxAABB& bounds) const
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    const int32_t count = mesh != nullptr ? static_cast<int32_t>(mesh->GetBindPoses().size()) : 0;
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(count));
    if (!GetBoneWorldMatrices(matrices.data(), count))
        return false;
    // Without a root the matrices stay in world space, which agrees with the identity frame
    // UpdateTransformInfo uses in that case.
    if (const Transform* root = GetActualRootBone())
    {
        Matrix4x4f worldToRoot;
        root->GetWorldToLocalMatrix(worldToRoot);
        for (Matrix4x4f& matrix : matrices)
        {
            // Copied first because `matrix` is both an operand and the destination.
            const Matrix4x4f world = matrix;
            MultiplyMatrices4x4(worldToRoot, world, matrix);
        }
    }
    return CalculateBoneBounds(matrices.data(), count, bounds);
}

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* root = GetActualRootBone();
    Matrix4x4f rootMatrix;
    Vector3f position(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity;
    TransformTypeBits rootType = 0;
    if (root != nullptr)
    {
        rootType = root->GetLocalToWorldMatrix(rootMatrix);
        root->GetPositionAndRotation(position, rotation);
    }
    const bool boneDriven = IsBoneDriven();
    // Skinned vertices already carry the bones' scale relative to an unscaled root (see
    // FillSkinMatrices), so a bone-driven mesh is drawn with position and rotation alone; the full
    // root matrix would apply the scale twice.
    if (!boneDriven && rootType != 0)
    {
        m_WorldMatrix = rootMatrix;
        m_TransformType = ComputeTransformType(rootMatrix, 1e-5f);
    }
    else
    {
        m_WorldMatrix.SetQV(position, rotation);
        m_TransformType = static_cast<int32_t>(rootType & kOddNegativeScaleTransform);
    }
    // Blended normals are no longer unit length: the shaders renormalise.
    if (GetBonesPerVertex() != 1)
        m_TransformType |= kNonUniformScaleTransform;

    if (m_UpdateWhenOffscreen && boneDriven)
    {
        Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
        const int32_t count = mesh != nullptr ? static_cast<int32_t>(mesh->GetBindPoses().size()) : 0;
        std::vector<Matrix4x4f> matrices(static_cast<size_t>(count));
        MinMaxAABB bounds;
        // On failure the kept box below is used instead.
        if (GetBoneWorldMatrices(matrices.data(), count) && CalculateBoneBounds(matrices.data(), count, bounds))
        {
            m_WorldAABB = AABB(bounds);
            InverseTransformAABBByQV(m_WorldAABB, position, rotation, m_LocalAABB);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        MinMaxAABB bounds;
        if (!boneDriven)
        {
            Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
            m_AABB = mesh != nullptr ? mesh->GetLocalAABB() : AABB::zero;
            m_DirtyAABB = false;
        }
        else if (CalculateRootLocalBounds(bounds))
        {
            m_AABB = AABB(bounds);
            m_DirtyAABB = false;
        }
        else
        {
            // The flag stays set, so the next call tries again.
            m_AABB = AABB::zero;
        }
    }
    if (rootType != 0)
    {
        TransformAABB(m_AABB, rootMatrix, m_WorldAABB);
        // The local box is relative to the root's position and rotation, so the root's scale has
        // to go into it: a box of extent 1 under a root scaled by 2 gets extent 2.
        Matrix4x4f frameInverse, rootInFrame;
        frameInverse.SetQVInverse(position, rotation);
        MultiplyMatrices4x4(frameInverse, rootMatrix, rootInFrame);
        TransformAABB(m_AABB, rootInFrame, m_LocalAABB);
    }
    else
    {
        m_LocalAABB = m_AABB;
        TransformAABBByQV(m_AABB, position, rotation, m_WorldAABB);
    }
}
