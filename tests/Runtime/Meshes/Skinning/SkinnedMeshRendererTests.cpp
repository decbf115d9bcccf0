/*
 * Follows bone poses and blend shape weights through to the vertex buffer a renderer draws from.
 * The tests use small three-vertex meshes, mostly a bar posed straight or with one bone turned,
 * and skin them by the first draw, by SkinSingle or by the frame batch over visible renderers. A
 * skin may still be running as a job when the call that started it returns, so buffers are read
 * only after a draw, a fence wait or the device's own wait. Several tests clear the device's call
 * list just before the step they count.
 */
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Meshes/Skinning/SkinnedBarFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

namespace
{
// Skinning is lazy: becoming visible only marks the renderer, and the draw then submits the
// command, waits on its fence and clears the mark.
TEST_F(SkinnedRenderer, BecomingVisibleMakesTheFirstDrawSkinTheBentBar)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    EXPECT_FALSE(renderer.NeedsSkin());
    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.NeedsSkin());
    device.calls.clear();
    renderer.Render(0, Positions());

    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
    EXPECT_EQ(device.CountCalls("WaitOnAsyncFence"), 1);
    EXPECT_FALSE(renderer.NeedsSkin());
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vector3f> skinned = SkinnedPositions(renderer);
    ASSERT_EQ(skinned.size(), 3u);
    ExpectNear(skinned[0], {0, 0, 0});
    ExpectNear(skinned[1], {1, 0, 0});
    ExpectNear(skinned[2], {1, 1, 0}); // one unit past the joint, turned up
    // The draw reads stream 0 from the skinned buffer.
    EXPECT_NEAR(device.draws[0].FloatAt(2, 4), 1.0f, 1e-5f);

    // Drawn again without a new frame's skin: nothing is skinned twice.
    renderer.Render(0, Positions());
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
}

// Visible renderers share one device command but each writes a buffer of its own, hence one
// ExecuteAsync and two BeginBufferWrite calls. The third renderer never became visible and gets no
// buffer.
TEST_F(SkinnedRenderer, FrameBatchSkinsEveryVisibleRendererInOneCommand)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& straight = MakeRenderer(mesh, false);
    SkinnedMeshRenderer& bent = MakeRenderer(mesh, true);
    SkinnedMeshRenderer& hidden = MakeRenderer(mesh, true);
    straight.RendererBecameVisible();
    bent.RendererBecameVisible();
    EXPECT_EQ(SkinnedMeshRenderer::GetVisibleSkinnedRendererCount(), 2);
    device.calls.clear();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // Three positions of 12 bytes each make 36; the buffer is sized before a skin writes to it.
    EXPECT_EQ(device.calls.front(), "UpdateBuffer(36)");
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
    EXPECT_EQ(device.CountCalls("BeginBufferWrite"), 2);
    device.WaitOnAllAsync();
    ExpectNear(SkinnedPositions(straight)[2], {2, 0, 0});
    ExpectNear(SkinnedPositions(bent)[2], {1, 1, 0});
    EXPECT_EQ(hidden.GetSkinnedVertexBuffer(), nullptr);
    bent.RendererBecameInvisible();
    EXPECT_EQ(SkinnedMeshRenderer::GetVisibleSkinnedRendererCount(), 1);
}

// A bone index with no bind pose has no matrix to use, so PrepareSkin refuses the whole skin with
// null and a message. Render then draws nothing instead of falling back to unskinned positions.
TEST_F(SkinnedRenderer, BoneIndexPastTheBindPosesIsNotSkinned)
{
    std::vector<BoneInfluence> skin = DefaultSkin();
    skin[1].boneIndex[0] = 2;
    Mesh& mesh = MakeBar(skin);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    LogCapture log;
    EXPECT_EQ(renderer.PrepareSkin(0), nullptr);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Bone influences do not match bones."});
    renderer.Render(0, Positions());
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 0);
}

TEST_F(SkinnedRenderer, IsARendererOfTheSkinnedKind)
{
    EXPECT_EQ(MakeRenderer(MakeBar(), false).GetRendererType(), kRendererSkinnedMesh);
}

// The first write fills the list out to the mesh's four channels. Reading outside the range gives
// 0, while writing outside it logs and leaves the list alone; index 4 is the first one refused.
TEST_F(SkinnedRenderer, BlendShapeWeightsGrowToTheChannelCountAndRefuseOthers)
{
    Mesh& mesh = MakeBar();
    AddBlendShapes(mesh, 4);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    renderer.SetMesh(mesh.GetInstanceID());
    renderer.SetBlendShapeWeight(2, 50.0f);
    EXPECT_EQ(renderer.GetBlendShapeWeights(), (std::vector<float>{0, 0, 50, 0}));
    EXPECT_EQ(renderer.GetBlendShapeWeight(7), 0.0f);
    LogCapture log;
    renderer.SetBlendShapeWeight(4, 1.0f);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Array index (4) is out of bounds (size=4)"});
    EXPECT_EQ(renderer.GetBlendShapeWeights().size(), 4u);
}

