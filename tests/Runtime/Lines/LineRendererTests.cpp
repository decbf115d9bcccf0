/*
 * Tests line renderers from their point lists to the strips they draw. Points are set on a line,
 * PrepareBatch turns the lines of a batch into strips in a shared dynamic vertex chunk, and Render
 * or RenderMultiple draws ranges of that chunk. A strip is cached for one view and one frame, so
 * many tests move the camera, reset the dynamic buffers or alter the line between building and
 * drawing. The recording device supplies the evidence, as counted build calls and recorded draw
 * ranges.
 */
#include "Runtime/Lines/LineRenderer.h"
#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lines/LinesInternalCallList.h"
#include "Runtime/Lines/TrailRenderer.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Lines/LinesFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

class LineRendererTest : public LinesFixture
{
protected:
    // The count comes first, because SetPosition refuses an index past the last point.
    LineRenderer& MakeLine(const char* name, std::vector<Vector3f> points)
    {
        LineRenderer& line = AddRenderer<LineRenderer>(name);
        line.SetVertexCount(static_cast<int32_t>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            line.SetPosition(static_cast<int32_t>(i), points[i]);
        return line;
    }

    void Prepare(std::vector<LineRenderer*> lines, Camera& camera)
    {
        // PrepareBatch takes an array of base pointers, which an array of LineRenderer pointers
        // can't stand in for, so they are converted one by one.
        std::vector<BaseRenderer*> list(lines.begin(), lines.end());
        uint32_t count = static_cast<uint32_t>(list.size());
        LineRenderer::PrepareBatch(list.data(), &count, &camera);
    }
};

TEST_F(LineRendererTest, ANegativeVertexCountReportsAndEmptiesTheLine)
{
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(line.ShouldBeInScene());
    LogCapture log;
    line.SetVertexCount(-3);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"));
    // A negative count acts as 0 after the report, unlike a count above the limit, which leaves
    // the line as it was.
    EXPECT_TRUE(line.GetPositions().empty());
    EXPECT_FALSE(line.ShouldBeInScene());
}

TEST_F(LineRendererTest, ACountAboveTheLimitIsRefusedBeforeAnythingIsAllocated)
{
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {1, 0, 0}});
    // The first count is the smallest one refused; INT32_MAX would expose a size calculation that
    // overflows or an allocation made before the check.
    for (const int32_t count : {LineRenderer::kMaxVertexCount + 1, INT32_MAX})
    {
        LogCapture log;
        line.SetVertexCount(count);
        const std::vector<LogCapture::Entry> reported = log.Take();
        ASSERT_EQ(reported.size(), 1u) << count;
        EXPECT_EQ(reported[0].type, kLogTypeError);
        EXPECT_THAT(line.GetPositions(), ElementsAre(Vector3f(0, 0, 0), Vector3f(1, 0, 0))) << count;
        EXPECT_TRUE(line.ShouldBeInScene());
    }
    // The limit itself is still allowed.
    line.SetVertexCount(LineRenderer::kMaxVertexCount);
    EXPECT_EQ(line.GetPositions().size(), static_cast<size_t>(LineRenderer::kMaxVertexCount));
}

TEST_F(LineRendererTest, APositionPastTheLastPointReportsAndChangesNothing)
{
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {1, 0, 0}});
    LogCapture log;
    // With two points, 2 is the first index past the end, and -1 covers the other side.
    line.SetPosition(2, Vector3f(5, 5, 5));
    line.SetPosition(-1, Vector3f(5, 5, 5));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("LineRenderer.SetPosition index out of bounds!",
                                                "LineRenderer.SetPosition index out of bounds!"));
    EXPECT_THAT(line.GetPositions(), ElementsAre(Vector3f(0, 0, 0), Vector3f(1, 0, 0)));
}

