/*
 * Checks how a TrackPiece turns its waypoints into path points, a length and a dirty flag. Pieces
 * are made by hand with an id, a blank definition and waypoint lists, then linked to neighbours,
 * since a build needs a successor and lets the neighbours' waypoints shape the ends. Ordinary
 * pieces get a smoothed, sampled curve; turns, forks, special and branched pieces keep their
 * waypoints as they are. Flags, links and waypoints must be set before BuildPath, which reads
 * them.
 */
#include "game/track/TrackPiece.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using OrvexEngine::Vector3;
using Game::TrackPiece;

// Compares each axis on its own within 1e-4, so a failure shows which one is off, and the test
// carries on after it.
void ExpectNear(Vector3 expected, Vector3 actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

class PiecePathTest : public TrackTest
{
protected:
    // A piece whose definition carries only the flags asked for, with
    // waypoints at the given positions.
    brisol::Ref<TrackPiece> Piece(int32_t id, const std::vector<Vector3>& waypoints,
                                  const std::vector<Vector3>& branch = {})
    {
        // The id matters even with a blank definition: BuildPath samples pieces 30 to 32 more
        // densely.
        brisol::Ref<TrackPiece> piece =
            brisol::New<OrvexEngine::GameObject>(Text("Piece"))->AddComponent<TrackPiece>();
        piece->PieceId = id;
        piece->Definition = brisol::New<Game::PieceDefinition>();
        piece->Waypoints = Points(waypoints);
        piece->BranchWaypoints = Points(branch);
        return piece;
    }

    // Gives an empty list, not null, for no positions. The points are free objects and not
    // children of the piece, so moving the piece leaves them in place.
    brisol::Ref<TrackPiece::TransformList> Points(const std::vector<Vector3>& positions)
    {
        brisol::Ref<TrackPiece::TransformList> list = brisol::New<TrackPiece::TransformList>();
        for (const Vector3& position : positions)
        {
            brisol::Ref<OrvexEngine::Transform> point =
                brisol::New<OrvexEngine::GameObject>(Text("Waypoint"))->get_transform();
            point->set_position(position);
            list->Add(point);
        }
        return list;
    }

    // Sets both directions of the link; tests that set only Next leave the other side null on
    // purpose.
    static void Chain(const brisol::Ref<TrackPiece>& a, const brisol::Ref<TrackPiece>& b)
    {
        a->Next = b;
        b->Previous = a;
    }

    // Previous (3 waypoints), the piece (4), next (3), in a straight line
    // along z with the given gap between neighbours' facing waypoints.
    brisol::Ref<TrackPiece> StraightBetweenNeighbours(int32_t id, float gap)
    {
        // The guides for the curve's ends are the waypoints one step inside the neighbours: -gap
        // before the start at 0 and 3 + gap after the end at 3. All lie on one line, so the
        // smoothed path stays straight.
        brisol::Ref<TrackPiece> previous = Piece(1, {Vector3(0, 0, -10), Vector3(0, 0, -gap), Vector3(0, 0, 0)});
        brisol::Ref<TrackPiece> piece = Piece(id, {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2),
                                                   Vector3(0, 0, 3)});
        brisol::Ref<TrackPiece> next = Piece(1, {Vector3(0, 0, 3), Vector3(0, 0, 3 + gap), Vector3(0, 0, 20)});
        Chain(previous, piece);
        Chain(piece, next);
        return piece;
    }
};

TEST_F(PiecePathTest, FourWaypointsBetweenNeighboursOfThreeGiveTenPointsFromFirstToLast)
{
    brisol::Ref<TrackPiece> piece = StraightBetweenNeighbours(1, 1.0f);
    piece->BuildPath();
    // Four waypoints make three stretches; with three samples each and the closing point that is 3
    // * 3 + 1 = 10.
    ASSERT_EQ(10, static_cast<int32_t>(piece->PathPoints.size()));
    ExpectNear(Vector3(0, 0, 0), piece->PathPoints[0]);
    ExpectNear(Vector3(0, 0, 3), piece->PathPoints[9]);
    EXPECT_NEAR(3.0f, piece->PathLength, 1e-3f);
    EXPECT_FALSE(piece->PathDirty);
}

// A piece object reused from its pool builds its path again: a reset left
// clean would keep it pathless for the runner.
TEST_F(PiecePathTest, AResetPieceHasNoPathAndBuildsItAgain)
{
    brisol::Ref<TrackPiece> piece = StraightBetweenNeighbours(1, 1.0f);
    piece->BuildPath();
    ASSERT_FALSE(piece->PathDirty);
    piece->Reset();
    EXPECT_TRUE(piece->PathDirty);
    EXPECT_TRUE(piece->PathPoints.empty());
    EXPECT_EQ(0.0f, piece->PathLength);
}

TEST_F(PiecePathTest, TightPiecesGetFiveTimesTheSamples)
{
    for (const int32_t id : {30, 31, 32})
    {
        brisol::Ref<TrackPiece> piece = StraightBetweenNeighbours(id, 1.0f);
        piece->BuildPath();
        // The same three stretches with five times the samples: 3 * 15 + 1 = 46. Only the id
        // differs from the ordinary piece.
        EXPECT_EQ(46, static_cast<int32_t>(piece->PathPoints.size())) << id;
    }
}

