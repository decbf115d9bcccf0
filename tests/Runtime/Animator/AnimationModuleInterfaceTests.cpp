/*
 * Checks what skinning asks of an animator: mapping bone hashes to skeleton indices, finding the
 * evaluation fence, and turning skeleton matrices into bone matrices. RecordsAnimator stands in
 * for a real animator and serves its records from its own fields, which a test edits before it
 * makes a call. RunJob fills in a pose job and calls the callback directly, so the matrices are
 * complete when it returns. The tests then compare where points land, and look at the captured log
 * to tell silent refusals from reported errors.
 */
#include "Runtime/Animator/AnimationModuleInterface.h"

#include "Runtime/Animator/AnimationModuleInterfaceAnimator.h"
#include "Runtime/Animator/AnimatorPoseJobCallback.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::PointAt;
using animator_constants::SkeletonBlocks;

// Serves both as an avatar with a name for the error message and as an object that is not an
// animator.
class NamedAvatar : public Avatar
{
    ORVEX_DECLARE_CLASS(NamedAvatar, Avatar, 262, false)
public:
    NamedAvatar(MemLabelId label, ObjectCreationMode mode) : Avatar(label, mode) {}
    const AvatarConstant* GetAsset() const override { return constant; }
    const AvatarConstant* constant = nullptr;
};

// An animator reduced to the records a skin reads: a chain of three nodes
// (ids 100, 101, 102) whose write-back matrices the test sets.
class RecordsAnimator : public Component, public AnimatorForModules
{
    ORVEX_DECLARE_CLASS(RecordsAnimator, Component, 263, false)
public:
    RecordsAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
    {
        // The records point into this same object, so a test changes the pose by assigning
        // elements of matrixBlock in place. Resizing the vector could move its storage away from
        // under m_X.
        constant.m_AvatarSkeleton.Set(&skeleton.Get());
        PointAt(matrices.m_X, matrixBlock);
        output.m_SkeletonMatrices = &matrices;
        // No evaluation runs in these tests, so the pose has to be marked ready by hand.
        memory.m_SkeletonPoseOutputReady = true;
    }

    bool HasTransformHierarchy() const override { return keepsTransforms; }
    const Avatar* GetAvatarObject() const override { return avatar; }
    // This getter and the next two turn null together when bound is cleared, which is how a test
    // imitates an animator that has no records yet.
    const AvatarConstant* GetAvatarConstant() const override { return bound ? &constant : nullptr; }
    const AvatarOutput* GetAvatarOutput() const override { return bound ? &output : nullptr; }
    const AvatarMemory* GetAvatarMemory() const override { return bound ? &memory : nullptr; }
    JobFence& GetEvaluationFence() override { return fence; }

    // The first number of each pair is the parent's index: node 0 has none, node 1 hangs from 0
    // and node 2 from 1.
    SkeletonBlocks skeleton{{{{-1, -1}, {0, -1}, {1, -1}}, {}, {}}};
    AvatarConstant constant;
    std::vector<NodeMatrix> matrixBlock = std::vector<NodeMatrix>(3);
    SkeletonMatrices matrices;
    AvatarOutput output;
    AvatarMemory memory;
    const Avatar* avatar = nullptr;
    bool keepsTransforms = false;
    bool bound = true;
    JobFence fence;
};

// The arguments are the images of the three axes followed by the position. With x = (0, 2, 0) and
// t = (1, 2, 3), the point (1, 0, 0) goes to (1, 4, 3).
NodeMatrix Placement(float4 x, float4 y, float4 z, float4 t)
{
    NodeMatrix m;
    m.x = x;
    m.y = y;
    m.z = z;
    m.t = t;
    return m;
}

void ExpectPoint(const Matrix4x4f& m, const Vector3f& point, const Vector3f& expected)
{
    const Vector3f moved = m.MultiplyPoint3(point);
    EXPECT_NEAR(moved.x, expected.x, 1e-4f);
    EXPECT_NEAR(moved.y, expected.y, 1e-4f);
    EXPECT_NEAR(moved.z, expected.z, 1e-4f);
}

// ExpectPoint compares three coordinates, so the bottom row needs a check of its own. It is exact
// because the row has to be 0, 0, 0, 1 whatever the pose holds.
void ExpectAffineRow(const Matrix4x4f& m)
{
    EXPECT_EQ(m.Get(3, 0), 0.0f);
    EXPECT_EQ(m.Get(3, 1), 0.0f);
    EXPECT_EQ(m.Get(3, 2), 0.0f);
    EXPECT_EQ(m.Get(3, 3), 1.0f);
}

