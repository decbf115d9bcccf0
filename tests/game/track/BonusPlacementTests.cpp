// The bonus pickup in the middle of a piece: where it floats and which way it
// faces, what refuses it, which kinds enter its draw, and the gems and tokens
// that take its place once their gaps have passed.

#include "game/track/TrackPiece.h"
#include "scriptapi/Random.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
using Game::TrackPiece;
using OrvexEngine::Vector3;

// Between() builds a piece on which a bonus can be placed, and the tests then change one condition
// at a time. Runner, tuning and registry are shared by the pieces of a test, so a change to them
// lasts until it is set back.
class BonusPlacementTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(0);
        // Turns, forks, hazards and pieces with trait 8 or 11 are left out, so that a refusal
        // comes from the condition under test and not from the kind of piece.
        m_Plain = FindId(
            [](const Game::PieceDefinition& d)
            {
                return d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d) && !Game::TrackGenerator::IsHazard(&d) &&
                       !d.Trait(8) && !d.Trait(11);
            });
        Tuning().BonusEnabled = true;
        // A fixed seed makes the random draws the same on each run.
        OrvexEngine::Random::set_seed(3);
    }

    // A plain piece between two others, its path bending at its middle
    // point, its gaps long passed.
    brisol::Ref<TrackPiece> Between()
    {
        brisol::Ref<TrackPiece> before = TrackPiece::Create(m_Plain);
        // Spawning from the piece before links the two, and PlaceBonusPickup refuses a piece whose
        // Previous is null.
        brisol::Ref<TrackPiece> piece = before->SpawnNext(m_Plain, false);
        piece->SpawnNext(m_Plain, false);
        // Pickups the piece got when it was spawned would refuse the bonus. They are despawned
        // before the list is cleared, since the list is what the loop reaches them through.
        for (int32_t i = 0; i < piece->Pickups->get_Count(); ++i)
            piece->Pickups->get_Item(i)->Despawn();
        piece->Pickups->Clear();
        // With four points the middle one is index 4 / 2 = 2, at (3, 0, 8), and the path arrives
        // there from (0, 0, 4) at an angle.
        piece->PathPoints = {{0, 0, 0}, {0, 0, 4}, {3, 0, 8}, {6, 0, 12}};
        piece->DistanceSinceTurn = piece->DistanceSinceBonus = 1000.0f;
        piece->DistanceSinceGem = piece->DistanceSinceToken = 1000.0f;
        return piece;
    }

    int32_t m_Plain = -1;
};