TEST_F(LineRendererTest, AGrownLineGetsPointsAtTheOriginEvenWhereItOnceHadOthers)
{
    LineRenderer& line = MakeLine("line", {{1, 2, 3}, {4, 5, 6}});
    line.SetVertexCount(1);
    // Slot 1 held (4, 5, 6) before the line shrank; growing must reset it and not bring the old
    // point back.
    line.SetVertexCount(3);
    EXPECT_THAT(line.GetPositions(), ElementsAre(Vector3f(1, 2, 3), Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
}

TEST_F(LineRendererTest, LinesAndTrailsAreRenderersOfTheirOwnKind)
{
    EXPECT_EQ(MakeLine("line", {}).GetRendererType(), kRendererLine);
    EXPECT_EQ(AddRenderer<TrailRenderer>("trail").GetRendererType(), kRendererTrail);
}

TEST_F(LineRendererTest, LinesOfOneBatchShareAChunkOneAfterTheOther)
{
    Camera& camera = MakeCamera();
    LineRenderer& first = MakeLine("first", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    LineRenderer& second = MakeLine("second", {{0, 1, 0}, {1, 1, 0}});
    LineRenderer& single = MakeLine("single", {{0, 2, 0}});
    // The line with one point sits between the other two to show that it takes no room in the
    // chunk.
    Prepare({&first, &single, &second}, camera);

    EXPECT_EQ(device.CountCalls("ExecuteAsyncMany"), 1);
    EXPECT_EQ(first.GetGeometry().chunk.vertexData, second.GetGeometry().chunk.vertexData);
    EXPECT_EQ(first.GetGeometry().vertexOffset, 0u);
    // A point becomes two vertices of 24 bytes, 48 in all, so the second strip starts after the
    // first line's three points at byte 144, which is vertex 6.
    EXPECT_EQ(second.GetGeometry().vertexOffset, 48u * 3);
    EXPECT_EQ(single.GetGeometry().chunk.vertexData, nullptr) << "one point builds nothing";
    // The second line's strip was written where its offset says.
    const auto* vertices = static_cast<const LineStripVertex*>(second.GetGeometry().chunk.vertexData) + 6;
    // The two vertices of a point lie on opposite sides of it, so their heights add up to twice
    // the point's: 1 + 1 = 2.
    EXPECT_FLOAT_EQ(vertices[0].position[1] + vertices[1].position[1], 2.0f);
}

TEST_F(LineRendererTest, StripsBuiltOnWorkersEqualThoseBuiltInline)
{
    Camera& camera = MakeCamera();
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back(&MakeLine("line", {{0, float(i), 0}, {1, float(i), 1}, {2, float(i) + 0.5f, 0}}));
    // Copies the bytes out, because the chunk doesn't outlast the reset between the two runs.
    // Reading 40 strips of 6 vertices from the first line's pointer relies on the lines being
    // packed in order from there.
    const auto strips = [&]
    {
        Prepare(lines, camera);
        const auto* first = static_cast<const uint8_t*>(lines[0]->GetGeometry().chunk.vertexData);
        return std::vector<uint8_t>(first, first + 40 * 6 * sizeof(LineStripVertex));
    };
    const std::vector<uint8_t> inline_ = strips();
    // Starts a new frame; otherwise the second run would find the cached strips and the workers
    // would build nothing.
    device.ResetDynamicVBs(1);
    // Three workers share the second build, while the first ran before this job system existed.
    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    const std::vector<uint8_t> onWorkers = strips();
    DestroyJobSystem();
    EXPECT_EQ(onWorkers, inline_);
}

TEST_F(LineRendererTest, TheSameViewInTheSameFrameRebuildsNothing)
{
    Camera& camera = MakeCamera();
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {1, 0, 0}});
    Prepare({&line}, camera);
    // Neither the camera nor the frame has changed, so the count must stay at 1.
    Prepare({&line}, camera);
    EXPECT_EQ(device.CountCalls("ExecuteAsyncMany"), 1);

    camera.GetGameObject().GetTransform().SetPosition(Vector3f(0, 1, -10));
    Prepare({&line}, camera);
    EXPECT_EQ(device.CountCalls("ExecuteAsyncMany"), 2) << "a moved camera rebuilds";

    // The camera stays put this time, so the new frame alone has to make the cached strip stale.
    device.ResetDynamicVBs(1);
    Prepare({&line}, camera);
    EXPECT_EQ(device.CountCalls("ExecuteAsyncMany"), 3) << "a new frame rebuilds";
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject)
{
    Camera& camera = MakeCamera();
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {2, 0, 0}});
    line.SetUseWorldSpace(false);
    line.GetGameObject().GetTransform().SetPosition(Vector3f(0, 5, 0));
    // With world space off the points move with the object to (0, 5, 0) and (2, 5, 0). Their box
    // has its centre at (1, 5, 0) and a half size of 1 along x, with nothing added for the line's
    // width.
    const AABB& bounds = line.GetWorldAABB();
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 5, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(1, 0, 0));

    Prepare({&line}, camera);
    const auto* vertices = static_cast<const LineStripVertex*>(line.GetGeometry().chunk.vertexData);
    // The sum is twice 5, so the object's position is already in the vertices and must not be
    // applied again when drawing.
    EXPECT_FLOAT_EQ(vertices[0].position[1] + vertices[1].position[1], 10.0f);
}