class AnimationModuleInterfaceTest : public HierarchyTest
{
protected:
    // Both classes are declared in this file, so they have to be registered here before a test can
    // produce them.
    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<NamedAvatar>();
        RegisterEngineClassOf<RecordsAnimator>();
    }

    // Runs one job of `count` bones (output prefilled with garbage).
    std::vector<Matrix4x4f> RunJob(RecordsAnimator& animator, std::vector<uint16_t> indices,
                                   AnimatorPoseJob::OutputKind kind, uint32_t root = 0,
                                   const SharedMeshData* bindPoses = nullptr)
    {
        std::vector<Matrix4x4f> output(indices.size());
        // A nonzero entry in the bottom row makes ExpectAffineRow fail if the job leaves that row
        // unwritten.
        for (Matrix4x4f& m : output)
            m.Get(3, 0) = 9.0f;
        AnimatorPoseJob* job = AnimatorPoseJob::Allocate();
        job->animator = &animator;
        // The job holds bare pointers to the local indices and output. That works because the
        // callback is called directly and has finished before either goes away.
        job->skeletonIndices = indices.data();
        job->rootSkeletonIndex = root;
        job->boneCount = static_cast<int32_t>(indices.size());
        job->bindPoses = bindPoses;
        job->outputKind = kind;
        job->output = output.data();
        SkinningPoseCallback(job);
        return output;
    }
};

TEST_F(AnimationModuleInterfaceTest, BonesMapToTheAvatarSkeletonOnlyWhenEveryOneIsFound)
{
    LogCapture log;
    RecordsAnimator& animator = Produce<RecordsAnimator>();
    NamedAvatar& avatar = Produce<NamedAvatar>();
    avatar.SetName("Hero");
    const uint32_t hashes[] = {102, 100, 555};

    // The 7s are no valid index in a skeleton of three nodes, so a slot that was not written can
    // be recognized.
    uint16_t indices[3] = {7, 7, 7};
    // The count of 2 leaves out 555, which no node has. Hash 102 is the id of node 2 and hash 100
    // that of node 0, so the result follows the order of the bones, not of the skeleton.
    EXPECT_TRUE(MapBonesToAnimatorSkeleton(animator, hashes, 2, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 0);

    uint16_t untouched = 7;
    // No bones is a success that writes nothing, even though a slot is passed.
    EXPECT_TRUE(MapBonesToAnimatorSkeleton(animator, hashes, 0, &untouched));
    EXPECT_EQ(untouched, 7);
    EXPECT_TRUE(log.Take().empty());

    const struct
    {
        const Avatar* avatar;
        const char* name;
        int32_t context;
    } unmatched[] = {{&avatar, "Hero", avatar.GetInstanceID()}, {nullptr, "NULL", 0}};
    for (const auto& c : unmatched)
    {
        SCOPED_TRACE(c.name);
        animator.avatar = c.avatar;
        // With the count at 3, one unknown hash fails the whole call although the other two are
        // found. The avatar is used for the message: the mapping above succeeded while it was
        // still null.
        EXPECT_FALSE(MapBonesToAnimatorSkeleton(animator, hashes, 3, indices));
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message,
                  std::string("The input bones do not match the skeleton of the Avatar(") + c.name +
                      ").\nPlease check if the Avatar is generated in optimized mode, or if "
                      "the Avatar is valid for the attached SkinnedMeshRenderer.");
        EXPECT_EQ(entries[0].type, kLogTypeError);
    }
}

// These refusals are silent, unlike a bone mismatch, which logs an error.
TEST_F(AnimationModuleInterfaceTest, NoSkeletonIsMappedForATransformAnimatorAnUnboundOneOrAnotherObject)
{
    LogCapture log;
    RecordsAnimator& animator = Produce<RecordsAnimator>();
    NamedAvatar& notAnAnimator = Produce<NamedAvatar>();
    const uint32_t hash = 100;
    uint16_t index = 7;
    animator.keepsTransforms = true;
    EXPECT_FALSE(MapBonesToAnimatorSkeleton(animator, &hash, 1, &index));
    EXPECT_FALSE(MapBonesToAnimatorSkeleton(animator, &hash, 0, &index)) << "even for no bones";
    // Put back so that the next refusal can come only from the missing records.
    animator.keepsTransforms = false;
    animator.bound = false;
    EXPECT_FALSE(MapBonesToAnimatorSkeleton(animator, &hash, 1, &index));
    EXPECT_FALSE(MapBonesToAnimatorSkeleton(notAnAnimator, &hash, 1, &index));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(log.Take().empty());

    // The animator is still unbound here: its fence is found all the same, because the lookup
    // depends on the kind of object and not on its records.
    EXPECT_EQ(FindAnimatorEvaluationFence(animator), &animator.fence);
    EXPECT_EQ(FindAnimatorEvaluationFence(notAnAnimator), nullptr);
}

