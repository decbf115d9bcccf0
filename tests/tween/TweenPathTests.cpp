/*
 * Checks the path functions directly and through MoveTo. BuildPathControlPoints adds one padding
 * point at each end, PointOnPath maps a fraction to a place on the curve, and PathLength measures
 * it. The straight path has evenly spaced points, so expected values can be worked out by hand,
 * while the bent and closed ones tell end sections and padding apart.
 */
#include "tests/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using brisol::Ref;
using namespace TweenTests;

class TweenPaths : public TweenFixture
{
protected:
    // Copies the listed points into a brisol array in order; an empty list gives an array of
    // length zero, not null.
    static Ref<brisol::ArrayOf<Vector3>> Path(std::initializer_list<Vector3> points)
    {
        Ref<brisol::Array> path = brisol::NewArray(brisol::ClassOf<Vector3>(), points.size());
        size_t index = 0;
        for (const Vector3& point : points)
            path->At<Vector3>(index++) = point;
        return path;
    }
};

TEST_F(TweenPaths, AStraightPathIsAsLongAsItsPointsAndPassesThroughThem)
{
    Ref<brisol::ArrayOf<Vector3>> path = Path({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    EXPECT_NEAR(TweenLibrary::PathLength(path), 2.0f, 1e-4f);
    EXPECT_EQ(TweenLibrary::PointOnPath(path, 0.5f), Vector3(1, 0, 0));
    EXPECT_EQ(TweenLibrary::PointOnPath(path, 0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(TweenLibrary::PointOnPath(path, 1.0f), Vector3(2, 0, 0));
    Ref<brisol::ArrayOf<Vector3>> controls = TweenLibrary::BuildPathControlPoints(path);
    ASSERT_EQ(controls->GetLength(), 5u);
    // On an open path the padding mirrors the neighbour through the end point: 0 - (1 - 0) = -1 in
    // front and 2 + (2 - 1) = 3 behind, making 3 + 2 = 5 points.
    EXPECT_EQ(controls->At<Vector3>(0), Vector3(-1, 0, 0));
    EXPECT_EQ(controls->At<Vector3>(4), Vector3(3, 0, 0));
}

TEST_F(TweenPaths, FractionsOutsideThePathExtrapolateItsEndSections)
{
    Ref<brisol::ArrayOf<Vector3>> path = Path({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    // Three points make two sections, so -0.5 lies one section before the start, at x = -1, and
    // 1.5 lies one past the end, at x = 3.
    EXPECT_EQ(TweenLibrary::PointOnPath(path, -0.5f), Vector3(-1, 0, 0));
    EXPECT_EQ(TweenLibrary::PointOnPath(path, 1.5f), Vector3(3, 0, 0));

    // Far past the end, beyond any section number: still the last section,
    // whose curve bends back the other way from the first one's.
    Ref<brisol::ArrayOf<Vector3>> bent = Path({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)});
    const Vector3 far = TweenLibrary::PointOnPath(bent, 3e9f);
    EXPECT_GT(far.x, 0.0f);
    EXPECT_LT(far.y, 0.0f);
    // A NaN fraction must come out as NaN rather than be turned into a section number.
    EXPECT_TRUE(std::isnan(TweenLibrary::PointOnPath(bent, std::nanf("")).x));
}

TEST_F(TweenPaths, AClosedPathWrapsItsPaddingRoundTheJoint)
{
    Ref<brisol::ArrayOf<Vector3>> path =
        Path({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 0, 0)});
    Ref<brisol::ArrayOf<Vector3>> controls = TweenLibrary::BuildPathControlPoints(path);
    ASSERT_EQ(controls->GetLength(), 6u);
    // First and last point coincide, so the padding is taken from across the joint: the last but
    // one point in front, the second point behind. Mirroring would have put (-1, 0, 0) in front.
    EXPECT_EQ(controls->At<Vector3>(0), Vector3(1, 1, 0));
    EXPECT_EQ(controls->At<Vector3>(5), Vector3(1, 0, 0));
}

TEST_F(TweenPaths, PathsOfFewerThanTwoPointsAreRefusedWithAnError)
{
    for (Ref<brisol::ArrayOf<Vector3>> path : {Path({}), Path({Vector3(4, 4, 4)})})
    {
        LogCapture log;
        EXPECT_EQ(TweenLibrary::PointOnPath(path, 0.5f), Vector3(0, 0, 0));
        // Taken before PathLength is called, so only the message from PointOnPath is counted.
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_EQ(TweenLibrary::PathLength(path), 0.0f);
    }

    Ref<OrvexEngine::GameObject> object = NewObject();
    LogCapture log;
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("path", Path({Vector3(4, 4, 4)}), "time", 1.0f));
    // The log is read after these frames, so the refusal must not be repeated on later ones.
    Run(0.5);
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(Position(object), Vector3(0, 0, 0));
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

TEST_F(TweenPaths, APathMoveRunsFromWhereTheObjectIsThroughEveryPointToTheLast)
{
    Ref<OrvexEngine::GameObject> object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("path", Path({Vector3(1, 0, 0), Vector3(1, 2, 0)}), "time", 0.5f));
    Run(1.0);
    EXPECT_EQ(Position(object), Vector3(1, 2, 0));
}

TEST_F(TweenPaths, DrawingWithHandlesDrawsNothingAndLogsOncePerStep)
{
    LogCapture log;
    TweenLibrary::DrawPathHandles(Path({Vector3(0, 0, 0), Vector3(1, 0, 0)}));
    EXPECT_EQ(log.Take().size(), 40u);
    // One point has no segment to draw. The Take above has already removed the 40 entries, so an
    // empty log means this call added none.
    TweenLibrary::DrawLineHandles(Path({Vector3(0, 0, 0)}));
    EXPECT_TRUE(log.Take().empty());
}

} // namespace
