// Path-node coin walks over nodes a hostile model could carry: so far apart
// that a step along the curve no longer moves the float parameter, or
// linked into a loop that never comes back to the first node.
#include "game/objects/PathNode.h"
#include "game/track/TrackPiece.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::TrackPiece;

class CoinLineHostileTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(0);
        Registry().RingSpacing = 5.0f;
    }

    brisol::Ref<TrackPiece> PlainPiece()
    {
        const int32_t id = FindId(
            [](const Game::PieceDefinition& d)
            {
                return d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d) &&
                       !Game::TrackGenerator::IsHazard(&d) && !d.Trait(11) && !d.Trait(18);
            });
        brisol::Ref<TrackPiece> piece = TrackPiece::Create(id);
        piece->PathPoints = {{0, 0, 0}, {0, 0, 100}};
        piece->DistanceSinceRing = 1000.0f;
        return piece;
    }

    brisol::Ref<Game::PathNode> Node(const brisol::Ref<TrackPiece>& piece, const char* name, OrvexEngine::Vector3 at)
    {
        return Child(piece->get_gameObject(), name, at)->AddComponent<Game::PathNode>();
    }
};

TEST_F(CoinLineHostileTest, NodesTooFarApartForTheParameterToMoveEndTheWalk)
{
    for (const float far : {1e12f, 1e20f, 3e38f})
    {
        brisol::Ref<TrackPiece> piece = PlainPiece();
        // The walk starts at the first node under the piece.
        const brisol::Ref<Game::PathNode> a = Node(piece, "A", {0, 0, 0});
        Game::PathNode::Link(a, Node(piece, "B", {0, 0, far}));
        EXPECT_TRUE(piece->PlaceRingPickups(1)) << far;
        EXPECT_LE(piece->Pickups->get_Count(), 2) << far;
        piece->ReleaseChain();
    }
}

TEST_F(CoinLineHostileTest, ALoopThatMissesTheFirstNodeIsWalkedOnce)
{
    brisol::Ref<TrackPiece> piece = PlainPiece();
    const brisol::Ref<Game::PathNode> first = Node(piece, "First", {0, 0, 0});
    const brisol::Ref<Game::PathNode> a = Node(piece, "A", {0, 0, 10});
    const brisol::Ref<Game::PathNode> b = Node(piece, "B", {0, 0, 20});
    Game::PathNode::Link(first, a);
    Game::PathNode::Link(a, b);
    Game::PathNode::Link(b, a);
    EXPECT_TRUE(piece->PlaceRingPickups(1));
    // Three segments of at most 20 units, a coin about every unit.
    EXPECT_GT(piece->Pickups->get_Count(), 0);
    EXPECT_LT(piece->Pickups->get_Count(), 100);
    piece->ReleaseChain();
}
} // namespace