TEST_F(LineRendererTest, RenderDrawsTheStripFromItsOffsetWithTheIdentityWorldMatrix)
{
    Camera& camera = MakeCamera();
    LineRenderer& first = MakeLine("first", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    LineRenderer& second = MakeLine("second", {{0, 1, 0}, {1, 1, 0}});
    // These points are in world space, so moving the object must not move the strip.
    second.GetGameObject().GetTransform().SetPosition(Vector3f(3, 3, 3));
    Prepare({&first, &second}, camera);
    BindingSlotSet channels;
    second.Render(0, channels);
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), 1u);
    const DrawBuffersRange& range = device.draws[0].ranges[0];
    // The strip follows the first line's three points, two vertices each, and has 2 * 2 vertices
    // of its own.
    EXPECT_EQ(range.firstVertex, 6);
    EXPECT_EQ(range.vertexCount, 4);
    EXPECT_EQ(range.topology, kPrimitiveTriangleStrip);
    // Element 12 is the x translation, which would be 3 if the object's transform had been used.
    EXPECT_EQ(device.GetWorldMatrix()[12], 0.0f);
}

TEST_F(LineRendererTest, ABatchedRunDrawsTheLinesOfOneChunkInOneCall)
{
    Camera& camera = MakeCamera();
    LineRenderer& first = MakeLine("first", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    LineRenderer& second = MakeLine("second", {{0, 1, 0}, {1, 1, 0}});
    LineRenderer& alone = MakeLine("alone", {{0, 2, 0}, {1, 2, 0}});
    Prepare({&first, &second}, camera);
    // Prepared on its own, so its strip goes into a different chunk from the first two.
    Prepare({&alone}, camera);
    const BatchDrawItem items[] = {{Matrix4x4f(), &first}, {Matrix4x4f(), &second}, {Matrix4x4f(), &alone}};
    BindingSlotSet channels;
    // The return value points past the last item drawn. All three are taken in one call, although
    // the change of chunk splits them into two draws.
    EXPECT_EQ(first.RenderMultiple(BatchDrawList{items, 3, true}, channels), items + 3);
    ASSERT_EQ(device.draws.size(), 2u) << "the third line's strip is in a chunk of its own";
    ASSERT_EQ(device.draws[0].ranges.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[1].firstVertex, 6);
    EXPECT_EQ(device.draws[0].ranges[1].vertexCount, 4);
    EXPECT_EQ(device.draws[1].ranges.size(), 1u);
}

TEST_F(LineRendererTest, AStripOfAnEarlierFrameAtTheSameAddressJoinsNoRun)
{
    // A later frame may hand out a block at the address an earlier one had;
    // the earlier strip must neither be drawn from the new block nor, first
    // in the run, keep the current strip from being drawn.
    Camera& camera = MakeCamera();
    LineRenderer& line = MakeLine("line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    Prepare({&line}, camera);
    const StripGeometryCache& current = line.GetGeometry();
    // The copy keeps the vertex address of the current strip; a changed id and frame stamp are all
    // that mark its chunk as another one.
    StripGeometryCache stale = current;
    stale.chunk.id += 1;
    stale.chunk.frameStamp += 1;
    // Unlike the current strip's count, so the range that gets drawn shows which strip it came
    // from.
    stale.drawVertexCount = 2;
    // Both orders matter: a stale strip in front could set the chunk for the whole run, and one
    // behind could be added to a valid run.
    const StripDraw staleFirst[] = {{&stale, nullptr}, {&current, nullptr}};
    const StripDraw staleLast[] = {{&current, nullptr}, {&stale, nullptr}};
    BindingSlotSet channels;
    for (const StripDraw* strips : {staleFirst, staleLast})
    {
        device.draws.clear();
        DrawStrips(strips, 2, channels);
        ASSERT_EQ(device.draws.size(), 1u) << (strips == staleFirst ? "stale first" : "stale last");
        ASSERT_EQ(device.draws[0].ranges.size(), 1u);
        // Three points at two vertices each: the current strip and nothing else.
        EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 6);
    }
}

TEST_F(LineRendererTest, PointsAddedAfterTheBuildDrawOnlyWhatWasBuilt)
{
    // The strip cached for this view and frame holds two points; drawing the
    // five the line has now would read past it, into the next line's strip.
    Camera& camera = MakeCamera();
    // The strip is built for this camera, so it is also the current one when the draws look for
    // their view.
    GetRenderManager().SetCurrentCamera(&camera);
    LineRenderer& grown = MakeLine("grown", {{0, 0, 0}, {1, 0, 0}});
    LineRenderer& next = MakeLine("next", {{0, 1, 0}, {1, 1, 0}});
    Prepare({&grown, &next}, camera);
    // Grows the line without preparing it again, so the point list and the cached strip now
    // disagree.
    grown.SetVertexCount(5);
    const BatchDrawItem items[] = {{Matrix4x4f(), &grown}};
    BindingSlotSet channels;
    // Batched and single drawing are both tried, as either could take its vertex count from the
    // line instead of the strip.
    grown.RenderMultiple(BatchDrawList{items, 1, true}, channels);
    grown.Render(0, channels);
    ASSERT_EQ(device.draws.size(), 2u);
    for (const auto& draw : device.draws)
    {
        ASSERT_EQ(draw.ranges.size(), 1u);
        EXPECT_EQ(draw.ranges[0].firstVertex, 0);
        // The two points that were built give 4 vertices; the five the line has now would give 10.
        EXPECT_EQ(draw.ranges[0].vertexCount, 4);
    }
    // The manager must not keep a pointer to this test's camera.
    GetRenderManager().SetCurrentCamera(nullptr);
}

TEST_F(LineRendererTest, TheScriptCallsAreRegisteredUnderTheirNames)
{
    // Registration has to come first, as the names below are looked up among the registered calls.
    // They must match to the letter, class and method alike, or the lookup gives null.
    RegisterLinesInternalCalls();
    for (const char* name : {"OrvexEngine.LineRenderer::INTERNAL_CALL_SetWidth",
                             "OrvexEngine.LineRenderer::INTERNAL_CALL_SetColors",
                             "OrvexEngine.LineRenderer::INTERNAL_CALL_SetVertexCount",
                             "OrvexEngine.LineRenderer::INTERNAL_CALL_SetPosition",
                             "OrvexEngine.LineRenderer::set_useWorldSpace"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}
} // namespace
