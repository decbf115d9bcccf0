/*
 * Checks the matrix form of skeleton poses against the xform form and against hand-worked numbers.
 * Single xforms are converted first, then local matrices are combined down the hierarchy into
 * global ones, and the chain functions redo or undo that for the nodes between a start and a stop.
 * The tests share one four-node skeleton in which node 3 lies off the chain from node 2 to the
 * root, so it shows whether a chain call touches more than it should.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace halvane::animation;
using namespace halvane::math;
using namespace animator_constants;

void ExpectNear(const float4& actual, const float4& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}

// The suffix added to the label names the column that differs.
void ExpectNear(const NodeMatrix& actual, const NodeMatrix& expected, float tolerance,
                const std::string& what)
{
    ExpectNear(actual.x, expected.x, tolerance, what + " x");
    ExpectNear(actual.y, expected.y, tolerance, what + " y");
    ExpectNear(actual.z, expected.z, tolerance, what + " z");
    ExpectNear(actual.t, expected.t, tolerance, what + " t");
}

// root <- a <- b, and c hanging from the root.
SkeletonDescription Chain()
{
    SkeletonDescription d;
    d.nodes = {{-1, -1}, {0, -1}, {1, -1}, {0, -1}};
    return d;
}

TEST(SkeletonMatrices, CreatedMatricesAreIdentityAndXformsConvertColumnByColumn)
{
    SkeletonBlocks blocks(Chain());
    CountingAllocator allocator;
    SkeletonMatrices* record = CreateSkeletonMatrices(blocks.Get(), allocator);
    ASSERT_NE(record, nullptr);
    const std::span<const NodeMatrix> created = record->Matrices();
    ASSERT_EQ(created.size(), 4u);
    // The fourth component is 0 in all four columns, the translation's included, where a full 4x4
    // identity would have 1.
    for (const NodeMatrix& m : created)
        ExpectNear(m, NodeMatrix{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}, 0.0f, "created");
    DestroySkeletonMatrices(record, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);

    // A quarter turn about z: x goes to y, y to -x; each axis scaled by its
    // own scale; the translation keeps its fourth component.
    std::vector<xform> elements = {MakeXform({1, 2, 3, 7}, {0, 0, 0.7071068f, 0.7071068f}, {2, 3, 4, 1})};
    OffsetArray<xform> pose;
    PointAt(pose, elements);
    std::vector<NodeMatrix> matrices(3);
    PoseToMatricesFromBlob(pose, matrices);
    ExpectNear(matrices[0], NodeMatrix{{0, 2, 0, 0}, {-3, 0, 0, 0}, {0, 0, 4, 0}, {1, 2, 3, 7}}, 1e-4f,
               "turned");
    // One element was given for three matrices, so the conversion must stop after the first and
    // leave the rest at their defaults.
    ExpectNear(matrices[1], NodeMatrix{}, 0.0f, "past the pose");

    std::vector<NodeMatrix> scattered(3);
    // Element 0 is written to slot 2, which leaves slots 0 and 1 alone.
    const int32_t index[] = {2};
    PoseToMatricesByIndex(elements, scattered, 1, index);
    ExpectNear(scattered[2], matrices[0], 0.0f, "by index");
    ExpectNear(scattered[0], NodeMatrix{}, 0.0f, "untouched");
}

TEST(SkeletonMatrices, GlobalMatricesAgreeWithGlobalXformsAndLocalChainsUndoThem)
{
    CountingAllocator poses;
    SkeletonBlocks blocks(Chain());
    const Skeleton& skeleton = blocks.Get();
    std::span<xform> local = CreateSkeletonPose(skeleton, poses)->Xforms();
    // Only the root is scaled, and by 2 on each axis. An uneven scale above a turned child gives a
    // shear, which an xform's separate rotation and scale cannot hold, so the two paths could no
    // longer agree.
    local[0] = MakeXform({0, 1, 0, 0}, {0, 0, 0.7071068f, 0.7071068f}, {2, 2, 2, 1});
    local[1] = MakeXform({1, 0, 0, 0}, {0.2f, 0, 0, 0.9f}, {1, 1, 1, 1});
    local[2] = MakeXform({0, 0.5f, 0, 0}, {0.3f, 0.1f, 0, 0.9f}, {1, 1, 1, 1});
    local[3] = MakeXform({0, 0, 1, 0}, {0, 0.4f, 0, 0.9f}, {1, 1, 1, 1});
    std::span<xform> global = CreateSkeletonPose(skeleton, poses)->Xforms();
    SkeletonPoseComputeGlobal(skeleton, local, global);

    std::vector<NodeMatrix> localMatrices(4), globalMatrices(4);
    for (size_t i = 0; i < 4; ++i)
        localMatrices[i] = XformToMatrix(local[i]);
    SkeletonMatricesComputeGlobal(skeleton, localMatrices, globalMatrices);
    for (size_t i = 0; i < 4; ++i)
    {
        // The expected value is combined as xforms and converted afterwards, while the tested one
        // is converted first and combined as matrices.
        NodeMatrix expected = XformToMatrix(global[i]);
        expected.t.w = globalMatrices[i].t.w; // not carried by the xform path
        ExpectNear(globalMatrices[i], expected, 1e-4f, "node " + std::to_string(i));
    }

    // A non-uniform scale on the parent shears its children's axes: only the
    // full inverse gets the child's matrix back.
    localMatrices[1] = XformToMatrix(MakeXform({1, 0, 0, 0}, {0.2f, 0.3f, 0, 0.9f}, {1, 3, 0.5f, 1}));
    SkeletonMatricesComputeGlobal(skeleton, localMatrices, globalMatrices);
    std::vector<NodeMatrix> back(4);
    // The chain runs from node 2 through its parent 1 to the root, so those three entries are
    // filled and node 3 is not.
    SkeletonMatricesComputeLocalChain(skeleton, globalMatrices, back, 2, 0);
    for (size_t i = 0; i < 3; ++i)
    {
        // Below the root the translation's fourth component is expected to be 0 whatever the local
        // matrix held. The root has no parent to undo, so it is compared as it is.
        NodeMatrix expected = localMatrices[i];
        if (i != 0)
            expected.t.w = 0.0f;
        ExpectNear(back[i], expected, 1e-4f, "local node " + std::to_string(i));
    }
    ExpectNear(back[3], NodeMatrix{}, 0.0f, "off the chain");
}

TEST(SkeletonMatrices, AChainRecomputesOnlyItsNodesFromTheStopsParent)
{
    SkeletonBlocks blocks(Chain());
    const Skeleton& skeleton = blocks.Get();
    // Only translations are set, and the default axes neither turn nor scale, so a global position
    // is a plain sum along x: the root adds 1, a adds 2, b adds 3 and c adds 4.
    std::vector<NodeMatrix> local(4);
    for (size_t i = 0; i < 4; ++i)
        local[i].t = float4{static_cast<float>(i + 1), 0, 0, 0};
    std::vector<NodeMatrix> global(4);
    // A stale parent: the chain from b stopping at b takes a's global as it is.
    global[1].t = float4{10, 0, 0, 0};
    global[3].t = float4{-5, 0, 0, 0};
    // Start and stop are both node 2, so the result is the stale 10 plus 3, not the 6 that a walk
    // from the root would give.
    SkeletonMatricesComputeGlobalChain(skeleton, local, global, 2, 2);
    ExpectNear(global[2].t, float4{13, 0, 0, 0}, 0.0f, "b");
    ExpectNear(global[1].t, float4{10, 0, 0, 0}, 0.0f, "a kept");

    // Stopping at the root replaces the stale 10: 1, then 1 + 2 = 3, then 3 + 3 = 6. Node 3 would
    // become 5 if it were recomputed, so its -5 shows that it was left out.
    SkeletonMatricesComputeGlobalChain(skeleton, local, global, 2, 0);
    ExpectNear(global[0].t, float4{1, 0, 0, 0}, 0.0f, "root copied");
    ExpectNear(global[1].t, float4{3, 0, 0, 0}, 0.0f, "a");
    ExpectNear(global[2].t, float4{6, 0, 0, 0}, 0.0f, "b");
    ExpectNear(global[3].t, float4{-5, 0, 0, 0}, 0.0f, "c off the chain");
}
} // namespace
