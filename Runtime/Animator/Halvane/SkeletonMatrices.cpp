/*
 * Converts poses to affine matrices and moves matrices between parent-relative and skeleton-global
 * space. A matrix is held as three axis columns and a translation. Globals are built parents
 * first, because each one multiplies its parent's finished global, while locals are derived from
 * globals alone and can be made child first. The chain variants redo just one branch and trust the
 * stored global above it.
 */
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonChain.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
namespace
{
using namespace math;

// The matrix's 3x3 part applied to v.
float4 Apply(const NodeMatrix& m, const float4& v)
{
    return Add(Add(Scale(m.x, v.x), Scale(m.y, v.y)), Scale(m.z, v.z));
}

// Affine product: b first, then a; the translation column carries an
// implied 1.
NodeMatrix Multiply(const NodeMatrix& a, const NodeMatrix& b)
{
    NodeMatrix r;
    r.x = Apply(a, b.x);
    r.y = Apply(a, b.y);
    r.z = Apply(a, b.z);
    r.t = Add(Apply(a, b.t), a.t);
    return r;
}

// The full affine inverse: the 3x3 part through its adjugate, so shear from
// non-uniform scales inverts too. A singular matrix gives the identity.
NodeMatrix AffineInverse(const NodeMatrix& m)
{
    // Rows of the inverse are the cross products of the columns over the
    // determinant.
    const float4 r0 = Cross3(m.y, m.z);
    const float4 r1 = Cross3(m.z, m.x);
    const float4 r2 = Cross3(m.x, m.y);
    // The scalar triple product x . (y x z) is negative for a mirrored matrix, which still
    // inverts; only exact zero is turned away, ahead of the division.
    const float determinant = Dot3(m.x, r0);
    if (determinant == 0.0f)
        return NodeMatrix{};
    const float d = 1.0f / determinant;
    NodeMatrix inverse;
    // The rows r0, r1 and r2 are transposed into columns here. For scales 2, 3, 4: r0 is (12, 0,
    // 0), the determinant 24, and inverse.x.x is 12 / 24 = 0.5.
    inverse.x = float4{r0.x * d, r1.x * d, r2.x * d, 0.0f};
    inverse.y = float4{r0.y * d, r1.y * d, r2.y * d, 0.0f};
    inverse.z = float4{r0.z * d, r1.z * d, r2.z * d, 0.0f};
    // Undoing p -> M p + t also takes the translation through the inverted 3x3 part: with a scale
    // of 2 and t.x = 6 the result is -3, not -6.
    const float4 t = Apply(inverse, m.t);
    inverse.t = float4{-t.x, -t.y, -t.z, 0.0f};
    return inverse;
}

NodeMatrix LocalOf(const NodeMatrix& parent, const NodeMatrix& global)
{
    // A parent that cannot be inverted, such as one with a zero scale, counts as the identity, so
    // the global axes and translation come out as the local ones.
    NodeMatrix local = Multiply(AffineInverse(parent), global);
    local.t.w = 0.0f;
    return local;
}
} // namespace

SkeletonMatrices* CreateSkeletonMatrices(const Skeleton& skeleton, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(SkeletonMatrices), alignof(SkeletonMatrices));
    if (memory == nullptr)
        return nullptr;
    auto* matrices = new (memory) SkeletonMatrices();
    if (memory::FillOffsetArray(matrices->m_X, allocator, skeleton.NodeCount(), NodeMatrix{}, kPoseAlignment))
        return matrices;
    DestroySkeletonMatrices(matrices, allocator);
    return nullptr;
}

void DestroySkeletonMatrices(SkeletonMatrices* matrices, memory::Allocator& allocator)
{
    if (matrices == nullptr)
        return;
    // The array goes first, as its offset lives inside the record. No destructor runs, so a new
    // member that owns memory has to be released here by hand.
    memory::FreeOffsetArray(matrices->m_X, allocator);
    allocator.Deallocate(matrices);
}

NodeMatrix XformToMatrix(const xform& x)
{
    NodeMatrix m;
    // Scaling the rotated axis means the scale acts first, along the node's own axes, and the
    // rotation after it.
    m.x = Scale(QuatRotate(x.q, float4{1.0f, 0.0f, 0.0f, 0.0f}), x.s.x);
    m.y = Scale(QuatRotate(x.q, float4{0.0f, 1.0f, 0.0f, 0.0f}), x.s.y);
    m.z = Scale(QuatRotate(x.q, float4{0.0f, 0.0f, 1.0f, 0.0f}), x.s.z);
    m.t = x.t;
    return m;
}

void PoseToMatricesFromBlob(const OffsetArray<xform>& pose, std::span<NodeMatrix> matrices)
{
    const size_t count = std::min(size_t{pose.size()}, matrices.size());
    for (size_t i = 0; i < count; ++i)
        matrices[i] = XformToMatrix(pose.data()[i]);
}

void PoseToMatricesByIndex(std::span<const xform> pose, std::span<NodeMatrix> matrices, uint32_t count,
                           const int32_t* index)
{
    for (uint32_t i = 0; i < count && i < pose.size(); ++i)
        if (index[i] >= 0 && static_cast<size_t>(index[i]) < matrices.size())
            matrices[index[i]] = XformToMatrix(pose[i]);
}

void SkeletonMatricesComputeGlobal(const Skeleton& skeleton, std::span<const NodeMatrix> local,
                                   std::span<NodeMatrix> global)
{
    const size_t count = std::min({size_t{skeleton.NodeCount()}, local.size(), global.size()});
    // One forward pass relies on every parent having a lower index than its children; otherwise
    // global[parent] would still hold the value from before this call.
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t parent = skeleton.ParentOf(i);
        global[i] = parent < 0 ? local[i] : Multiply(global[parent], local[i]);
    }
}

void SkeletonMatricesComputeGlobalChain(const Skeleton& skeleton, std::span<const NodeMatrix> local,
                                        std::span<NodeMatrix> global, uint32_t node, uint32_t stop)
{
    // The parent of the last node walked is read but not refreshed, so its global must be current.
    // For the chain 5, 3, 1 with stop 3, global[3] is made from the stored global[1], then
    // global[5] from the new global[3].
    ComputeChainParentsFirst(skeleton, std::min(local.size(), global.size()), node, stop,
                             [&](uint32_t i, int32_t parent)
                             { global[i] = parent < 0 ? local[i] : Multiply(global[parent], local[i]); });
}

void SkeletonMatricesComputeLocalChain(const Skeleton& skeleton, std::span<const NodeMatrix> global,
                                       std::span<NodeMatrix> local, uint32_t node, uint32_t stop)
{
    // Child first lets both spans share memory: a node's global is overwritten only after its
    // child on the chain has read it.
    WalkChain(skeleton, std::min(local.size(), global.size()), node, stop,
              [&](uint32_t i, int32_t parent)
              { local[i] = parent < 0 ? global[i] : LocalOf(global[parent], global[i]); });
}
} // namespace halvane::animation
