/*
 * Drives a TrailRenderer one update at a time and checks its ring of points, its bounds and the
 * strip it draws. MoveAndUpdate sets position and clock, then runs the update that expires old
 * points and records new ones. Times and positions are chosen so that each update has one
 * predictable effect on the ring, which the tests read back by slot. The last test goes on to
 * PrepareBatch and Render, in that order, and looks at the vertices and the recorded draw.
 */
#include "Runtime/Lines/TrailRenderer.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Lines/LinesFixture.h"

#include <gmock/gmock.h>

namespace
{
class TrailRendererTest : public LinesFixture
{
protected:
    TrailRenderer& MakeTrail()
    {
        TrailRenderer& trail = AddRenderer<TrailRenderer>("trail");
        trail.Reset();
        return trail;
    }
    // Moves the object and runs the trail's update at the given time.
    void MoveAndUpdate(TrailRenderer& trail, const Vector3f& position, double time)
    {
        trail.GetGameObject().GetTransform().SetPosition(position);
        Now() = time;
        // Comes last because the update works from the position and the time set above.
        trail.UpdateSceneRegistration();
    }
    std::vector<Vector3f> SlotPositions(const TrailRenderer& trail)
    {
        // Gives slot order, not age order; the ring test depends on seeing where each point is
        // stored.
        std::vector<Vector3f> positions;
        for (const TrailRenderer::Point& point : trail.GetPointSlots())
            positions.push_back(point.position);
        return positions;
    }
};

TEST_F(TrailRendererTest, APointExpiresAtTheFirstUpdatePastItsLifetime)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetTime(5.0f);
    MoveAndUpdate(trail, Vector3f(1, 0, 0), 10.0);
    ASSERT_EQ(trail.GetPointCount(), 1);
    // The object stays where it is, so no new point hides the expiry. The point from time 10 with
    // lifetime 5 survives at exactly 15 and goes at 15.01.
    Now() = 15.0;
    trail.UpdateSceneRegistration();
    EXPECT_EQ(trail.GetPointCount(), 1) << "not yet past 15";
    Now() = 15.01;
    trail.UpdateSceneRegistration();
    EXPECT_EQ(trail.GetPointCount(), 0);
}

TEST_F(TrailRendererTest, APointIsRecordedOnlyOnceTheObjectMovedFarEnough)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetMinVertexDistance(0.1f);
    MoveAndUpdate(trail, Vector3f(0.001f, 0, 0), 1.0);
    EXPECT_EQ(trail.GetPointCount(), 1) << "the first move always records";
    // Only 0.05 from the recorded point at 0.001, below the minimum of 0.1. The next position,
    // 0.201, is 0.2 away from it and is recorded.
    MoveAndUpdate(trail, Vector3f(0.051f, 0, 0), 1.1);
    EXPECT_EQ(trail.GetPointCount(), 1);
    MoveAndUpdate(trail, Vector3f(0.201f, 0, 0), 1.2);
    EXPECT_EQ(trail.GetPointCount(), 2);
}

TEST_F(TrailRendererTest, AFullRingIsUnwrappedOldestFirstBeforeItGrows)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetTime(5.0f);
    // Points 1-4 at times 0-3 fill four slots; 1 and 2 expire; 5 and 6 wrap
    // into slots 0 and 1, so the full ring's oldest (3) is in slot 2.
    for (int i = 1; i <= 4; ++i)
        MoveAndUpdate(trail, Vector3f(float(i), 0, 0), i - 1.0);
    // At 6.5 the points from times 0 and 1 are 6.5 and 5.5 old and expire; those from 2 and 3 are
    // 4.5 and 3.5 old and stay.
    MoveAndUpdate(trail, Vector3f(5, 0, 0), 6.5);
    MoveAndUpdate(trail, Vector3f(6, 0, 0), 6.6);
    ASSERT_EQ(trail.GetPointCount(), 4);
    ASSERT_EQ(trail.GetOldestIndex(), 2);
    ASSERT_EQ(trail.GetPointSlots().size(), 4u);

    // Point 3 is 4.7 old and still alive, so the ring is full. The slots hold 5, 6, 3, 4; adding a
    // fifth without unwrapping would put 7 after 4 instead of after 6.
    MoveAndUpdate(trail, Vector3f(7, 0, 0), 6.7);
    EXPECT_THAT(SlotPositions(trail), ::testing::ElementsAre(Vector3f(3, 0, 0), Vector3f(4, 0, 0), Vector3f(5, 0, 0),
                                                             Vector3f(6, 0, 0), Vector3f(7, 0, 0)));
    EXPECT_EQ(trail.GetOldestIndex(), 0);
    EXPECT_EQ(trail.GetNewestIndex(), 4);
    EXPECT_EQ(trail.GetPointCount(), 5);
}

TEST_F(TrailRendererTest, TheBoundsStartAtTheOriginAndOnlyGrow)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetWidths(1.0f, 3.0f);
    MoveAndUpdate(trail, Vector3f(10, 0, 0), 1.0);
    const AABB& bounds = trail.GetWorldAABB();
    // Half the larger width is 1.5, so the point at x = 10 reaches 11.5. Joined with the bare
    // origin, x runs from 0 to 11.5, which gives 5.75 for both centre and extent.
    EXPECT_EQ(bounds.m_Center, Vector3f(5.75f, 0, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(5.75f, 1.5f, 1.5f));
}

TEST_F(TrailRendererTest, TheStripStartsAtTheObjectAndDrawsOnePairPerRecordedPoint)
{
    Camera& camera = MakeCamera();
    TrailRenderer& trail = MakeTrail();
    MoveAndUpdate(trail, Vector3f(0, 0, 0), 1.0);
    MoveAndUpdate(trail, Vector3f(1, 0, 0), 1.1);
    // Moved without an update, so the object is 0.05 ahead of the newest recorded point and the
    // strip must start at the object itself.
    trail.GetGameObject().GetTransform().SetPosition(Vector3f(1.05f, 0, 0));

    BaseRenderer* list[] = {&trail};
    uint32_t count = 1;
    TrailRenderer::PrepareBatch(list, &count, &camera);
    const auto* vertices = static_cast<const LineStripVertex*>(trail.GetGeometry().chunk.vertexData);
    ASSERT_NE(vertices, nullptr);
    // The object, then the points newest first: three pairs built, u in halves.
    EXPECT_FLOAT_EQ((vertices[0].position[0] + vertices[1].position[0]) * 0.5f, 1.05f);
    // The two vertices of a pair lie on opposite sides of their point, so their mean is the point.
    // Pair 2 is the oldest one, at x = 0.
    EXPECT_FLOAT_EQ((vertices[4].position[0] + vertices[5].position[0]) * 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(vertices[2].uv[0], 0.5f);

    BindingSlotSet channels;
    trail.Render(0, channels);
    ASSERT_EQ(device.draws.size(), 1u);
    // Three pairs are six vertices, but the draw covers two per recorded point: 2 * 2 = 4.
    EXPECT_EQ(device.draws[0].ranges.at(0).vertexCount, 4);
}
} // namespace
