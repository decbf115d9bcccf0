/*
 * Runs whole frames of PlayerLoop over a skinned bar and reads the device's call record to see
 * when skinning starts and when its result is published. The bone is turned before each frame, so
 * the tip's position shows whether that frame used the new pose.
 */
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Meshes/Skinning/SkinnedBarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using PlayerLoopSkinning = SkinnedRenderer;

// Where the first call of that name is in the device's record.
size_t FirstCall(const RecordingGfxDevice& device, const std::string& name)
{
    // Recorded calls carry their arguments, so only the text before the bracket is compared, and
    // it must match the whole name. A name that was never called gives the size of the record,
    // which is later than any real call.
    const auto found = std::find_if(device.calls.begin(), device.calls.end(),
                                    [&](const std::string& call) { return call.compare(0, call.find('('), name) == 0; });
    return static_cast<size_t>(found - device.calls.begin());
}

TEST_F(PlayerLoopSkinning, AVisibleRendererIsSkinnedAgainEachFrameAsItsBoneTurnsAndPublishedBeforeTheFrameEnds)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    renderer.RendererBecameVisible();
    Transform& second = *renderer.GetBones()[1].Dereference();
    // The second bone turns about z at (1, 0, 0) and the tip lies one unit beyond it, so a quarter
    // turn takes the tip from (2, 0, 0) to (1, 1, 0).
    const struct
    {
        float angle;
        Vector3f tip;
    } frames[] = {{0.0f, {2, 0, 0}}, {kQuarterTurn, {1, 1, 0}}, {-kQuarterTurn, {1, -1, 0}}};
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.angle);
        second.SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), frame.angle));
        device.calls.clear();
        PlayerLoop(false, true);
        EXPECT_EQ(device.CountCalls("ExecuteAsync"), 1);
        // No camera draws the bar: the rendering step's wait publishes it.
        EXPECT_EQ(device.CountCalls("EndBufferWrite"), 1);
        EXPECT_LT(FirstCall(device, "ExecuteAsync"), FirstCall(device, "BeginFrame"));
        EXPECT_LT(FirstCall(device, "EndBufferWrite"), FirstCall(device, "EndFrame"));
        ExpectNear(SkinnedPositions(renderer)[2], frame.tip);
    }
}

TEST_F(PlayerLoopSkinning, NoSkinsRunWithoutRendering)
{
    Mesh& mesh = MakeBar();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    renderer.RendererBecameVisible();
    device.calls.clear();
    PlayerLoop(true, false);
    EXPECT_EQ(device.CountCalls("ExecuteAsync"), 0);
}
} // namespace
