#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;
using namespace halvane::math;
using namespace animator_constants;

void ExpectNear(const float4& actual, const float4& expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

xform Make(float4 t, float4 q, float4 s)
{
    xform x;
    x.t = t;
    x.q = QuatNormalize(q);
    x.s = s;
    return x;
}

// root <- a <- b, and c hanging from the root.
SkeletonDescription Chain()
{
    SkeletonDescription d;
    d.nodes = {{-1, -1}, {0, -1}, {1, -1}, {0, -1}};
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
    SkeletonBlocks blocks(Chain());
    Blob<Skeleton> blob(blocks.Get());
    for (Skeleton* skeleton : {&blocks.Get(), &blob.Get()})
    {
        std::vector<xform> local = CreateSkeletonPose(*skeleton);
        ASSERT_EQ(local.size(), 4u);
        local[0] = Make({0, 1, 0, 0}, {0, 0, 0.7071068f, 0.7071068f}, {2, 2, 2, 1}); // quarter turn about z
        local[1] = Make({1, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1});
        local[2] = Make({0, 0.5f, 0, 0}, {0.3f, 0.1f, 0, 0.9f}, {1, 3, 1, 1});
        local[3].q = float4{0, 0, 0, 3}; // not unit

        std::vector<xform> global = CreateSkeletonPose(*skeleton);
        SkeletonPoseComputeGlobal(*skeleton, local, global);
        // a: the root's x axis now points along y, scaled by 2.
        ExpectNear(global[1].t, float4{0, 3, 0, 0}, 1e-4f, "a");
        ExpectNear(global[2].t, float4{-1, 3, 0, 0}, 1e-4f, "b");
        EXPECT_NEAR(Dot4(global[3].q, global[3].q), 1.0f, 1e-5f);

        std::vector<xform> back = CreateSkeletonPose(*skeleton);
        SkeletonPoseComputeLocal(*skeleton, global, back);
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