TEST_F(PiecePathTest, FarNeighboursPullTheEndsNoMoreThanTwoAway)
{
    // A bent neighbour: its guide lies 10 to the side. Clamped to 2 the
    // curve near the start bulges less than with the full guide.
    brisol::Ref<TrackPiece> near = Piece(1, {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
    brisol::Ref<TrackPiece> far = Piece(1, {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
    // Both start at (0,0,0) with a guide in the same direction, one 2 away and one 10 away. Pulled
    // in to 2, the far guide also lands on (2,0,0), so the two paths must match point by point.
    brisol::Ref<TrackPiece> nearPrevious = Piece(1, {Vector3(2, 0, 0), Vector3(0, 0, 0)});
    brisol::Ref<TrackPiece> farPrevious = Piece(1, {Vector3(10, 0, 0), Vector3(0, 0, 0)});
    Chain(nearPrevious, near);
    Chain(farPrevious, far);
    brisol::Ref<TrackPiece> next = Piece(1, {Vector3(0, 0, 2), Vector3(0, 0, 3)});
    near->Next = next;
    far->Next = next;
    near->BuildPath();
    far->BuildPath();
    // Equal sizes are asserted first, so the loop can't index past the shorter path.
    ASSERT_EQ(static_cast<int32_t>(near->PathPoints.size()), static_cast<int32_t>(far->PathPoints.size()));
    for (int32_t i = 0; i < static_cast<int32_t>(near->PathPoints.size()); ++i)
        ExpectNear(near->PathPoints[static_cast<size_t>(i)], far->PathPoints[static_cast<size_t>(i)]);
}

TEST_F(PiecePathTest, TurnsForksSpecialsAndBranchedPiecesFollowTheirWaypoints)
{
    const std::vector<Vector3> bent = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(2, 0, 1)};
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture; each one only sets
        // its flag on the definition it is given.
        void (*shape)(Game::PieceDefinition&);
        std::vector<Vector3> branch;
    };
    const Case cases[] = {
        {"turn", [](Game::PieceDefinition& d) { d.TurnLeft = true; }, {}},
        {"fork", [](Game::PieceDefinition& d) { d.Fork = true; }, {Vector3(0, 0, 1), Vector3(-1, 0, 1)}},
        {"special", [](Game::PieceDefinition& d) { d.Traits[11] = true; }, {}},
        {"branched", [](Game::PieceDefinition&) {}, {Vector3(0, 0, 1), Vector3(-3, 0, 1)}},
    };
    for (const Case& c : cases)
    {
        brisol::Ref<TrackPiece> piece = Piece(1, bent, c.branch);
        c.shape(*piece->Definition);
        // The successor is there because a build without one stops early; its waypoints don't bend
        // the result in these cases.
        piece->Next = Piece(1, {Vector3(2, 0, 1), Vector3(3, 0, 1)});
        piece->BuildPath();
        // One point per waypoint: smoothing would have given ten. The three steps of length 1 then
        // add up to 3.
        ASSERT_EQ(4, static_cast<int32_t>(piece->PathPoints.size())) << c.name;
        for (int32_t i = 0; i < 4; ++i)
            ExpectNear(bent[static_cast<size_t>(i)], piece->PathPoints[static_cast<size_t>(i)]);
        EXPECT_NEAR(3.0f, piece->PathLength, 1e-4f) << c.name;
        if (!c.branch.empty())
        {
            ASSERT_EQ(2, static_cast<int32_t>(piece->BranchPathPoints.size())) << c.name;
            // The branch has its own length, 1 for the fork and 3 for the branched piece, apart
            // from the main path's.
            EXPECT_NEAR(Vector3::Distance(c.branch[0], c.branch[1]), piece->BranchPathLength, 1e-4f) << c.name;
        }
    }
}

TEST_F(PiecePathTest, WithoutSuccessorOrWaypointsThePathIsLeftUnbuilt)
{
    brisol::Ref<TrackPiece> alone = Piece(1, {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
    alone->BuildPath();
    // Without a successor the piece stays dirty, so it can be built once the next piece is linked.
    EXPECT_TRUE(alone->PathDirty);

    brisol::Ref<TrackPiece> bare = Piece(1, {Vector3(0, 0, 0)});
    // Any successor will do here; it only gets the build past the first check, to the one for too
    // few waypoints.
    bare->Next = alone;
    bare->BuildPath();
    EXPECT_EQ(0, static_cast<int32_t>(bare->PathPoints.size()));
    EXPECT_EQ(0.0f, bare->PathLength);
    // One waypoint makes no path, yet the piece counts as built. The single error below comes from
    // this case; the absent successor before it was silent.
    EXPECT_FALSE(bare->PathDirty);
    EXPECT_EQ(1u, MessagesOfType(kLogTypeError).size());

    bare->ResetPath();
    EXPECT_TRUE(bare->PathDirty);
    EXPECT_TRUE(bare->PathPoints.empty());
}

TEST_F(PiecePathTest, MidPointIsTheMiddleOfThreePointsOnly)
{
    for (const int32_t count : {2, 3, 4})
    {
        std::vector<Vector3> points;
        for (int32_t i = 0; i < count; ++i)
            points.push_back(Vector3(5, 0, static_cast<float>(i)));
        brisol::Ref<TrackPiece> piece = Piece(1, points);
        // A turn keeps its waypoints as path points, so the path has exactly count points.
        // Smoothed, three waypoints would give more than three.
        piece->Definition->TurnRight = true;
        piece->get_transform()->set_position(Vector3(7, 0, 0));
        // An empty neighbour is enough for a turn, which takes nothing from it.
        piece->Next = Piece(1, {});
        piece->BuildPath();
        // With three points the answer is the middle one, (5,0,1); with two or four it is the
        // piece's own position, (7,0,0).
        ExpectNear(count == 3 ? Vector3(5, 0, 1) : Vector3(7, 0, 0), piece->GetMidPoint());
    }
}
} // namespace
