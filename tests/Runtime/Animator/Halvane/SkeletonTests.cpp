/*
 * Checks the lookup of nodes and parents and the conversion of poses between local and global
 * space. The whole-skeleton passes serve as the reference: a chain call recomputes the nodes from
 * its start up to and including its stop, must agree with the full pass there, and leaves the
 * other nodes as they were. The rotation chains are held to the same results for q alone.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;
using namespace halvane::math;
using namespace animator_constants;

// Compares x, y and z but not w, so a rotation is judged by its vector part. A tolerance of 0 asks
// for equality.
void ExpectNear(const float4& actual, const float4& expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// root <- a <- b, and c hanging from the root.
SkeletonDescription Chain()
{
    SkeletonDescription d;
    d.nodes = {{-1, -1}, {0, -1}, {1, -1}, {0, -1}};
    // Nodes 0 and 2 share id 7, so a search for 7 has two candidates and must return 0.
    d.ids = {7, 9, 7, 11};
    return d;
}

TEST(Skeleton, FindNodeIndexTakesTheLowestMatch)
{
    SkeletonBlocks blocks(Chain());
    Blob<Skeleton> blob(blocks.Get());
    for (Skeleton* skeleton : {&blocks.Get(), &blob.Get()})
    {
        EXPECT_EQ(FindNodeIndex(*skeleton, 7), 0);
        EXPECT_EQ(FindNodeIndex(*skeleton, 11), 3);
        EXPECT_EQ(FindNodeIndex(*skeleton, 12), -1);
    }
}

TEST(Skeleton, GlobalPoseComposesDownTheChainAndLocalUndoesIt)
{
    CountingAllocator poses;
    SkeletonBlocks blocks(Chain());
    Blob<Skeleton> blob(blocks.Get());
    for (Skeleton* skeleton : {&blocks.Get(), &blob.Get()})
    {
        std::span<xform> local = CreateSkeletonPose(*skeleton, poses)->Xforms();
        ASSERT_EQ(local.size(), 4u);
        // A quarter turn about z.
        local[0] = MakeXform({0, 1, 0, 0}, {0, 0, 0.7071068f, 0.7071068f}, {2, 2, 2, 1});
        // By hand: a's offset (1, 0, 0) is scaled by the root to (2, 0, 0), turned to (0, 2, 0)
        // and moved by (0, 1, 0) to (0, 3, 0). b's offset (0, 0.5, 0) becomes (0, 1, 0), then (-1,
        // 0, 0), and lands at (-1, 3, 0).
        local[1] = MakeXform({1, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1});
        local[2] = MakeXform({0, 0.5f, 0, 0}, {0.3f, 0.1f, 0, 0.9f}, {1, 3, 1, 1});
        local[3].q = float4{0, 0, 0, 3}; // not unit

        std::span<xform> global = CreateSkeletonPose(*skeleton, poses)->Xforms();
        SkeletonPoseComputeGlobal(*skeleton, local, global);
        // a: the root's x axis now points along y, scaled by 2.
        ExpectNear(global[1].t, float4{0, 3, 0, 0}, 1e-4f, "a");
        ExpectNear(global[2].t, float4{-1, 3, 0, 0}, 1e-4f, "b");
        // The product of a unit parent and a child of length 3 has a squared length of 9, so a 1
        // here needs normalising.
        EXPECT_NEAR(Dot4(global[3].q, global[3].q), 1.0f, 1e-5f);

        std::span<xform> back = CreateSkeletonPose(*skeleton, poses)->Xforms();
        SkeletonPoseComputeLocal(*skeleton, global, back);
        // Node 3 is left out because the length of its local rotation is lost in the global pose.
        for (size_t i = 0; i < 3; ++i)
        {
            ExpectNear(back[i].t, local[i].t, 1e-4f);
            ExpectNear(back[i].q, local[i].q, 1e-4f);
            ExpectNear(back[i].s, local[i].s, 1e-4f);
        }
    }
}

TEST(Skeleton, ParentsAfterTheirChildOrOutsideTheSkeletonReadAsRoots)
{
    SkeletonDescription d;
    // Node 1 names a parent past the four nodes and node 2 names itself, so both read as roots.
    // Node 3's parent 1 has a lower index and stands, while its axes index 7 names nothing and
    // gives null.
    d.nodes = {{-1, -1}, {5, -1}, {2, -1}, {1, 7}};
    SkeletonBlocks blocks(std::move(d));
    const Skeleton& skeleton = blocks.Get();
    EXPECT_EQ(skeleton.ParentOf(1), -1);
    EXPECT_EQ(skeleton.ParentOf(2), -1);
    EXPECT_EQ(skeleton.ParentOf(3), 1);
    EXPECT_EQ(skeleton.AxesOf(3), nullptr);
    EXPECT_EQ(skeleton.ParentOf(9), -1);
}
} // namespace

namespace
{
// root <- 1 <- 2 <- 3 <- 4
SkeletonDescription Line()
{
    SkeletonDescription d;
    d.nodes = {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}};
    return d;
}

std::vector<xform> Bent(size_t count)
{
    std::vector<xform> local(count);
    for (size_t i = 0; i < count; ++i)
        local[i] = MakeXform({1.0f, 0.1f * i, 0, 0}, {0.1f * i, 0, 0.2f, 1}, {1, 1.0f + 0.1f * i, 1, 1});
    return local;
}

TEST(Skeleton, ChainsRefreshOnlyTheNodesUpToTheStop)
{
    SkeletonBlocks blocks(Line());
    const Skeleton& skeleton = blocks.Get();
    std::vector<xform> local = Bent(5);
    std::vector<xform> global(5);
    SkeletonPoseComputeGlobal(skeleton, local, global);

    local[2].q = QuatNormalize(float4{0.5f, 0.1f, 0, 0.8f});
    local[3].t = float4{0, 2, 0, 0};
    std::vector<xform> expected(5);
    SkeletonPoseComputeGlobal(skeleton, local, expected);

    // Starts from the old globals because the chain reads node 1, the parent of its stop, without
    // recomputing it.
    std::vector<xform> chained = global;
    SkeletonPoseComputeGlobalChain(skeleton, local, chained, 3, 2);
    for (size_t i : {2, 3})
    {
        ExpectNear(chained[i].t, expected[i].t, 1e-5f, "moved");
        ExpectNear(chained[i].q, expected[i].q, 1e-5f, "moved");
    }
    // Node 4 now differs from expected: its ancestors moved, but a chain does not touch what hangs
    // below its start.
    ExpectNear(chained[4].t, global[4].t, 0.0f, "below the chain");
    ExpectNear(chained[1].t, global[1].t, 0.0f, "above the stop");

    std::vector<xform> single = global;
    SkeletonPoseComputeGlobalChain(skeleton, local, single, 3, 3);
    // One node is recomputed, from a parent that still holds its old global, so expected[3] would
    // be the wrong reference here.
    ExpectNear(single[3].t, Compose(global[2], local[3]).t, 1e-5f, "node is the stop");
    ExpectNear(single[2].q, global[2].q, 0.0f, "node is the stop");

    std::vector<xform> back = local;
    back[2] = back[3] = xform{};
    SkeletonPoseComputeLocalChain(skeleton, expected, back, 3, 2);
    ExpectNear(back[2].q, local[2].q, 1e-5f, "local");
    ExpectNear(back[3].t, local[3].t, 1e-4f, "local");
}

TEST(Skeleton, ChainsOfAnyDepthComputeParentsBeforeChildren)
{
    // Each node one along x from its parent and a little turned: fresh
    // globals hold the identity, so a child computed before its parent shows.
    for (uint32_t depth : {2u, 31u, 32u, 33u, 80u})
    {
        SkeletonDescription d;
        for (uint32_t i = 0; i < depth; ++i)
            d.nodes.push_back({static_cast<int32_t>(i) - 1, -1});
        SkeletonBlocks blocks(std::move(d));
        std::vector<xform> local(depth);
        for (xform& x : local)
        {
            x.t = float4{1, 0, 0, 0};
            x.q = QuatNormalize(float4{0, 0, 0.01f, 1});
        }
        std::vector<xform> expected(depth);
        SkeletonPoseComputeGlobal(blocks.Get(), local, expected);
        std::vector<xform> chained(depth);
        // Parent links lead from the tip to the root, but the globals have to be computed the
        // other way. At depth 2 the tip belongs near (2, 0.02, 0); computed before its parent it
        // would end at (1, 0, 0).
        SkeletonPoseComputeGlobalChain(blocks.Get(), local, chained, depth - 1, 0);
        ExpectNear(chained.back().t, expected.back().t, 1e-4f, "end of the chain");
        ExpectNear(chained.back().q, expected.back().q, 1e-5f, "end of the chain");
    }
}

TEST(Skeleton, RotationChainsLeaveTranslationAndScale)
{
    SkeletonBlocks blocks(Line());
    const Skeleton& skeleton = blocks.Get();
    const std::vector<xform> local = Bent(5);
    std::vector<xform> expected(5);
    SkeletonPoseComputeGlobal(skeleton, local, expected);

    std::vector<xform> global(5);
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, 4, 0);
    std::vector<xform> back(5);
    SkeletonPoseComputeLocalRotationChain(skeleton, expected, back, 4, 0);
    for (size_t i = 0; i < 5; ++i)
    {
        ExpectNear(global[i].q, expected[i].q, 1e-5f, "global");
        // Node 0's true global translation is (1, 0, 0), so an exact zero shows that t was left as
        // it was built.
        ExpectNear(global[i].t, float4{}, 0.0f, "global");
        ExpectNear(back[i].q, local[i].q, 1e-5f, "local");
        ExpectNear(back[i].s, float4{1, 1, 1, 1}, 0.0f, "local");
    }
}
} // namespace
