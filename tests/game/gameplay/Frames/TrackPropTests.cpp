// Track props on the player loop: the reward a hit releases and its flight
// from the prop to the runner.

#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/gameplay/PooledPickup.h"
#include "game/services/ApproachAnimator.h"
#include "game/services/TrackProp.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Random.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnPool.h"

#include <gtest/gtest.h>

namespace
{
using Game::PooledPickup;
using Game::TrackProp;

class TrackPropTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        pool = Make(PooledPickup::kPickupPoolName)->AddComponent<ScriptLibs::SpawnPool>();
        // The pool lists one prefab per pickup kind, in kind order.
        for (int32_t kind = 0; kind <= 10; ++kind)
        {
            const std::string name = "Pickup" + std::to_string(kind);
            brisol::Ref<OrvexEngine::GameObject> prefab = Make(name.c_str());
            prefab->AddComponent<PooledPickup>()->Kind = kind;
            prefab->SetActive(false);
            pool->CreatePrefabPool(brisol::New<ScriptLibs::PrefabPool>(prefab->get_transform()));
        }
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<ScriptLibs::SpawnPool> pool;
};

// With the seed fixed, about 22.5 % of the hits release the gem, the rest
// the coin bag; the same seed draws the same rewards again.
TEST_F(TrackPropTest, AboutOneHitInFourReleasesTheGem)
{
    auto gems = [] {
        OrvexEngine::Random::set_seed(4711);
        int count = 0;
        for (int hit = 0; hit < 4000; ++hit)
            count += TrackProp::RewardKind(0.225f) == TrackProp::kGemKind ? 1 : 0;
        return count;
    };
    const int first = gems();
    EXPECT_NEAR(first / 4000.0, 0.225, 0.02);
    EXPECT_EQ(gems(), first);
}

// The reward flies to the runner held by a piece; with no piece to hold it
// the pickup goes back to its pool at once rather than being lost.
TEST_F(TrackPropTest, ARewardWithoutAHoldingPieceGoesBackToItsPool)
{
    brisol::Ref<PooledPickup> lost = PooledPickup::Spawn(TrackProp::kGemKind);
    ASSERT_FALSE(lost.IsNull());
    runner->StartCoroutine(TrackProp::FlyToRunner(lost, nullptr, Vector3(0.0f, 0.0f, 30.0f)));
    EXPECT_FALSE(pool->IsSpawned(lost->get_transform()));
    runner->StartCoroutine(TrackProp::FlyToRunner(nullptr, nullptr, Vector3::zero));

    brisol::Ref<Game::TrackPiece> holder = Make("Piece")->AddComponent<Game::TrackPiece>();
    brisol::Ref<PooledPickup> reward = PooledPickup::Spawn(TrackProp::kCoinBagKind);
    ASSERT_FALSE(reward.IsNull());
    runner->StartCoroutine(TrackProp::FlyToRunner(reward, holder, runner->get_transform()->get_position() +
                                                                      Vector3(0.0f, 0.0f, 3.0f)));
    ASSERT_FALSE(holder->Pickups.IsNull());
    EXPECT_EQ(holder->Pickups->get_Count(), 1);
    Step(30);
    EXPECT_LT((reward->get_transform()->get_position() - runner->get_transform()->get_position()).get_magnitude(), 0.6f);
}

// The reward's holder is the piece two ahead of the one the runner is on,
// reached through the runner's link to the track.
TEST_F(TrackPropTest, TheHoldingPieceIsTwoAheadOfTheRunnersPiece)
{
    std::vector<brisol::Ref<Game::TrackPiece>> pieces;
    for (int32_t i = 0; i < 3; ++i)
        pieces.push_back(Make("Piece")->AddComponent<Game::TrackPiece>());
    pieces[0]->Next = pieces[1];
    pieces[1]->Next = pieces[2];
    runner->CurrentPiece = Game::TrackPieceRunnerLink::Of(pieces[0]);
    EXPECT_EQ(TrackProp::HoldingPiece().Get(), pieces[2].Get());
    runner->CurrentPiece = Game::TrackPieceRunnerLink::Of(pieces[1]);
    EXPECT_TRUE(TrackProp::HoldingPiece().IsNull());
}

// A reward destroyed in flight ends its flight without an error.
TEST_F(TrackPropTest, ARewardDestroyedInFlightEndsTheFlight)
{
    brisol::Ref<Game::TrackPiece> holder = Make("Piece")->AddComponent<Game::TrackPiece>();
    brisol::Ref<PooledPickup> reward = PooledPickup::Spawn(TrackProp::kGemKind);
    ASSERT_FALSE(reward.IsNull());
    runner->StartCoroutine(TrackProp::FlyToRunner(reward, holder, Vector3(0.0f, 0.0f, 200.0f)));
    Step(2);
    OrvexEngine::Object::DestroyImmediate(reward->get_gameObject());
    m_Log.Take();
    Step(5);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// The approach animation plays once within five pieces; six away it waits,
// and showing the object again lets it play once more.
TEST_F(TrackPropTest, TheApproachAnimationPlaysOnceWithinFivePieces)
{
    brisol::Ref<Game::ApproachAnimator> animator = Make("Sign")->AddComponent<Game::ApproachAnimator>();
    animator->OnPieceAhead(6);
    EXPECT_FALSE(animator->Played);
    animator->OnPieceAhead(5);
    EXPECT_TRUE(animator->Played);
    animator->OnPieceIsSecondNext();
    EXPECT_FALSE(animator->Played);
}

// A prop that was hit does not wake; a contact prop ignores the piece event.
TEST_F(TrackPropTest, AHitOrContactPropIgnoresTheActivationEvent)
{
    brisol::Ref<TrackProp> prop = Make("Prop")->AddComponent<TrackProp>();
    prop->PropRenderer = Make("Look")->AddComponent<OrvexEngine::MeshRenderer>();
    prop->SpawnReward = false;
    prop->Setup();
    Step();
    prop->ContactTrigger = true;
    prop->OnPieceIsSecondNext();
    EXPECT_FALSE(prop->PropRenderer->get_enabled());
    prop->ContactTrigger = false;
    prop->Hit();
    prop->OnPieceIsSecondNext();
    EXPECT_FALSE(prop->PropRenderer->get_enabled());
    prop->OnResetEvent();
    prop->OnPieceIsSecondNext();
    EXPECT_TRUE(prop->PropRenderer->get_enabled());
}
} // namespace