TEST_F(AnimationModuleInterfaceTest, AWorldPoseIsTheSkeletonsMatricesMadeAffine)
{
    RecordsAnimator& animator = Produce<RecordsAnimator>();
    // Fourth components the write-back leaves need not be zero.
    animator.matrixBlock[1] = Placement({0, 2, 0, 5}, {-2, 0, 0, 5}, {0, 0, 2, 5}, {1, 2, 3, 7});
    animator.matrixBlock[2] = Placement({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1});
    // The output follows the list of indices, so out[0] is node 2 and out[1] is node 1. Node 1
    // keeps its scale of 2 in a world pose: (0, 2, 0) + (1, 2, 3) = (1, 4, 3).
    const std::vector<Matrix4x4f> out = RunJob(animator, {2, 1}, AnimatorPoseJob::kWorld);
    ExpectPoint(out[0], {1, 0, 0}, {5, 5, 6});
    ExpectPoint(out[1], {1, 0, 0}, {1, 4, 3});
    for (const Matrix4x4f& m : out)
        ExpectAffineRow(m);
}

TEST_F(AnimationModuleInterfaceTest, ARootRelativePoseDropsTheRootsScaleAndAppliesTheBindPoses)
{
    RecordsAnimator& animator = Produce<RecordsAnimator>();
    // The renderer's node: a quarter turn about z, twice the size, at (10, 0, 0).
    animator.matrixBlock[1] = Placement({0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {10, 0, 0, 1});
    animator.matrixBlock[2] = Placement({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1});
    SharedMeshData* mesh = SharedMeshData::Create();
    Matrix4x4f bindPose;
    bindPose.SetTranslate(Vector3f(-1, 0, 0));
    // Bind poses go by bone and not by skeleton index: the first belongs to the bone listed first
    // below, which is node 2.
    mesh->m_BindPoses = {bindPose, Matrix4x4f()};
    mesh->AddRef(); // the job's reference

    const std::vector<Matrix4x4f> out = RunJob(animator, {2, 1}, AnimatorPoseJob::kRootRelative, 1, mesh);
    EXPECT_EQ(mesh->GetRefCount(), 1) << "the job gives its reference back";
    // The bone, seen from the renderer turned back a quarter: (3, 4, 5) - (10, 0, 0)
    // is (-7, 4, 5), which turns to (4, 7, 5); the bind pose moves x by -1 first.
    ExpectPoint(out[0], {0, 0, 0}, {4, 8, 5});
    // The bind pose takes (1, 0, 0) to the origin and the bone takes that to (3, 4, 5), hence (4,
    // 7, 5). Dividing by the root's scale of 2 as well would give (2, 3.5, 2.5).
    ExpectPoint(out[0], {1, 0, 0}, {4, 7, 5});
    // The renderer's own node relative to itself: its scale is the renderer's, not the skin's.
    ExpectPoint(out[1], {1, 2, 3}, {2, 4, 6});
    for (const Matrix4x4f& m : out)
        ExpectAffineRow(m);
    // Gives back the reference from Create, the last one left after the job released its own.
    mesh->Release();
}

TEST_F(AnimationModuleInterfaceTest, AZeroScaleRootOrAMissingPoseFallsBackToIdentities)
{
    LogCapture log;
    RecordsAnimator& animator = Produce<RecordsAnimator>();
    // All three axes are zero, so no rotation can be derived from the root. Its position is still
    // usable.
    animator.matrixBlock[0] = Placement({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 1});
    animator.matrixBlock[2] = Placement({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1});
    const std::vector<Matrix4x4f> degenerate = RunJob(animator, {2}, AnimatorPoseJob::kRootRelative, 0);
    // The root's rotation is taken as the identity but its position is still subtracted: (3, 4, 5)
    // - (10, 0, 0) = (-7, 4, 5). The second point shows that the axes are neither turned nor
    // flattened.
    ExpectPoint(degenerate[0], {0, 0, 0}, {-7, 4, 5});
    ExpectPoint(degenerate[0], {0, 0, 1}, {-7, 4, 6});
    EXPECT_TRUE(log.Take().empty());

    // A node beyond the skeleton (the avatar changed since binding) reads as the identity.
    const std::vector<Matrix4x4f> beyond = RunJob(animator, {9}, AnimatorPoseJob::kWorld);
    ExpectPoint(beyond[0], {1, 2, 3}, {1, 2, 3});

    animator.bound = false;
    const std::vector<Matrix4x4f> missing = RunJob(animator, {2, 0}, AnimatorPoseJob::kRootRelative);
    const std::vector<LogCapture::Entry> entries = log.Take();
    // One error for the whole job, although two bones were asked for. Both outputs must still be
    // written, since a skin would otherwise be drawn from leftover memory.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "no animated pose. thread failure.");
    for (const Matrix4x4f& m : missing)
    {
        ExpectPoint(m, {1, 2, 3}, {1, 2, 3});
        ExpectAffineRow(m);
    }
}

} // namespace
