/*
 * Lays coin lines on a straight track piece and checks where the coins land, which kinds they are
 * and how they are turned. The tests get their piece from one helper, set what they vary (lane,
 * spacing, path nodes or prop arrangement) and then ask the piece to place its coins. Most call
 * PlaceRingPickups with a lane; the last calls ChooseRingPattern, which takes the lane from the
 * arrangement. The results are read back from the piece's Pickups list, so spacing and nodes must
 * be in place before the placing call.
 */
#include "game/objects/PathNode.h"
#include "game/track/TrackPiece.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::TrackPiece;
using OrvexEngine::Vector3;

class CoinLineTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        // The base set-up creates the model pool that BuildWithModels registers its prefabs in, so
        // it has to run first.
        PieceChainTest::SetUp();
        BuildWithModels(0);
        Tuning().RingKind1 = true;
        Tuning().RingKind2 = true;
    }

    // A plain piece with a straight path of 100 along z, far from any coin
    // line before it.
    brisol::Ref<TrackPiece> Straight()
    {
        const int32_t id = FindId(
            [](const Game::PieceDefinition& d)
            {
                return d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d) &&
                       !Game::TrackGenerator::IsHazard(&d) && !d.Trait(11) && !d.Trait(18);
            });
        brisol::Ref<TrackPiece> piece = TrackPiece::Create(id);
        // Path and distance are written on every call, so a piece that comes back from the pool
        // starts with the same values as a new one.
        piece->PathPoints = {{0, 0, 0}, {0, 0, 40}, {0, 0, 100}};
        piece->DistanceSinceRing = 1000.0f;
        return piece;
    }

    // Folds the angle into a signed range so it compares with the expected turns: 270 becomes -90
    // and 342 becomes -18, while 180 stays as it is.
    static float Yaw(const brisol::Ref<Game::PooledPickup>& pickup)
    {
        float yaw = pickup->get_transform()->get_eulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
};

TEST_F(CoinLineTest, CoinsStartAtThreeQuartersOfTheSpacingInTheirLaneWithKindsAndTurns)
{
    struct Case
    {
        int32_t lane;
        float x;
    };
    // The spacing is the state registry's.
    Registry().RingSpacing = 5.0f;
    for (const Case c : {Case{0, -0.85f}, Case{1, 0.0f}, Case{2, 0.85f}})
    {
        brisol::Ref<TrackPiece> piece = Straight();
        ASSERT_TRUE(piece->PlaceRingPickups(c.lane)) << c.lane;
        ASSERT_GE(piece->Pickups->get_Count(), 10);
        // Six coins cover one half turn in steps of 36 degrees, from -90 to 90. At a spacing of 5
        // they lie at z 3.75, 8.75 and so on up to 28.75.
        const int32_t kinds[] = {2, 2, 1, 1, 0, 2};
        const float yaws[] = {-90, -54, -18, 18, 54, 90};
        for (int32_t i = 0; i < 6; ++i)
        {
            const brisol::Ref<Game::PooledPickup> coin = piece->Pickups->get_Item(i);
            const Vector3 at = coin->get_transform()->get_position();
            EXPECT_NEAR(at.z, (0.75f + static_cast<float>(i)) * 5.0f, 1e-4f)
                << c.lane << "/" << i;
            EXPECT_NEAR(at.x, c.x, 1e-4f) << c.lane << "/" << i;
            EXPECT_EQ(coin->Kind, kinds[i]) << i;
            EXPECT_NEAR(Yaw(coin), yaws[i], 1e-3f) << i;
        }
        piece->ReleaseChain();
    }
}

// Mended: a spacing of none or less never moved the walk on; it places
// nothing.
TEST_F(CoinLineTest, ASpacingOfNoneOrLessPlacesNoCoins)
{
    for (const float spacing : {0.0f, -2.0f})
    {
        Registry().RingSpacing = spacing;
        brisol::Ref<TrackPiece> piece = Straight();
        EXPECT_FALSE(piece->PlaceRingPickups(1)) << spacing;
        // Pickups is read without a null check, so the list has to exist even when the placing
        // returned false.
        EXPECT_EQ(piece->Pickups->get_Count(), 0) << spacing;
        piece->ReleaseChain();
    }
}