TEST_F(BonusPlacementTest, TheBonusFloatsAtThePathsMiddleFacingBack)
{
    brisol::Ref<TrackPiece> piece = Between();
    ASSERT_TRUE(piece->PlaceBonusPickup());
    ASSERT_EQ(piece->Pickups->get_Count(), 1);
    const brisol::Ref<Game::PooledPickup> bonus = piece->Pickups->get_Item(0);
    // The kind is drawn at random, so any of the five that can enter the draw is accepted.
    EXPECT_TRUE(std::set<int32_t>({6, 3, 4, 7, 9}).count(bonus->Kind)) << bonus->Kind;
    const Vector3 at = bonus->get_transform()->get_position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    // The path point lies at height 0, so the pickup floats 2.75 above it.
    EXPECT_NEAR(at.y, 2.75f, 1e-4f);
    EXPECT_NEAR(at.z, 8.0f, 1e-4f);
    const Vector3 facing = bonus->get_transform()->get_forward();
    // From the middle point to the one before it is (-3, 0, -4), of length 5, so the facing is
    // (-0.6, 0, -0.8).
    const Vector3 back = Vector3::Normalize(Vector3(0, 0, 4) - Vector3(3, 0, 8));
    EXPECT_NEAR(Vector3::Dot(facing, back), 1.0f, 1e-4f);
    const Vector3 model = bonus->get_transform()->GetChild(0)->get_localPosition();
    // The model hangs below the floating pickup at a local height of -2.6, which puts it 0.15
    // above the path.
    EXPECT_NEAR(model.y, 0.15f - 2.75f, 1e-4f);
    EXPECT_TRUE(bonus->Visible);
    // Placing a bonus restarts its gap, so the count begins again from this piece.
    EXPECT_EQ(piece->DistanceSinceBonus, 0.0f);

    // A path of one point keeps the pickup's own orientation.
    brisol::Ref<TrackPiece> single = Between();
    // A single point has no point before it to face, so the direction stays forward along z.
    single->PathPoints = {{1, 0, 1}};
    ASSERT_TRUE(single->PlaceBonusPickup());
    const Vector3 forward = single->Pickups->get_Item(0)->get_transform()->get_forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST_F(BonusPlacementTest, WhatRefusesTheBonus)
{
    struct Case
    {
        const char* what;
        std::function<void(TrackPiece&)> change;
    };
    const Case cases[] = {
        {"too soon after a turn", [](TrackPiece& p) { p.DistanceSinceTurn = 19.0f; }},
        {"too soon after the last bonus", [](TrackPiece& p) { p.DistanceSinceBonus = 500.0f; }},
        {"no piece before", [](TrackPiece& p) { p.Previous = nullptr; }},
        {"a pickup already there", [](TrackPiece& p) { p.Pickups->Add(Game::PooledPickup::Spawn(0)); }},
        {"no path", [](TrackPiece& p) { p.PathPoints.clear(); }},
        {"the runner boosted", [this](TrackPiece&) { m_Runner->boosted = true; }},
        {"bonuses switched off", [this](TrackPiece&) { Tuning().BonusEnabled = false; }},
        {"no bonus chance", [this](TrackPiece&) { Tuning().BonusChance = 0.0f; }},
        {"no kind in the draw",
         [this](TrackPiece&)
         {
             Game::RunTuning& t = Tuning();
             t.CoinBagChance = t.MagnetChance = t.BoostChance = t.GuardChance = t.ScoreBonusChance = 0.0f;
         }},
        {"the runner before the special zone's exit",
         [this](TrackPiece&)
         {
             // The refusal depends on the piece the runner stands on, not on the one being filled.
             brisol::Ref<TrackPiece> exit = NewPiece(283);
             exit->PieceId = 283;
             m_Runner->SetCurrentPiece(exit);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new piece, so changes made to the piece itself need no undoing.
        brisol::Ref<TrackPiece> piece = Between();
        c.change(*piece);
        // Counted after the change, because one case adds a pickup of its own: there the count
        // must stay 1, not 0.
        const int32_t before = piece->Pickups->get_Count();
        EXPECT_FALSE(piece->PlaceBonusPickup());
        EXPECT_EQ(piece->Pickups->get_Count(), before);
        // The runner and the tuning outlive the piece. Without this reset, one case's refusal
        // would hide whether the next case refuses for its own reason.
        m_Runner->boosted = false;
        m_Runner->SetCurrentPiece(nullptr);
        Game::RunTuning& t = Tuning();
        t.BonusEnabled = true;
        t.BonusChance = t.CoinBagChance = t.MagnetChance = t.BoostChance = t.GuardChance = t.ScoreBonusChance = 1.0f;
    }
}

// Under the distance multiplier the boost and the guard stay out of the draw.
TEST_F(BonusPlacementTest, TheDistanceMultiplierKeepsBoostAndGuardOut)
{
    Game::RunTuning& tuning = Tuning();
    // With these three at zero only the boost and the guard are left to draw, so the multiplier
    // empties the draw and nothing is placed.
    tuning.CoinBagChance = tuning.MagnetChance = tuning.ScoreBonusChance = 0.0f;
    m_Runner->distanceMultiplier = true;
    EXPECT_FALSE(Between()->PlaceBonusPickup());
    m_Runner->distanceMultiplier = false;
    // Repeated draws show that only kinds 4 and 7 come up once the multiplier is off.
    for (int i = 0; i < 10; ++i)
    {
        brisol::Ref<TrackPiece> piece = Between();
        ASSERT_TRUE(piece->PlaceBonusPickup());
        const int32_t kind = piece->Pickups->get_Item(0)->Kind;
        EXPECT_TRUE(kind == 4 || kind == 7) << kind;
    }
}

// A gem once its gap (and the extra spacing the gems collected add) has
// passed; a token only while the player holds few and collected fewer than
// the limit.
TEST_F(BonusPlacementTest, GemsAndTokensOnceTheirGapsHavePassed)
{
    Game::StateRegistry& registry = Registry();
    registry.Tuning21 = 2.0f;
    brisol::Ref<TrackPiece> gem = Between();
    ASSERT_TRUE(gem->PlaceBonusPickup());
    EXPECT_EQ(gem->Pickups->get_Item(0)->Kind, 5);
    EXPECT_EQ(gem->DistanceSinceGem, 0.0f);
    // A gem restarts its own gap only; the bonus gap stays at 1000, so the gem does not delay the
    // next bonus.
    EXPECT_EQ(gem->DistanceSinceBonus, 1000.0f);

    // The piece has 1000 behind it, which was enough for a gem above but is not once 600 is added
    // to the gap. The token then gets its turn.
    TrackPiece::ExtraGemSpacing() = 600.0f;
    Tuning().TokenChance = 2.0f;
    brisol::Ref<TrackPiece> token = Between();
    ASSERT_TRUE(token->PlaceBonusPickup());
    EXPECT_EQ(token->Pickups->get_Item(0)->Kind, 10) << "the gem waits for the extra spacing";
    EXPECT_EQ(token->DistanceSinceToken, 0.0f);

    // Reaching a token limit does not leave the piece empty: placing still succeeds, with another
    // kind.
    registry.GetPlayerRecord()->UnsavedValue = 2;
    brisol::Ref<TrackPiece> bonus = Between();
    ASSERT_TRUE(bonus->PlaceBonusPickup());
    EXPECT_NE(bonus->Pickups->get_Item(0)->Kind, 10) << "two tokens collected reach the limit";
    // The collected count goes back to 0 so that the two tokens held are the only thing that can
    // keep the token out.
    registry.GetPlayerRecord()->UnsavedValue = 0;
    registry.GetPlayerRecord()->TokenCount = 2;
    bonus = Between();
    ASSERT_TRUE(bonus->PlaceBonusPickup());
    EXPECT_NE(bonus->Pickups->get_Item(0)->Kind, 10) << "two tokens held";
}
} // namespace
