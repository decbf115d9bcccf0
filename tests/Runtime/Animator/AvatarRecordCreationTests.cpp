/*
 * Creates and destroys the avatar's constant, output, workspace, input and memory records, and
 * checks how the memory reads back from a blob and how renamed constant fields are found.
 * Skeletons and an optional human go into CreateAvatarConstant, and the resulting constant, with
 * two flags for the output, decides which parts CreateAvatarOutput and CreateAvatarWorkspace
 * allocate. The records of a fixture test share one counting allocator, which can be told to fail
 * after a number of blocks. Each record made must go back to it before the test ends, because the
 * fixture then expects no live blocks.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "tests/support/AnimatorConstants.h"

#include <cstring>

namespace
{
using animator_constants::SkeletonBlocks;

class AvatarRecordCreationTests : public ::testing::Test
{
protected:
    // Runs after the test body, even one cut short by an ASSERT. The allocator is a member, so it
    // is still alive while this body reads it.
    ~AvatarRecordCreationTests() override { EXPECT_EQ(allocator.LiveBlocks(), 0u); }

    CountingAllocator allocator;
};

void ExpectIdentity(const xform& x)
{
    // The comparison is by bytes, so it is stricter than by value: -0.0 in place of 0.0 would
    // fail. The cast gives the temporary a name whose address can be taken, and it lives until the
    // end of the statement.
    EXPECT_EQ(std::memcmp(&x, &static_cast<const xform&>(xform{}), sizeof(xform)), 0);
}

TEST_F(AvatarRecordCreationTests, WithoutAnAvatarTheConstantIsEmptyAndOnlyAppliedRootMotionGetsAnOutput)
{
    // Every source is null and the root motion node index is -1, which stands for no node; the
    // constant is still created, with null references and an empty map.
    AvatarConstant* constant =
        CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform{}, allocator);
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->m_AvatarSkeleton.IsNull());
    EXPECT_TRUE(constant->m_Human.IsNull());
    EXPECT_EQ(constant->m_RootMotionNodeIndex, -1);
    EXPECT_EQ(constant->m_RootMotionToAvatarIndex.size(), 0u);
    ExpectIdentity(constant->m_RootMotionNodeX);
    for (bool applyRootMotion : {false, true})
    {
        SCOPED_TRACE(applyRootMotion);
        // With neither a human nor a root motion node in the constant, the applyRootMotion
        // argument alone decides whether there is a motion output.
        AvatarOutput* output = CreateAvatarOutput(*constant, false, applyRootMotion, allocator);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->m_MotionOutput != nullptr, applyRootMotion);
        EXPECT_EQ(output->m_HumanPose, nullptr);
        EXPECT_EQ(output->m_SkeletonMatrices, nullptr);
        EXPECT_EQ(output->m_OutputSkeletonPose, nullptr);
        if (output->m_MotionOutput != nullptr)
            ExpectIdentity(output->m_MotionOutput->m_MotionX);
        DestroyAvatarOutput(output, allocator);
    }
    DestroyAvatarConstant(constant, allocator);
}

TEST_F(AvatarRecordCreationTests, AGenericRootMotionNodeMapsItsChainByIdAndGetsAMotionOutputButNoPoses)
{
    // Avatar: hips (10) > spine (11) > chest (12); the chain: hips, chest, and
    // a node the avatar lacks.
    SkeletonBlocks avatar({.nodes = {{-1, -1}, {0, -1}, {1, -1}}, .ids = {10, 11, 12}, .axes = {}});
    SkeletonBlocks chain({.nodes = {{-1, -1}, {0, -1}, {1, -1}}, .ids = {10, 12, 99}, .axes = {}});
    xform nodeX;
    nodeX.t = float4{0.0f, 1.0f, 0.0f, 0.0f};
    // The last node of the chain, index 2, is the root motion node. The constant refers to the
    // skeletons passed in and does not copy them, so both must outlive it.
    AvatarConstant* constant =
        CreateAvatarConstant(&avatar.Get(), nullptr, nullptr, nullptr, &chain.Get(), 2, nodeX, allocator);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_AvatarSkeleton.Get(), &avatar.Get());
    EXPECT_EQ(constant->m_RootMotionSkeleton.Get(), &chain.Get());
    EXPECT_EQ(constant->m_RootMotionNodeX.t.y, 1.0f);
    // One entry per chain node, holding the index, not the id, of the avatar node with the same
    // id. Id 10 is avatar node 0, id 12 is node 2, and id 99 is in no avatar node, so it gives -1.
    ASSERT_EQ(constant->m_RootMotionToAvatarIndex.size(), 3u);
    const int32_t* map = constant->m_RootMotionToAvatarIndex.data();
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 2);
    EXPECT_EQ(map[2], -1);

    // Skinning reads the avatar's matrices, one per avatar node.
    AvatarOutput* output = CreateAvatarOutput(*constant, false, false, allocator);
    ASSERT_NE(output, nullptr);
    // Root motion is not applied here, so this output comes from the constant's root motion node.
    EXPECT_NE(output->m_MotionOutput, nullptr);
    EXPECT_EQ(output->m_HumanPose, nullptr);
    EXPECT_EQ(output->m_BaseHumanPose, nullptr);
    EXPECT_EQ(output->m_OutputSkeletonPose, nullptr);
    ASSERT_NE(output->m_SkeletonMatrices, nullptr);
    EXPECT_EQ(output->m_SkeletonMatrices->Matrices().size(), 3u);
    // A generic avatar writing its hierarchy has no human pose to write.
    AvatarOutput* writing = CreateAvatarOutput(*constant, true, false, allocator);
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(writing->m_OutputSkeletonPose, nullptr);
    // Matrices and a written hierarchy exclude each other: the same constant gave matrices when
    // the second argument was false.
    EXPECT_EQ(writing->m_SkeletonMatrices, nullptr);
    DestroyAvatarOutput(writing, allocator);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(*constant, allocator);
    ASSERT_NE(workspace, nullptr);
    // A workspace without a human is still a valid record; only its human poses are absent.
    EXPECT_EQ(workspace->m_HumanPoseA, nullptr);
    ExpectIdentity(workspace->m_AvatarX);
    DestroyAvatarWorkspace(workspace, allocator);
    DestroyAvatarOutput(output, allocator);
    DestroyAvatarConstant(constant, allocator);
}

TEST_F(AvatarRecordCreationTests, AHumanMapsItsSkeletonToTheAvatarsBothWaysAndGetsPosesAndMotion)
{
    SkeletonBlocks avatar({.nodes = {{-1, -1}, {0, -1}, {1, -1}}, .ids = {10, 11, 12}, .axes = {}});
    SkeletonBlocks humanSkeleton({.nodes = {{-1, -1}, {0, -1}, {1, -1}}, .ids = {10, 12, 77}, .axes = {}});
    halvane::human::HumanConstant human;
    // The reference is relative to its own place, so the human and its skeleton must both stay
    // where they are while the constant is in use.
    human.m_HumanSkeleton.Set(&humanSkeleton.Get());
    // A human maps its own skeleton; the root-motion chain is not mapped.
    AvatarConstant* constant =
        CreateAvatarConstant(&avatar.Get(), nullptr, nullptr, &human, &avatar.Get(), 1, xform{}, allocator);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_Human.Get(), &human);
    const std::vector<int32_t> humanToAvatar(constant->m_HumanToAvatarIndex.data(),
                                             constant->m_HumanToAvatarIndex.data() +
                                                 constant->m_HumanToAvatarIndex.size());
    const std::vector<int32_t> avatarToHuman(constant->m_AvatarToHumanIndex.data(),
                                             constant->m_AvatarToHumanIndex.data() +
                                                 constant->m_AvatarToHumanIndex.size());
    // Human ids 10, 12, 77 are looked up among avatar ids 10, 11, 12, giving 0, 2 and none.
    EXPECT_EQ(humanToAvatar, (std::vector<int32_t>{0, 2, -1}));
    // The other way round, avatar id 11 has no human node, so the middle entry is -1, and id 12 is
    // human node 1.
    EXPECT_EQ(avatarToHuman, (std::vector<int32_t>{0, -1, 1}));
    EXPECT_EQ(constant->m_RootMotionToAvatarIndex.size(), 0u);

    // A written hierarchy takes a pose of the avatar's skeleton.
    AvatarOutput* output = CreateAvatarOutput(*constant, true, false, allocator);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(output->m_MotionOutput, nullptr);
    EXPECT_NE(output->m_HumanPose, nullptr);
    EXPECT_NE(output->m_BaseHumanPose, nullptr);
    EXPECT_EQ(output->m_SkeletonMatrices, nullptr);
    ASSERT_NE(output->m_OutputSkeletonPose, nullptr);
    EXPECT_EQ(output->m_OutputSkeletonPose->Xforms().size(), 3u);
    // Each block the output needs (record, pose and its xforms, motion, two
    // human poses), taken away in turn.
    for (int blocks = 0; blocks < 6; ++blocks)
    {
        SCOPED_TRACE(blocks);
        // The first given number of blocks succeed and the next fails: 0 stops at the record
        // itself, 5 at the last of the six. Each partial output must be undone, or the fixture's
        // final count would show it.
        allocator.RunDryAfter(blocks);
        EXPECT_EQ(CreateAvatarOutput(*constant, true, false, allocator), nullptr);
    }
    // A negative count lifts the limit, which would otherwise also stop the workspace below.
    allocator.RunDryAfter(-1);

    // The workspace's three poses are of the human's skeleton.
    AvatarWorkspace* workspace = CreateAvatarWorkspace(*constant, allocator);
    ASSERT_NE(workspace, nullptr);
    for (const SkeletonPose* pose :
         {workspace->m_HumanPoseA, workspace->m_HumanPoseB, workspace->m_HumanPoseC})
    {
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->Xforms().size(), 3u);
        // Index 2 is the last of the three transforms, so the identity fill has to reach the end
        // of the pose.
        ExpectIdentity(pose->Xforms()[2]);
    }
    // Seven blocks: the record, then three poses of two blocks each, the pose and its transforms,
    // so 1 + 3 * 2.
    for (int blocks = 0; blocks < 7; ++blocks)
    {
        SCOPED_TRACE(blocks);
        allocator.RunDryAfter(blocks);
        EXPECT_EQ(CreateAvatarWorkspace(*constant, allocator), nullptr);
    }
    allocator.RunDryAfter(-1);
    DestroyAvatarWorkspace(workspace, allocator);

    // What the binding step fills goes with the output.
    const ValueLayout layout;
    // Both come from the allocator later passed to DestroyAvatarOutput, which has to free them
    // along with the rest; if it passed over them, they would remain as live blocks.
    output->m_Values = CreateValueArray(*layout.constant, allocator);
    output->m_ValuesMask = CreateValueArrayMask(*layout.constant, allocator);
    ASSERT_NE(output->m_Values, nullptr);
    ASSERT_NE(output->m_ValuesMask, nullptr);
    DestroyAvatarOutput(output, allocator);
    DestroyAvatarConstant(constant, allocator);
}

TEST_F(AvatarRecordCreationTests, ARecordThatCannotBeCompletedLeavesNothingAllocated)
{
    // Passing the same skeleton as avatar and as chain, without a human, makes the constant need a
    // map, which is the second block that can fail.
    SkeletonBlocks avatar({.nodes = {{-1, -1}, {0, -1}}, .ids = {}, .axes = {}});
    // The constant's record, then its map.
    allocator.RunDryAfter(1);
    EXPECT_EQ(
        CreateAvatarConstant(&avatar.Get(), nullptr, nullptr, nullptr, &avatar.Get(), 1, xform{}, allocator),
        nullptr);
    allocator.RunDryAfter(-1);
    // The same call succeeds once the limit is lifted, so the null above came from the allocator
    // and not from the skeleton's missing ids.
    AvatarConstant* constant =
        CreateAvatarConstant(&avatar.Get(), nullptr, nullptr, nullptr, &avatar.Get(), 1, xform{}, allocator);
    // The output's record, then its motion output.
    allocator.RunDryAfter(1);
    EXPECT_EQ(CreateAvatarOutput(*constant, false, true, allocator), nullptr);
    allocator.RunDryAfter(-1);
    DestroyAvatarConstant(constant, allocator);
    // Null is no record.
    DestroyAvatarConstant(nullptr, allocator);
    // A caller can hand over whatever a failed create returned without testing it first.
    DestroyAvatarOutput(nullptr, allocator);
    DestroyAvatarWorkspace(nullptr, allocator);
}

TEST_F(AvatarRecordCreationTests, FreshInputAndMemoryHoldTheirStartingValues)
{
    AvatarInput* input = CreateAvatarInput(allocator);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_DeltaTime, 0.0f);
    // Zeroed memory would not do as a fresh input: the target index starts at -1, and the
    // normalized time and the pivot correction weight start at 1.
    EXPECT_EQ(input->m_TargetIndex, -1);
    EXPECT_EQ(input->m_TargetNormalizedTime, 1.0f);
    EXPECT_EQ(input->m_PivotCorrectionWeight, 1.0f);
    // One check covers three flags: it fails as soon as one of them is set.
    EXPECT_FALSE(input->m_StabilizeFeet || input->m_NoBasePose || input->m_LinearVelocityBlending);
    DestroyAvatarInput(input, allocator);

    AvatarMemory* memory = CreateAvatarMemory(allocator);
    ASSERT_NE(memory, nullptr);
    // The block has to start on a multiple of 16: an address ending in hex 10 passes, one ending
    // in 18 fails.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u);
    for (const xform* x : {&memory->m_AvatarX, &memory->m_LeftFootX, &memory->m_RightFootX})
        ExpectIdentity(*x);
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    DestroyAvatarMemory(memory, allocator);
}

TEST(AvatarMemoryBlobTests, IsOneBlockOf176BytesThatReadsBackAnywhere)
{
    AvatarMemory memory;
    memory.m_LeftFootX.t = float4{1.0f, 2.0f, 3.0f, 0.0f};
    memory.m_Pivot = float4{0.5f, 0.0f, -0.5f, 0.0f};
    memory.m_PivotWeight = 0.25f;
    // Both flags are the reverse of what a fresh memory holds, and the weight is 0.25 instead of
    // 0.5, so a field lost on the way cannot pass by keeping its starting value.
    memory.m_FirstEval = false;
    memory.m_SkeletonPoseOutputReady = true;
    animator_constants::Blob<AvatarMemory> blob(memory);
    // Pins the stored size, so a field that makes the record larger or smaller fails here.
    EXPECT_EQ(blob.Size(), 176u);
    const AvatarMemory& copy = blob.Get();
    EXPECT_EQ(std::memcmp(&copy.m_LeftFootX, &memory.m_LeftFootX, sizeof(xform)), 0);
    EXPECT_EQ(copy.m_Pivot.z, -0.5f);
    EXPECT_EQ(copy.m_PivotWeight, 0.25f);
    EXPECT_FALSE(copy.m_FirstEval);
    EXPECT_TRUE(copy.m_SkeletonPoseOutputReady);
    // This transform was never set, so it must still be identity; a neighbour read at a wrong
    // offset would disturb it.
    ExpectIdentity(copy.m_RightFootX);
}
TEST(AvatarConstantRenamesTests, TheSkeletonFieldsStoredUnderTheirOldNamesAreFoundUnderTheNewOnes)
{
    // Has to run before the lookups, which read the global rename table.
    RegisterAvatarConstantRenames();
    const struct
    {
        const char* newName;
        const char* oldName;
    } cases[] = {{"m_AvatarSkeleton", "m_Skeleton"}, {"m_AvatarSkeletonPose", "m_SkeletonPose"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.newName);
        // The lookup goes from class and new name to the set of old names, and gives null when
        // there is no entry.
        const FieldRenameTable::NameSet* old =
            FieldRenameTable::Find(&GetFieldRenameTable(), "AvatarConstant", c.newName);
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->count(c.oldName), 1u);
        // Together with the count above, this proves that the expected old name is the only one.
        EXPECT_EQ(old->size(), 1u);
    }
}
} // namespace