// Mended: a lone path node is a point with no curve, and places nothing;
// two linked nodes are walked from end to end.
TEST_F(CoinLineTest, PathNodesAreWalkedOnlyAsChainsOfTwoOrMore)
{
    brisol::Ref<TrackPiece> lone = Straight();
    brisol::Ref<Game::PathNode> only =
        Child(lone->get_gameObject(), "Node", {0, 0, 5})->AddComponent<Game::PathNode>();
    // True here does not mean that coins were laid: a piece with a node reports success with an
    // empty list, unlike the refused spacing above.
    EXPECT_TRUE(lone->PlaceRingPickups(1));
    EXPECT_EQ(lone->Pickups->get_Count(), 0);

    brisol::Ref<TrackPiece> pair = Straight();
    brisol::Ref<Game::PathNode> a =
        Child(pair->get_gameObject(), "A", {0, 0, 0})->AddComponent<Game::PathNode>();
    brisol::Ref<Game::PathNode> b =
        Child(pair->get_gameObject(), "B", {0, 0, 30})->AddComponent<Game::PathNode>();
    Game::PathNode::Link(a, b);
    EXPECT_TRUE(pair->PlaceRingPickups(1));
    ASSERT_GT(pair->Pickups->get_Count(), 1);
    const float lastZ =
        pair->Pickups->get_Item(pair->Pickups->get_Count() - 1)->get_transform()->get_position().z;
    EXPECT_GT(lastZ, 15.0f) << "the walk reaches the far half of the curve";
    // The piece's own PathPoints run on to 100, so staying within 30 shows that the nodes, not
    // those points, were followed.
    EXPECT_LE(lastZ, 30.0f + 1e-3f);
}

} // namespace

#include "game/objects/PieceVariantSet.h"

namespace
{
// A piece's prop arrangement shapes its coin line: no coins, one side only,
// and arcs over its own jumps instead of the layout's.
TEST_F(CoinLineTest, ThePropArrangementShapesTheLine)
{
    struct Case
    {
        int32_t mode;
        bool coins;
        // The sides match lanes 0 and 2 of the first test, 0.85 either way from the middle.
        float x;
    };
    for (const Case c : {Case{0, false, 0.0f}, Case{2, true, -0.85f}, Case{3, true, 0.85f}})
    {
        SCOPED_TRACE(c.mode);
        brisol::Ref<TrackPiece> piece = Straight();
        brisol::Ref<Game::PieceVariantSet> set =
            Child(piece->get_gameObject(), "Props", {})->AddComponent<Game::PieceVariantSet>();
        brisol::Ref<Game::PieceVariant> variant = brisol::New<Game::PieceVariant>();
        variant->PickupMode = c.mode;
        variant->PickupOffsets->Add(20.0f);
        set->Variants->Add(variant);
        // Cleared once the set is attached, so the piece cannot keep using a list gathered before
        // the set was there.
        piece->VariantSets = nullptr;
        EXPECT_EQ(piece->ChooseRingPattern(), c.coins);
        if (!c.coins)
        {
            EXPECT_TRUE(piece->Pickups.IsNull() || piece->Pickups->get_Count() == 0);
            OrvexEngine::Object::DestroyImmediate(set->get_gameObject());
            continue;
        }
        ASSERT_GE(piece->Pickups->get_Count(), 10);
        for (int32_t i = 0; i < piece->Pickups->get_Count(); ++i)
        {
            const Vector3 at = piece->Pickups->get_Item(i)->get_transform()->get_position();
            EXPECT_NEAR(at.x, c.x, 1e-4f) << i;
            // The check works both ways: with the offset of 20, a coin at z 22 must be raised
            // above 0.5 and one at z 30 must not. Exactly 20 or 28 counts as outside the jump.
            const bool overJump = at.z > 20.0f && at.z < 28.0f;
            EXPECT_EQ(at.y > 0.5f + 1e-3f, overJump) << "coin at " << at.z;
        }
        // The pooled piece comes back without this arrangement.
        OrvexEngine::Object::DestroyImmediate(set->get_gameObject());
        piece->ReleaseChain();
    }
}
} // namespace
