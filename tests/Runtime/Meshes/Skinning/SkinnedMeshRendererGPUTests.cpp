/*
 * Checks when a bone skin goes to the graphics device instead of the CPU, and what the device is
 * given. The test device only records each request, so the fixture replays the recorded source,
 * influences and pose through the portable CPU kernel and compares the positions. One test mixes
 * device and CPU skins in a single frame batch, another takes away one condition at a time and
 * expects the CPU path, and the last follows the lifetime of the pose buffer. The player setting
 * and the device capability must be in place before the batch runs.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinKernels.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "tests/Runtime/Meshes/Skinning/SkinnedBarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The setting is read through a plain function pointer that carries no data, so the tests switch
// it by way of this global.
bool g_PlayerAllowsGPUSkinning = false;
bool PlayerAllowsGPUSkinning()
{
    return g_PlayerAllowsGPUSkinning;
}

// The bar with the player allowing skins on a device that has transform feedback.
class GPUSkinnedRenderer : public SkinnedRenderer
{
protected:
    void SetUp() override
    {
        SkinnedRenderer::SetUp();
        g_PlayerAllowsGPUSkinning = true;
        SetSkinOnGPUSettingSource(&PlayerAllowsGPUSkinning);
        caps->hasTransformFeedback = true;
    }
    void TearDown() override
    {
        SetSkinOnGPUSettingSource(nullptr);
        SkinnedRenderer::TearDown();
    }

    // The positions a device would make of what it was handed: the source
    // stream, the influence buffer and the pose as uploaded.
    static std::vector<Vector3f> SkinnedBy(const RecordedGPUSkin& skin)
    {
        // The casts rely on the test device, whose buffers keep their uploaded content in memory.
        const auto& source = static_cast<RecordingGfxBuffer*>(skin.source.buffer)->bytes;
        const auto& influences = static_cast<RecordingGfxBuffer*>(skin.weights)->bytes;
        const auto& pose = static_cast<RecordingSkinPose*>(skin.pose)->matrices;
        std::vector<Matrix4x4f> matrices;
        // Sixteen floats make one matrix, so the bone count follows from the upload itself: 32
        // floats give two bones.
        for (size_t first = 0; first + 16 <= pose.size(); first += 16)
            matrices.emplace_back(pose.data() + first);
        std::vector<uint8_t> out(source.size());
        SkinStreams streams;
        streams.matrices = matrices.data();
        streams.boneCount = static_cast<int32_t>(matrices.size());
        streams.influences = influences.data();
        streams.bonesPerVertex = skin.bonesPerVertex;
        streams.input = source.data();
        streams.output = out.data();
        streams.stride = skin.source.stride;
        streams.vertexCount = skin.vertexCount;
        SkinPortable(streams);
        std::vector<Vector3f> positions(static_cast<size_t>(skin.vertexCount));
        // The output keeps the stride of the source, and the position is read from the start of
        // each vertex.
        for (size_t v = 0; v < positions.size(); ++v)
            memcpy(&positions[v], out.data() + v * static_cast<size_t>(skin.source.stride), sizeof(Vector3f));
        return positions;
    }
};

TEST_F(GPUSkinnedRenderer, TheFrameBatchHandsBoneSkinsToTheDeviceAndRunsThemWithTheLast)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& straight = MakeRenderer(mesh, false);
    SkinnedMeshRenderer& bent = MakeRenderer(mesh, true);
    // Two influences per vertex set this skin apart from the straight one in the recorded calls.
    // The second weight is 0, so the positions do not change.
    bent.SetQuality(2);
    // Blend shapes are the CPU's: this one goes to the asynchronous write,
    // although it comes last.
    Mesh& blended = MakeBar();
    AddBlendShapes(blended, 1);
    SkinnedMeshRenderer& shaped = MakeRenderer(blended, true);
    shaped.SetBlendShapeWeight(0, 50.0f);
    for (SkinnedMeshRenderer* renderer : {&straight, &bent, &shaped})
        renderer->RendererBecameVisible();
    // Drops the calls made during setup, so the counts below belong to the batch alone.
    device.calls.clear();

    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(device.CountCalls("UpdateSkinPoseBuffer"), 2);
    std::vector<std::string> skins;
    for (const std::string& call : device.calls)
        if (call.rfind("SkinOnGPU", 0) == 0)
            skins.push_back(call);
    // The final argument becomes 1 on the last device skin, although a renderer skinned on the CPU
    // still follows it in the batch.
    EXPECT_EQ(skins, (std::vector<std::string>{"SkinOnGPU(3, 1, 1, 0)", "SkinOnGPU(3, 2, 1, 1)"}));
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "ExecuteAsync(1)"), 1);
    EXPECT_EQ(device.CountCalls("BeginBufferWrite"), 1);

    ASSERT_EQ(device.gpuSkins.size(), 2u);
    const SkinnedMeshRenderer* renderers[] = {&straight, &bent};
    // The bent bar's far end goes to (1, 0, 0) through the bind pose, turns to (0, 1, 0), and the
    // joint at x = 1 carries it to (1, 1, 0).
    const Vector3f farEnds[] = {{2, 0, 0}, {1, 1, 0}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const RecordedGPUSkin& skin = device.gpuSkins[i];
        EXPECT_EQ(skin.destination, renderers[i]->GetSkinnedVertexBuffer());
        EXPECT_EQ(skin.pose, renderers[i]->GetSkinPoseBuffer());
        // Skinning must read the unskinned vertices from a buffer of their own; writing over them
        // would bend an already bent bar in the next frame.
        EXPECT_NE(skin.source.buffer, skin.destination);
        const std::vector<Vector3f> positions = SkinnedBy(skin);
        ASSERT_EQ(positions.size(), 3u);
        ExpectNear(positions[1], {1, 0, 0});
        ExpectNear(positions[2], farEnds[i]);
    }

    // The device's skin is the frame's: drawing does not skin again.
    bent.Render(0, Positions());
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
    EXPECT_EQ(device.CountCalls("SkinOnGPU"), 2);
    // The shaped renderer's CPU skin may still be running, so it is finished before the fixture
    // takes the scene apart.
    device.WaitOnAllAsync();
}

TEST_F(GPUSkinnedRenderer, EachMissingConditionKeepsTheSkinOnTheCPU)
{
    struct Case
    {
        const char* what;
        bool settingInstalled;
        bool playerAllows;
        bool transformFeedback;
        // With weight 50 of 100, vertex 2 rises to (2, 0.5, 0). The bind pose makes that (1, 0.5,
        // 0), the quarter turn (-0.5, 1, 0) and the joint (0.5, 1, 0).
        float blendWeight;
        // True draws the renderer before any batch has skinned it, so the skin is made on demand.
        bool drawnBeforeTheBatch;
    };
    const Case cases[] = {
        {"no player setting handed over", false, true, true, 0.0f, false},
        {"the player setting off", true, false, true, 0.0f, false},
        {"no transform feedback", true, true, false, 0.0f, false},
        {"an active blend shape", true, true, true, 50.0f, false},
        {"an on-demand skin", true, true, true, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetSkinOnGPUSettingSource(c.settingInstalled ? &PlayerAllowsGPUSkinning : nullptr);
        g_PlayerAllowsGPUSkinning = c.playerAllows;
        caps->hasTransformFeedback = c.transformFeedback;
        Mesh& mesh = MakeBar();
        // Every case has the shape, so it is the weight and not the mere presence of a shape that
        // decides.
        AddBlendShapes(mesh, 1);
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
        renderer.SetBlendShapeWeight(0, c.blendWeight);
        renderer.RendererBecameVisible();
        device.calls.clear();

        if (c.drawnBeforeTheBatch)
            renderer.Render(0, Positions());
        else
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        renderer.WaitForSkinFence();
        EXPECT_EQ(device.CountCalls("SkinOnGPU"), 0);
        // Exactly one asynchronous CPU skin shows that the work moved to the CPU and was not just
        // left out.
        EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
        // Half the shape lifts the far end before the turned bone moves it.
        ExpectNear(SkinnedPositions(renderer)[2],
                   c.blendWeight > 0 ? Vector3f(0.5f, 1, 0) : Vector3f(1, 1, 0));
        // The renderer lives on until the end of the test. Left visible, it could join the batch
        // of a later case and upset its counts.
        renderer.RendererBecameInvisible();
    }
    // A renderer that never skins on the device holds no device pose.
    EXPECT_EQ(device.CountCalls("CreateGPUSkinPoseBuffer"), 0);
    // The call list is cleared in every case, so it speaks for the last one only, while this count
    // spans all of them.
    EXPECT_EQ(device.livePoseBuffers, 0);
}

TEST_F(GPUSkinnedRenderer, ADestroyedRendererGivesItsPoseBufferBack)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, true);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // The batch has given the renderer a pose buffer, without which the deletion below would prove
    // nothing.
    ASSERT_NE(renderer.GetSkinPoseBuffer(), nullptr);
    EXPECT_EQ(device.livePoseBuffers, 1);

    DestroyObjectWithChecks(&renderer);
    EXPECT_EQ(device.CountCalls("DeleteGPUSkinPoseBuffer"), 1);
    EXPECT_EQ(device.livePoseBuffers, 0);
}
} // namespace