// The active count is one past the last weight strictly above 0.0001, not the number of such
// weights. In {0, 0.00005, 30, 0} that weight is at index 2, so the count is 3. Weights equal to
// 0.0001 do not qualify, so the second case gives 0.
TEST_F(SkinnedRenderer, ChannelsActiveUpToTheLastWeightAboveATenThousandth)
{
    struct Case
    {
        std::vector<float> weights;
        int32_t active;
    };
    const Case cases[] = {{{0, 0.00005f, 30, 0}, 3}, {{0.0001f, 0.00005f, 0, 0.0001f}, 0}, {{0, 0, 0, 0.5f}, 4}};
    Mesh& mesh = MakeBar();
    AddBlendShapes(mesh, 4);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    renderer.SetMesh(mesh.GetInstanceID());
    for (const Case& c : cases)
    {
        // The cases share one renderer, so all four weights are set again to leave nothing over
        // from the case before.
        for (int i = 0; i < 4; ++i)
            renderer.SetBlendShapeWeight(i, c.weights[static_cast<size_t>(i)]);
        // The info returned here belongs to the caller, which has to release it.
        SkinMeshInfo* info = renderer.PrepareSkin(SkinnedMeshRenderer::kSkinLeaveVertexBuffer);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->activeChannelCount, c.active);
        SkinMeshInfo::Release(info);
    }
}

TEST_F(SkinnedRenderer, BlendShapeOnlyMeshIsCopiedOutBlended)
{
    // Built by hand because MakeBar would give the mesh bone influences, and this one must have
    // none.
    Mesh& mesh = Produce<Mesh>();
    AddBlendShapes(mesh, 1);
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    mesh.SetVertices(positions, 3);
    mesh.SetSubMeshCount(1, false);
    const uint16_t triangle[3] = {0, 1, 2};
    mesh.SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    renderer.SetMesh(mesh.GetInstanceID());
    renderer.SetBlendShapeWeight(0, 50.0f);
    ASSERT_TRUE(renderer.SkinSingle());
    renderer.WaitForSkinFence();
    const std::vector<Vector3f> skinned = SkinnedPositions(renderer);
    ExpectNear(skinned[1], {1, 0, 0});
    ExpectNear(skinned[2], {2, 0.5f, 0}); // half the shape; the turned bone plays no part
}

// One bone per vertex leaves the flag clear. A weighted sum of several bone matrices need not be a
// pure rotation, so the other settings raise it even for a straight bar.
TEST_F(SkinnedRenderer, BlendedNormalsMarkTheTransformNonUniform)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    for (int32_t quality : {1, 2, 3, 4})
    {
        renderer.SetQuality(quality);
        renderer.UpdateTransformInfo();
        EXPECT_EQ((renderer.GetTransformType() & kNonUniformScaleTransform) != 0, quality != 1) << quality;
    }
}

// Vertex 2 names bone 1 twice, so its position tells how many influences were used: one gives (1,
// 1, 0), two give about (1.33, 0.67, 0) and four give (1.25, 0.75, 0).
TEST_F(SkinnedRenderer, BonesPerVertexOtherThanOneTwoOrFourSkinAsFour)
{
    std::vector<BoneInfluence> skin = DefaultSkin();
    skin[2] = BoneInfluence{{0.5f, 0.25f, 0.25f, 0}, {1, 0, 1, 0}}; // two bones would renormalise to 2/3, 1/3
    Mesh& mesh = MakeBar(skin);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    std::vector<Vector3f> results;
    for (int32_t quality : {3, 4, 7})
    {
        renderer.SetQuality(quality);
        EXPECT_EQ(renderer.GetBonesPerVertex(), 4);
        ASSERT_TRUE(renderer.SkinSingle());
        renderer.WaitForSkinFence();
        results.push_back(SkinnedPositions(renderer)[2]);
    }
    // 0.75 of the turned bone's (1, 1, 0) and 0.25 of the first's (2, 0, 0).
    for (const Vector3f& result : results)
        ExpectNear(result, {1.25f, 0.75f, 0});
}

TEST_F(SkinnedRenderer, FrameBatchOnJobWorkersWritesEveryBuffer)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    Mesh& mesh = MakeBar();
    std::vector<SkinnedMeshRenderer*> renderers;
    for (int i = 0; i < 8; ++i)
    {
        // Odd renderers are bent and even ones straight, so a skin written into a neighbour's
        // buffer would show.
        renderers.push_back(&MakeRenderer(mesh, i % 2 == 1));
        renderers.back()->RendererBecameVisible();
    }
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // Each renderer waits on its own skin before it draws.
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->Render(0, Positions());
    DestroyJobSystem();
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
    EXPECT_EQ(device.CountCalls("EndBufferWrite"), 8);
    for (size_t i = 0; i < renderers.size(); ++i)
        ExpectNear(SkinnedPositions(*renderers[i])[2], i % 2 == 1 ? Vector3f(1, 1, 0) : Vector3f(2, 0, 0));
}

// Keeps the only job worker busy until released, so that jobs queued behind
// it are still to run.
struct WorkerHold
{
    // Set from inside Run. Start spins on it so that the worker is known to be occupied, not
    // merely due to be, when Start returns.
    std::atomic<bool> started{false};
    std::atomic<bool> released{false};
    JobFence fence;

