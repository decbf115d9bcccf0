/*
 * Checks a playable that captures a layer's output once and then plays that pose unchanged. A
 * capture takes a request, then a preparation that is handed a previous output, and then an
 * evaluation that shows the stored values. The pose lives in the playable's memory, so releasing
 * that memory loses it.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/AnimationPosePlayable.h"

namespace
{
using AnimationPosePlayableTests = AnimationGraphFixture;

TEST_F(AnimationPosePlayableTests, HoldsTheLayersOutputOfTheFrameItWasAskedToCaptureIn)
{
    // The layer's result, frame by frame; the pose is asked for in frame 1.
    auto* layer = Make<AnimationLayerMixerPlayable>();
    Own(layer);
    auto* moving = Make<ValuesPlayable>(LeafValues{.float0 = 1.0f});
    Feed(layer, {{moving, 1.0f}});
    EvaluatingPlayer player(constant, allocator);
    AllocateMemoryRecursive(layer, constant);
    // Leaves 1 in the layer's output, which is the value the pose must hold from now on.
    player.EvaluateRoot(layer);

    auto* pose = Make<AnimationPosePlayable>();
    Own(pose);
    pose->RequestCapture();
    AllocateMemoryRecursive(pose, constant);
    EvaluatingPlayer posePlayer(constant, allocator);
    for (float next : {2.0f, 3.0f})
    {
        moving->values.float0 = next;
        // The pose's preparation is handed the layer's output of the last frame.
        pose->PrepareEvaluation(constant, layer->GetLayerOutput(0));
        // The layer moves on after the pose was prepared, so the first pass captures 1 and not 2.
        // On the second pass the pose is handed 2, but the request is already used up and 1 stays.
        player.EvaluateRoot(layer);
        posePlayer.EvaluateRoot(pose);
        EXPECT_FALSE(pose->IsCaptureRequested());
        EXPECT_EQ(posePlayer.Float(0), 1.0f);
        EXPECT_FALSE(posePlayer.Unwritten(0));
        EXPECT_EQ(player.Float(0), next);
    }
}

TEST_F(AnimationPosePlayableTests, ACaptureAskedWithoutAPreviousOutputWaitsForOne)
{
    auto* pose = Make<AnimationPosePlayable>();
    Own(pose);
    pose->RequestCapture();
    AllocateMemoryRecursive(pose, constant);
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, pose, 1);
    EXPECT_TRUE(pose->IsCaptureRequested());
    // Nothing captured yet: every value reads its default.
    EXPECT_EQ(player.Float(0), 7.0f);
    // Reading 7 alone could also mean that a 7 was captured; the mark shows that nothing was
    // written.
    EXPECT_TRUE(player.Unwritten(0));
}

TEST_F(AnimationPosePlayableTests, ReleasingAndRebindingDropsTheCapturedPose)
{
    // A layer's own output, as a layer keeps it: marks set where it wrote.
    auto* layer = Make<AnimationLayerMixerPlayable>();
    Own(layer);
    Feed(layer, {{Make<ValuesPlayable>(LeafValues{.float0 = 5.0f}), 1.0f}});
    AllocateMemoryRecursive(layer, constant);
    EvaluatingPlayer source(constant, allocator);
    source.EvaluateRoot(layer);

    auto* pose = Make<AnimationPosePlayable>();
    Own(pose);
    pose->RequestCapture();
    AllocateMemoryRecursive(pose, constant);
    pose->PrepareEvaluation(constant, layer->GetLayerOutput(0));
    EvaluatingPlayer player(constant, allocator);
    player.EvaluateRoot(pose);
    ASSERT_EQ(player.Float(0), 5.0f);

    ReleaseRecursive(pose);
    EXPECT_FALSE(pose->IsMemoryAllocated());
    AllocateMemoryRecursive(pose, constant);
    EXPECT_TRUE(pose->IsMemoryAllocated());
    // No new request or preparation comes before this, so a 5 could come only from the old memory.
    player.EvaluateRoot(pose);
    EXPECT_EQ(player.Float(0), 7.0f);
}
} // namespace
