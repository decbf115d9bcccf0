/*
 * Checks skins that have no bone transforms of their own and take their pose from an animator's
 * skeleton. A fake animation module turns name hashes into node numbers and owns the evaluation
 * fence, while a fake pose job writes matrices that depend only on those numbers, so each expected
 * position is simple arithmetic. Preparing a skin binds the renderer to the animator, schedules
 * the pose job behind the fence and leaves the matrices to the CPU or device skin. The job
 * function and the module are installed globally, so the fixture sets them before each test and
 * removes them afterwards.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Modules/IAnimation.h"
#include "tests/Runtime/Meshes/Skinning/SkinnedBarFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Stands where the animator component would: only its class is looked for.
class StandInAnimator : public Component
{
    ORVEX_DECLARE_CLASS(StandInAnimator, Component, ClassID::Animator, false)
public:
    StandInAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Mesh bone names and skeleton nodes meet only through this checksum, so both sides of a test must
// hash exactly the same text, including case and slashes.
uint32_t Crc(const char* text)
{
    return Crc32Finish(Crc32Update(Crc32Begin(), text, strlen(text)));
}

// The animation module as the skin sees it: a skeleton of named nodes and
// the fence of each animator's evaluation.
class SkeletonModule : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t, int32_t, IAnimationBinding*) override {}
    void UnregisterAnimationBinding(int32_t, IAnimationBinding*) override {}
    bool MapBonesToSkeleton(Object& animator, const uint32_t* hashes, int32_t count,
                            uint16_t* indices) override
    {
        // The call is logged before the lookup, so a failed attempt counts too. The search stops
        // at the first unknown hash and leaves the remaining indices unwritten.
        mapped.push_back({animator.GetInstanceID(), std::vector<uint32_t>(hashes, hashes + count)});
        for (int32_t i = 0; i < count; ++i)
        {
            const auto node = nodes.find(hashes[i]);
            if (node == nodes.end())
                return false;
            indices[i] = node->second;
        }
        return true;
    }
    // Hands out the address of one fence for any animator. The caller can therefore replace its
    // content, which is how pose jobs chain themselves behind the evaluation.
    JobFence* GetEvaluationFence(Object&) override { return &evaluation; }

    std::map<uint32_t, uint16_t> nodes;
    // One entry per lookup: the animator's instance ID and the hashes asked for, in order.
    std::vector<std::pair<int32_t, std::vector<uint32_t>>> mapped;
    JobFence evaluation;
};

// What the pose job saw; its matrices place node n at (n, 0, 0) in world
// space, and relative to the root node r at (n - r, 0, 0), times the bind poses.
struct PoseJobLog
{
    std::vector<std::string> order;
    std::vector<AnimatorPoseJob> jobs;
    // Copied out of the job while it runs, because the job is freed at its end. The pointers
    // inside the logged job records may afterwards be compared but not followed.
    std::vector<std::vector<uint16_t>> indices;
};

// The pose job is a plain function that receives nothing but its job, so it cannot reach the
// fixture and logs to this static instead.
PoseJobLog& Log()
{
    static PoseJobLog log;
    return log;
}

// Writes one matrix per bone and then frees the job, so a caller must take what it needs from the
// job beforehand. For node 5 with root node 1 the translation is 5 - 1 = 4, and a bind pose of -1
// brings it to 3; in world space without bind poses it stays 5.
void WriteTranslations(AnimatorPoseJob* job)
{
    for (int32_t i = 0; i < job->boneCount; ++i)
    {
        const float root =
            job->outputKind == AnimatorPoseJob::kRootRelative ? float(job->rootSkeletonIndex) : 0.0f;
        Matrix4x4f placed;
        placed.SetTranslate(Vector3f(float(job->skeletonIndices[i]) - root, 0, 0));
        if (job->bindPoses != nullptr)
            MultiplyMatrices4x4(placed, job->bindPoses->m_BindPoses[size_t(i)], job->output[i]);
        else
            job->output[i] = placed;
    }
    AnimatorPoseJob::Free(job);
}

void TranslatingPoseJob(void* userData)
{
    auto* job = static_cast<AnimatorPoseJob*>(userData);
    // Logging has to come before WriteTranslations, which frees the job. The vectors have no lock,
    // so this function suits only tests whose jobs do not run on several workers.
    Log().order.push_back("pose");
    Log().jobs.push_back(*job);
    Log().indices.emplace_back(job->skeletonIndices, job->skeletonIndices + job->boneCount);
    WriteTranslations(job);
}

// For jobs on workers: records nothing.
void QuietTranslatingPoseJob(void* userData)
{
    WriteTranslations(static_cast<AnimatorPoseJob*>(userData));
}

void RecordEvaluation(void*)
{
    Log().order.push_back("evaluate");
}

class AnimatorSkinnedRenderer : public SkinnedRenderer
{
protected:
    void RegisterExtraClasses() override
    {
        SkinnedRenderer::RegisterExtraClasses();
        RegisterEngineClassOf<StandInAnimator>();
    }
    void SetUp() override
    {
        SkinnedRenderer::SetUp();
        // The log is static and would otherwise carry entries over from the previous test.
        Log() = {};
        // Bone 0 of the bar is node 3, bone 1 node 5; the renderer's object node 1.
        module.nodes = {{Crc("bone0"), 3}, {Crc("bone1"), 5}, {Crc("body/Bar"), 1}, {Crc("root"), 2}};
        SetIAnimation(&module);
        SetAnimatorPoseJobFunction(&TranslatingPoseJob);
    }
    void TearDown() override
    {
        // The module is a member of the fixture, so the global pointer to it must be gone before
        // the fixture is.
        SetAnimatorPoseJobFunction(nullptr);
        SetIAnimation(nullptr);
        SetSkinOnGPUSettingSource(nullptr);
        SkinnedRenderer::TearDown();
        // After the renderers: they still hold fences of its jobs.
        DestroyJobSystem();
    }

    // character (animator) / body / Bar (renderer without bones).
    SkinnedMeshRenderer& MakeAnimatedBar(Mesh& mesh, bool animatorOnRenderer = false)
    {
        // The hashes stand in the order of the bind poses. A root bone hash of 0 makes the
        // renderer look itself up by its path, here body/Bar.
        mesh.SetBoneNameHashes({Crc("bone0"), Crc("bone1")}, 0);
        Transform& character = MakeTransform("character", nullptr, Listener::kNone);
        Transform& body = MakeTransform("body", &character, Listener::kNone);
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
        renderer.GetGameObject().GetTransform().SetParent(&body);
        // Without bone transforms the renderer has to fall back on the animator. The ones
        // MakeRenderer set would otherwise provide the pose.
        renderer.SetBones({});
        // Each call replaces the member, so it refers to the animator of the bar made last.
        animator = &Produce<StandInAnimator>();
        (animatorOnRenderer ? renderer.GetGameObject() : character.GetGameObject())
            .AddComponentInternal(animator);
        return renderer;
    }

    // Skins on the CPU at once and reads the positions back.
    std::vector<Vector3f> Skin(SkinnedMeshRenderer& renderer)
    {
        EXPECT_TRUE(renderer.SkinSingle());
        // The skin may still be running as a job, and the buffer holds the finished positions only
        // after this wait.
        renderer.WaitForSkinFence();
        return SkinnedPositions(renderer);
    }

    SkeletonModule module;
    StandInAnimator* animator = nullptr;
};

TEST_F(AnimatorSkinnedRenderer, ABonelessSkinIsDrawnByTheNearestAnimatorsSkeleton)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh);
    const std::vector<Vector3f> skinned = Skin(renderer);
    ASSERT_EQ(skinned.size(), 3u);
    // Bone 0 (node 3) lies 2 past the renderer's node, bone 1 (node 5) 4 past
    // it and its bind pose takes the vertex back to the joint first.
    ExpectNear(skinned[0], {2, 0, 0});
    // Vertex 1 goes from 1 to 1 + 2 = 3. Vertex 2 goes from 2 to 1 through the bind pose, then to
    // 1 + 4 = 5.
    ExpectNear(skinned[1], {3, 0, 0});
    ExpectNear(skinned[2], {5, 0, 0});

    const SkinAnimatorBinding& binding = renderer.GetAnimatorBinding();
    EXPECT_EQ(binding.GetAnimator(), animator);
    EXPECT_EQ(binding.GetRootSkeletonIndex(), 1);
    ASSERT_EQ(Log().jobs.size(), 1u);
    EXPECT_EQ(Log().jobs[0].outputKind, AnimatorPoseJob::kRootRelative);
    EXPECT_EQ(Log().indices[0], (std::vector<uint16_t>{3, 5}));
    EXPECT_NE(Log().jobs[0].bindPoses, nullptr);
    EXPECT_EQ(mesh.GetSharedMeshData().GetRefCount(), 1) << "the job gave its reference back";

    // The renderer's key is its path below the animator, without the animator's own name.
    ASSERT_EQ(module.mapped.size(), 2u);
    // The renderer's own node is looked up first and the bones second.
    EXPECT_EQ(module.mapped[0].first, animator->GetInstanceID());
    EXPECT_EQ(module.mapped[0].second, (std::vector<uint32_t>{Crc("body/Bar")}));

    Skin(renderer);
    EXPECT_EQ(module.mapped.size(), 2u) << "bound once";
}

TEST_F(AnimatorSkinnedRenderer, TheRendererNodeIsKeyedByTheRootBoneNameOrIsTheAnimatorsOwn)
{
    const struct
    {
        const char* name;
        bool animatorOnRenderer;
        uint32_t rootBoneNameHash;
        uint16_t rootIndex;
        // A root bone name costs one lookup for the root and one for the bones. An animator on the
        // renderer's own object makes the root node 0 without asking, even though a root bone hash
        // is set, which leaves only the lookup of the bones.
        size_t lookups;
    } cases[] = {
        {"root bone name", false, Crc("root"), 2, 2},
        {"animator on the renderer", true, Crc("root"), 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        module.mapped.clear();
        Mesh& mesh = MakeBar();
        SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh, c.animatorOnRenderer);
        // Comes after MakeAnimatedBar, which sets the root hash to 0, and before the first skin,
        // which does the binding.
        mesh.SetBoneNameHashes(mesh.GetBoneNameHashes(), c.rootBoneNameHash);
        Skin(renderer);
        EXPECT_EQ(renderer.GetAnimatorBinding().GetRootSkeletonIndex(), c.rootIndex);
        EXPECT_EQ(module.mapped.size(), c.lookups);
    }
}

TEST_F(AnimatorSkinnedRenderer, WithoutAMatchingAnimatorTheBonelessSkinIsNotBoneSkinned)
{
    LogCapture log;
    const struct
    {
        const char* name;
        // Breaks one condition after the renderer is built but before anything has tried to bind
        // it. Only the mismatch of names and bind poses is expected to log an error; the other
        // cases fail silently.
        void (*spoil)(SkeletonModule&, Mesh&);
        const char* error;
    } cases[] = {
        {"no module", [](SkeletonModule&, Mesh&) { SetIAnimation(nullptr); }, nullptr},
        {"no job function", [](SkeletonModule&, Mesh&) { SetAnimatorPoseJobFunction(nullptr); }, nullptr},
        {"unknown bone", [](SkeletonModule& m, Mesh&) { m.nodes.erase(Crc("bone1")); }, nullptr},
        {"unknown renderer path", [](SkeletonModule& m, Mesh&) { m.nodes.erase(Crc("body/Bar")); }, nullptr},
        {"names and bind poses differ",
         [](SkeletonModule&, Mesh& mesh) { mesh.SetBoneNameHashes({Crc("bone0")}, 0); },
         "Bones do not match bindpose."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh& mesh = MakeBar();
        SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh);
        c.spoil(module, mesh);
        // A record comes back even when no animator can be bound. It has no bones, and since no
        // skin job takes it over here, the test releases it itself.
        SkinMeshInfo* info = renderer.PrepareSkin(0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->boneCount, 0) << "the mesh is drawn as it is";
        SkinMeshInfo::Release(info);
        std::vector<Matrix4x4f> matrices(2);
        EXPECT_FALSE(renderer.GetBoneWorldMatrices(matrices.data(), 2));
        EXPECT_EQ(renderer.GetAnimatorBinding().GetAnimator(), nullptr);
        const std::vector<LogCapture::Entry> entries = log.Take();
        if (c.error != nullptr)
        {
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries[0].message, c.error);
        }
        else
        {
            EXPECT_TRUE(entries.empty());
        }
        // Undoes whatever the case spoiled in the module and the hooks, so that each case fails
        // for its own reason alone. The mesh needs no repair because the next case makes a new
        // one.
        SetIAnimation(&module);
        SetAnimatorPoseJobFunction(&TranslatingPoseJob);
        module.nodes[Crc("bone1")] = 5;
        module.nodes[Crc("body/Bar")] = 1;
    }
}

TEST_F(AnimatorSkinnedRenderer, WorldBoneMatricesComeFromTheAnimatorForTheMeshsBoneCountOnly)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh);
    // Room for three, so that even the largest request below stays within the buffer.
    std::vector<Matrix4x4f> matrices(3);
    EXPECT_FALSE(renderer.GetBoneWorldMatrices(matrices.data(), 3)) << "more than the job writes";
    EXPECT_FALSE(renderer.GetBoneWorldMatrices(matrices.data(), 1));
    ASSERT_TRUE(renderer.GetBoneWorldMatrices(matrices.data(), 2));
    // Row 0, column 3 holds the x translation. In world space neither the root node nor a bind
    // pose is taken off, so the nodes 3 and 5 appear as they are.
    EXPECT_NEAR(matrices[0].Get(0, 3), 3.0f, 1e-6f);
    EXPECT_NEAR(matrices[1].Get(0, 3), 5.0f, 1e-6f);
    // The two refused requests never got as far as running a pose job.
    ASSERT_EQ(Log().jobs.size(), 1u);
    EXPECT_EQ(Log().jobs[0].outputKind, AnimatorPoseJob::kWorld);
    EXPECT_EQ(Log().jobs[0].bindPoses, nullptr);
}

TEST_F(AnimatorSkinnedRenderer, TheAnimatorsDestructionOrAMeshChangeUnbindsTheSkin)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh);
    Skin(renderer);
    ASSERT_TRUE(renderer.GetAnimatorBinding().IsBound());
    DestroyObjectWithChecks(animator);
    EXPECT_FALSE(renderer.GetAnimatorBinding().IsBound());
    EXPECT_EQ(renderer.GetAnimatorBinding().GetAnimator(), nullptr);

    // A second bar with a new animator, since the first one is destroyed. From here on the member
    // refers to the new animator.
    Mesh& other = MakeBar();
    SkinnedMeshRenderer& second = MakeAnimatedBar(other);
    Skin(second);
    ASSERT_TRUE(second.GetAnimatorBinding().IsBound());
    // The binding rests on the bone names of the old mesh, so it is dropped although the new mesh
    // has the same names.
    second.SetMesh(mesh.GetInstanceID());
    EXPECT_FALSE(second.GetAnimatorBinding().IsBound());
    EXPECT_EQ(animator->GetEventList(), nullptr) << "the animator no longer calls the renderer";
}

TEST_F(AnimatorSkinnedRenderer, PoseJobsRunAfterTheEvaluationAndEachTakesItsPlace)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 0); // jobs run when waited for
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& first = MakeAnimatedBar(mesh);
    // A second renderer of the same name beside the first, drawn by the same animator.
    SkinnedMeshRenderer& second = MakeRenderer(mesh, false);
    second.GetGameObject().GetTransform().SetParent(first.GetGameObject().GetTransform().GetParent());
    second.SetBones({});
    ScheduleJob(module.evaluation, &RecordEvaluation, nullptr);
    // Kept as a copy, because preparing a skin overwrites the module's fence and the test needs
    // the old value to see the change.
    const JobFence evaluation = module.evaluation;

    SkinMeshInfo* firstInfo = first.PrepareSkin(0);
    ASSERT_NE(firstInfo, nullptr);
    EXPECT_TRUE(Log().order.empty()) << "nothing ran yet";
    EXPECT_FALSE(firstInfo->boneMatrixFence.IsEmpty());
    EXPECT_FALSE(module.evaluation.group == evaluation.group && module.evaluation.tag == evaluation.tag)
        << "the animator's fence is the pose job's now";
    SkinMeshInfo* secondInfo = second.PrepareSkin(0);
    ASSERT_NE(secondInfo, nullptr);
    // The second pose job has taken the first one's place as the animator's fence, giving the
    // chain evaluation, first pose, second pose.
    EXPECT_EQ(module.evaluation.group, secondInfo->boneMatrixFence.group);
    EXPECT_EQ(module.evaluation.tag, secondInfo->boneMatrixFence.tag);

    // Whoever waits for the animator now waits for both skins' poses, in order.
    CompleteJobFence(module.evaluation);
    EXPECT_EQ(Log().order, (std::vector<std::string>{"evaluate", "pose", "pose"}));
    ASSERT_EQ(Log().jobs.size(), 2u);
    EXPECT_EQ(Log().jobs[0].output, firstInfo->boneMatrices);
    EXPECT_EQ(Log().jobs[1].output, secondInfo->boneMatrices);
    // Node 5 lies 4 past the renderer's node 1, and the bind pose takes 1 off.
    EXPECT_NEAR(secondInfo->boneMatrices[1].Get(0, 3), 3.0f, 1e-6f);
    // The pose jobs write straight into the matrices of these records, so the records may go only
    // after the fence above has completed.
    SkinMeshInfo::Release(firstInfo);
    SkinMeshInfo::Release(secondInfo);
}

bool AllowGPUSkinning()
{
    return true;
}

TEST_F(AnimatorSkinnedRenderer, ADeviceSkinIsHandedThePoseOnlyOnceThePoseJobWroteIt)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 0); // jobs run when waited for
    SetSkinOnGPUSettingSource(&AllowGPUSkinning);
    caps->hasTransformFeedback = true;
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeAnimatedBar(mesh);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();

    ASSERT_EQ(device.gpuSkins.size(), 1u);
    const std::vector<float>& pose = static_cast<RecordingSkinPose*>(device.gpuSkins[0].pose)->matrices;
    // Two matrices of 16 floats, column by column: x translations sit at element 12 of each, and
    // the second matrix starts at 16. As the pose job runs only when waited for, an upload made
    // without that wait would not hold the values below.
    ASSERT_EQ(pose.size(), 32u);
    // Translations: bone 0 (node 3) 2 past the renderer's node 1, bone 1 (node 5)
    // 4 past it, less its bind pose's 1.
    EXPECT_NEAR(pose[12], 2.0f, 1e-6f);
    EXPECT_NEAR(pose[16 + 12], 3.0f, 1e-6f);
}
TEST_F(AnimatorSkinnedRenderer, TheFrameBatchOnJobWorkersSkinsEveryRendererOfOneAnimator)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    // Replaces the recording function installed by SetUp, whose unlocked log several workers could
    // write to at once.
    SetAnimatorPoseJobFunction(&QuietTranslatingPoseJob);
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& first = MakeAnimatedBar(mesh);
    std::vector<SkinnedMeshRenderer*> renderers{&first};
    for (int i = 1; i < 8; ++i)
    {
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
        // The same parent and name give each renderer the path body/Bar, so they all bind to node
        // 1 of the one animator.
        renderer.GetGameObject().GetTransform().SetParent(first.GetGameObject().GetTransform().GetParent());
        renderer.SetBones({});
        renderers.push_back(&renderer);
    }
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->RendererBecameVisible();
    // Repeating the frame lets new pose jobs queue up behind the fence left by the previous round,
    // with all eight renderers sharing it.
    for (int frame = 0; frame < 3; ++frame)
    {
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        for (SkinnedMeshRenderer* renderer : renderers)
            renderer->Render(0, Positions());
    }
    // The animator's fence stands for the last pose job of the chain, so no job uses the module's
    // fence once this returns.
    CompleteJobFence(module.evaluation);
    for (SkinnedMeshRenderer* renderer : renderers)
        ExpectNear(SkinnedPositions(*renderer)[2], {5, 0, 0});
}
} // namespace