    void Start()
    {
        // The job keeps a bare pointer to this object, so the hold must outlive it; Release waits
        // for that.
        ScheduleJob(fence, &Run, this);
        while (!started.load())
            std::this_thread::yield();
    }
    void Release()
    {
        // The flag goes first: Run loops until it is set, so waiting on the fence before setting
        // it could never end.
        released.store(true);
        CompleteJobFence(fence);
    }
    static void Run(void* userData)
    {
        auto& hold = *static_cast<WorkerHold*>(userData);
        hold.started.store(true);
        while (!hold.released.load())
            std::this_thread::yield();
    }
};

// Each case disturbs the mesh after a skin is queued and before the worker is free to run it. The
// outcome must not change: weight 100 lifts vertex 2 from (2, 0, 0) to (2, 1, 0).
TEST_F(SkinnedRenderer, AQueuedSkinBlendsTheShapesItWasQueuedWithWhateverHappensToTheMesh)
{
    struct Case
    {
        const char* name;
        std::function<void(SkinnedMeshRenderer&, Mesh&)> change;
        bool meshGoes; // the renderer waits for its skin at once
    };
    const Case cases[] = {
        {"destroyed", [](SkinnedMeshRenderer&, Mesh& mesh) { DeleteObjectUnderLock(&mesh); },
         true},
        {"swapped out, then destroyed",
         [this](SkinnedMeshRenderer& renderer, Mesh& mesh)
         {
             renderer.SetMesh(MakeBar().GetInstanceID());
             DeleteObjectUnderLock(&mesh);
         },
         true},
        {"its shapes replaced",
         [](SkinnedMeshRenderer&, Mesh& mesh) { mesh.SetBlendShapeData(BlendShapeData()); }, false},
        {"cleared", [](SkinnedMeshRenderer&, Mesh& mesh) { mesh.Clear(false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        JobSystem::Create("Orvex Job System", "Worker Thread", 1);
        WorkerHold hold;
        hold.Start();
        Mesh& mesh = MakeBar();
        AddBlendShapes(mesh, 1);
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
        renderer.SetBlendShapeWeight(0, 100.0f);
        device.calls.clear();
        ASSERT_TRUE(renderer.SkinSingle());
        EXPECT_EQ(device.CountCalls("EndBufferWrite"), 0) << "the skin waits behind the held worker";
        c.change(renderer, mesh);
        // If the mesh goes away, the write has ended although the only worker is still held, so
        // the waiting thread ran the job itself. If only the mesh's contents change, the skin
        // stays queued and must use the shapes it was queued with.
        EXPECT_EQ(device.CountCalls("EndBufferWrite"), c.meshGoes ? 1 : 0);
        hold.Release();
        device.WaitOnAllAsync();
        ExpectNear(SkinnedPositions(renderer)[2], {2, 1, 0});
        DestroyJobSystem();
    }
}

TEST_F(SkinnedRenderer, TheFrameBatchResizesTheSkinnedBufferOnlyAfterTheQueuedSkinWroteIt)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 1);
    WorkerHold hold;
    hold.Start();
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    // This skin waits behind the held worker and is meant for a buffer of 3 vertices. Resizing
    // that buffer for 4 before the skin has run would change it under a pending write.
    ASSERT_TRUE(renderer.SkinSingle());
    renderer.RendererBecameVisible();
    // A fourth vertex: the batch needs a larger buffer than the queued skin writes.
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    mesh.SetVertices(positions, 4);
    device.calls.clear();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    hold.Release();
    device.WaitOnAllAsync();
    ASSERT_EQ(device.CountCalls("UpdateBuffer"), 1);
    // Finds the first call that starts with the name, since recorded calls carry arguments, as in
    // UpdateBuffer(36). A name that was never called gives the list's size, so a missing
    // EndBufferWrite fails the comparison.
    const auto at = [&](const char* name)
    {
        return std::find_if(device.calls.begin(), device.calls.end(),
                            [&](const std::string& call) { return call.rfind(name, 0) == 0; }) -
               device.calls.begin();
    };
    EXPECT_LT(at("EndBufferWrite"), at("UpdateBuffer"));
    // The new vertex's zero influence names bone 0 in the one-bone skin too.
    const std::vector<Vector3f> skinned = SkinnedPositions(renderer);
    ASSERT_EQ(skinned.size(), 4u);
    ExpectNear(skinned[3], {3, 0, 0});
    DestroyJobSystem();
}

// The bounds follow the pose: the bent vertices end at (1, 1, 0), whereas the straight bar would
// reach x = 2.
TEST_F(SkinnedRenderer, RootBoneBoundsHoldTheSkinnedBar)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    renderer.UpdateTransformInfo();
    EXPECT_FALSE(renderer.IsRootBoneAABBDirty());
    const AABB& box = renderer.GetRootBoneAABB();
    ExpectNear(box.GetMin(), {0, 0, 0});
    ExpectNear(box.GetMax(), {1, 1, 0});
}
} // namespace
