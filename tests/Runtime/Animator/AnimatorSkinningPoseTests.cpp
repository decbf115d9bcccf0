#include "Runtime/Animator/AnimatorSkinningPose.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::MakeXform;
using animator_constants::PointAt;
using animator_constants::SkeletonBlocks;

// A chain of three nodes whose default pose stacks them up y, the root's
// entry to be replaced by where the animator stands.
struct ChainAvatar
{
    SkeletonBlocks skeleton{{{{-1, -1}, {0, -1}, {1, -1}}, {}, {}}};
    std::vector<xform> defaults = {MakeXform({9, 9, 9, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}),
                                   MakeXform({0, 1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}),
                                   MakeXform({0, 2, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1})};
    SkeletonPose defaultPose;
    AvatarConstant constant;
    std::vector<NodeMatrix> outputBlock = std::vector<NodeMatrix>(3);
    SkeletonMatrices outputMatrices;
    AvatarOutput output;
    AvatarMemory memory;

    ChainAvatar()
    {
        PointAt(defaultPose.m_X, defaults);
        constant.m_AvatarSkeleton.Set(&skeleton.Get());
        constant.m_DefaultPose.Set(&defaultPose);
        PointAt(outputMatrices.m_X, outputBlock);
        output.m_SkeletonMatrices = &outputMatrices;
        // A quarter turn about z and twice the size, 5 m along x.
        const float half = std::sqrt(0.5f);
        memory.m_AvatarX = MakeXform({5, 0, 0, 0}, {0, 0, half, half}, {2, 2, 2, 1});
    }
};

TEST(AnimatorSkinningPoseTest, BeforeTheWriteBackTheDefaultPoseStandsWhereTheAnimatorIs)
{
    ChainAvatar avatar;
    SkeletonMatrices* token = nullptr;
    const SkeletonMatrices* pose = AcquireAnimatorSkinningPose(avatar.constant, avatar.output, avatar.memory, token);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose, token) << "a pose of its own, given back by the caller";
    const std::span<const NodeMatrix> matrices = pose->Matrices();
    ASSERT_EQ(matrices.size(), 3u);
    // The parent's matrix applies to the child's local one: y becomes -x,
    // lengths double. The rotation is normalised by the fast maths.
    const float expectedX[] = {5.0f, 3.0f, -1.0f};
    for (size_t node = 0; node < 3; ++node)
    {
        EXPECT_NEAR(matrices[node].t.x, expectedX[node], 1e-4f) << node;
        EXPECT_NEAR(matrices[node].t.y, 0.0f, 1e-4f) << node;
        EXPECT_NEAR(matrices[node].x.y, 2.0f, 1e-4f) << node;
    }
    ReleaseAnimatorSkinningPose(token);
}

TEST(AnimatorSkinningPoseTest, TheWrittenBackMatricesOrNoneAreGivenWithoutAToken)
{
    ChainAvatar avatar;
    avatar.memory.m_SkeletonPoseOutputReady = true;
    SkeletonMatrices* token = &avatar.outputMatrices;
    EXPECT_EQ(AcquireAnimatorSkinningPose(avatar.constant, avatar.output, avatar.memory, token),
              &avatar.outputMatrices);
    EXPECT_EQ(token, nullptr);

    avatar.output.m_SkeletonMatrices = nullptr; // the animator keeps its transforms
    token = &avatar.outputMatrices;
    EXPECT_EQ(AcquireAnimatorSkinningPose(avatar.constant, avatar.output, avatar.memory, token), nullptr);
    EXPECT_EQ(token, nullptr);
    ReleaseAnimatorSkinningPose(nullptr);
}
} // namespace
