/*
 * Checks a pooled pickup from spawning through collection to its return to the pool. Most tests
 * place one with SpawnAt, run a single FixedUpdate through Step, and compare score, coins, runner
 * calls and sounds. What happens later, such as a coin's meter charge or a gem's flight to the
 * HUD, is reached by running whole frames. The same objects come back from the pool, so several
 * tests also check that nothing of an earlier use remains.
 */
#include "game/data/StatTracker.h"
#include "game/objects/PickupRunner.h"
#include "game/objects/RunScreens.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class PooledPickupTest : public PickupFrameTest
{
protected:
    // One fixed step of the pickup, with the runner's state read afresh.
    void Step(const Ref<Game::PooledPickup>& pickup)
    {
        // PickupRunner keeps what it has read of the runner, so it must forget this before a
        // change made by the test can reach the step.
        Game::PickupRunner::Forget();
        try
        {
            pickup->FixedUpdate();
        }
        catch (const brisol::ScriptException& raised)
        {
            // Reports the script exception's class and message, which would be lost if it simply
            // escaped, and then raises it again so that the test ends here.
            ADD_FAILURE() << raised.GetException()->GetClass()->GetName() << ": "
                          << raised.GetException()->GetMessageUTF8();
            throw;
        }
    }

    // Formats through a stream just as RewardRunner::Record does, so expected and recorded calls
    // match as text: 1.0 gives "1" in both.
    static std::string Number(float value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }
};

// What one kind must bring: the value added to the score, the sound ids in playing order, and the
// coins added to the run.
struct KindCase
{
    int32_t kind;
    int32_t value;
    std::vector<int32_t> sounds;
    int32_t runCoins;
};

TEST_F(PooledPickupTest, EachKindPaysItsValueRewardSoundCountAndStatistic)
{
    // The amount is cut to a whole number first, so 25.7 would count as 25. Kind 6 uses it twice,
    // for the meter charge and for the run coins.
    const std::string coinBag = Number(static_cast<float>(static_cast<int32_t>(m_Registry->GetStatKind19())));
    // A kind missing from this map must make no call on the runner at all.
    const std::map<int32_t, std::vector<std::string>> calls = {
        {3, {"StartMagnet " + Number(m_Registry->GetDurationA())}},
        {4, {"StartBoost " + Number(m_Registry->GetStatKind2())}},
        {5, {"AddGems 1"}},
        {6, {"ChargePowerMeter " + coinBag}},
        {7, {"StartHitShield " + Number(m_Registry->GetDurationB())}},
    };
    const KindCase cases[] = {
        {0, 5, {}, 1},    {1, 10, {}, 2},    {2, 15, {}, 3},  {3, 500, {4}, 0},  {4, 500, {0}, 0},
        {5, 500, {58}, 0}, {6, 500, {11}, std::stoi(coinBag)}, {7, 500, {}, 0}, {8, 500, {}, 0},
        {9, 500, {12}, 0}, {10, 500, {45}, 0},
    };
    for (const KindCase& c : cases)
    {
        m_Runner->calls.clear();
        m_Runner->Score = 0;
        m_Runner->RunCoins = 0;
        // Eleven cases at 0.02 seconds come to 0.22 seconds. The meter charge a coin sets for 0.75
        // seconds later thus cannot fall among a later kind's calls.
        Frame(0.02);
        // The statistic keeps growing over the loop, so each case compares it with its value just
        // before.
        const int32_t specialsBefore = Game::StatTracker::GetRunStat(3);
        const Ref<Game::PooledPickup> pickup = SpawnAt(c.kind, 0.1f);
        ASSERT_EQ(pickup->Value, c.value) << c.kind;
        // Clears the sounds of earlier cases, so PlayedIds sees only those of this step.
        m_Audio->EndFrame();
        Step(pickup);
        EXPECT_TRUE(pickup->IsCollected) << c.kind;
        // Kind 9 adds a tuned bonus to the score on top of its own value.
        const int32_t bonus = c.kind == 9 ? m_Registry->GetTuning07() : 0;
        EXPECT_EQ(m_Runner->Score, c.value + bonus) << c.kind;
        EXPECT_EQ(m_Runner->RunCoins, c.runCoins) << c.kind;
        const auto expected = calls.find(c.kind);
        EXPECT_THAT(m_Runner->calls, ElementsAreArray(expected == calls.end() ? std::vector<std::string>{}
                                                                              : expected->second))
            << c.kind;
        EXPECT_THAT(PlayedIds(), ElementsAreArray(c.sounds)) << c.kind;
        // The controller's count list may be shorter than the list of kinds, so the index is
        // checked first.
        if (c.kind < static_cast<int32_t>(m_Controller->pickupCounts.size()))
        {
            EXPECT_EQ(m_Controller->pickupCounts[static_cast<size_t>(c.kind)], 1) << c.kind;
        }
        // Coins, kinds 0 to 2, are left out of this statistic; each other kind adds one.
        EXPECT_EQ(Game::StatTracker::GetRunStat(3) - specialsBefore, c.kind <= 2 ? 0 : 1) << c.kind;
        // The gem stays active because it still has to fly to the HUD. The other kinds go off in
        // the step that collects them.
        EXPECT_EQ(pickup->get_gameObject()->get_activeSelf(), c.kind == Game::PooledPickup::kGemKind) << c.kind;
    }
}

TEST_F(PooledPickupTest, ACoinSparklesOnTheHudAndChargesTheMeterThreeQuartersOfASecondLater)
{
    const Ref<Game::PooledPickup> coin = SpawnAt(1, 0.1f);
    Step(coin);
    EXPECT_EQ(m_Hud->emitted, 1);
    EXPECT_THAT(m_Runner->calls, IsEmpty());
    // 40 frames of 0.02 seconds make 0.8 seconds, just past the delay of 0.75.
    for (int frame = 0; frame < 40; ++frame)
        Frame(0.02);
    EXPECT_THAT(m_Runner->calls, ElementsAre("ChargePowerMeter " + Number(m_Registry->GetCharacterFactor())));
}

TEST_F(PooledPickupTest, TheTutorialPaysNoValueButStillRewards)
{
    m_Controller->tutorial = true;
    const Ref<Game::PooledPickup> magnet = SpawnAt(3, 0.1f);
    Step(magnet);
    EXPECT_EQ(m_Runner->Score, 0);
    // The magnet still starts, which is the single recorded call; only its 500 points are held
    // back.
    EXPECT_EQ(m_Runner->calls.size(), 1u);
}

TEST_F(PooledPickupTest, AKindOutsideTheListSpawnsNothingAndWarns)
{
    for (int32_t kind : {-1, 11})
    {
        EXPECT_TRUE(Game::PooledPickup::Spawn(kind).IsNull()) << kind;
        // Exactly one warning is expected in each pass, so the first kind's warning must not still
        // be there in the second.
        const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
        ASSERT_EQ(warnings.size(), 1u) << kind;
        EXPECT_NE(warnings[0].find(std::to_string(kind)), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(m_Pool->get_Spawned()->get_Count(), 0);
}

// The cases close in on the limit from both sides: between 1.24 and 1.3 for a coin, and between
// 3.74 and 3.8 for a magnet. Limits of 1.25 and 3.75 fit, and they are squared distances, so the
// factor applies to the square and not to the length.
TEST_F(PooledPickupTest, AtFixedSpeedTheReachGrowsTwoAndAHalfTimes)
{
    m_Runner->IsFixedSpeed = true;
    const struct
    {
        int32_t kind;
        float squaredDistance;
        bool collected;
    } cases[] = {{0, 1.24f, true}, {0, 1.3f, false}, {3, 3.74f, true}, {3, 3.8f, false}};
    for (const auto& c : cases)
    {
        const Ref<Game::PooledPickup> pickup = SpawnAt(c.kind, c.squaredDistance);
        Step(pickup);
        EXPECT_EQ(pickup->IsCollected, c.collected) << c.kind << " at " << c.squaredDistance;
        pickup->Despawn();
    }
}

TEST_F(PooledPickupTest, TheMagnetPullsCoinsInItsRangeAtCappedSpeedAndKeepsPullingThem)
{
    m_Runner->magnet = true;
    const float step = OrvexEngine::Time::get_fixedDeltaTime();
    const struct
    {
        float squaredDistance;
        // The speed is 2500 over the squared distance, capped at 25. At 1199.9 that is about 2.08,
        // at 100 exactly 25, and at 30 it would be 83.3 but for the cap. Beyond 1200 there is no
        // pull.
        float speed;
    } cases[] = {{1199.9f, 500.0f * 5.0f / 1199.9f}, {100.0f, 25.0f}, {30.0f, 25.0f}, {1200.1f, 0.0f}};
    for (const auto& c : cases)
    {
        const Ref<Game::PooledPickup> coin = SpawnAt(0, c.squaredDistance);
        const float before = (coin->get_transform()->get_position() - TargetPoint()).get_magnitude();
        Step(coin);
        const float after = (coin->get_transform()->get_position() - TargetPoint()).get_magnitude();
        // The pull goes straight towards the target, so the distance shrinks by exactly speed
        // times step.
        EXPECT_NEAR(before - after, c.speed * step, 1e-4f) << c.squaredDistance;
        EXPECT_EQ(coin->Attracted, c.speed > 0.0f) << c.squaredDistance;
        coin->Despawn();
    }
    const Ref<Game::PooledPickup> pulled = SpawnAt(0, 400.0f);
    Step(pulled);
    // Once attracted, a coin keeps coming after the magnet has ended.
    m_Runner->magnet = false;
    const float before = (pulled->get_transform()->get_position() - TargetPoint()).get_magnitude();
    Step(pulled);
    EXPECT_LT((pulled->get_transform()->get_position() - TargetPoint()).get_magnitude(), before);
}

TEST_F(PooledPickupTest, AGemInFlightWhenTheRunnerDiesReturnsUnderThePoolSwitchedOff)
{
    const Ref<Game::PooledPickup> gem = SpawnAt(Game::PooledPickup::kGemKind, 0.1f);
    Step(gem);
    ASSERT_TRUE(gem->IsFlying);
    EXPECT_EQ(gem->get_transform()->get_parent().Get(), m_Hud->hudCamera->get_transform().Get());
    EXPECT_FALSE(gem->BaseEffect->get_gameObject()->get_activeSelf());
    m_Runner->IsDead = true;
    // Death is noticed in the pickup's next step, which ends the flight and hands the gem back.
    Step(gem);
    EXPECT_FALSE(gem->IsFlying);
    EXPECT_FALSE(gem->get_gameObject()->get_activeSelf());
    EXPECT_EQ(gem->get_transform()->get_parent().Get(), m_Pool->get_transform().Get());
    // The gem was paid when it was picked up, so the lost flight neither takes it back nor pays it
    // twice.
    EXPECT_EQ(m_Runner->RunGems, 1);
}

// A gem's flight to the HUD cut short, by a death or by its piece going
// back to the pool, used to leave the gem its flight: its next turn on the
// track came back under the HUD camera, or finished that flight, leaving its
// place for the HUD and going off before anyone could take it.
TEST_F(PooledPickupTest, AGemWhoseFlightWasCutShortLiesStillWhenNextPlaced)
{
    for (bool death : {true, false})
    {
        const Ref<Game::PooledPickup> gem = SpawnAt(Game::PooledPickup::kGemKind, 0.1f);
        Step(gem);
        ASSERT_TRUE(gem->IsFlying) << death;
        // Lets the flight get under way before it is cut short.
        Frame(0.02);
        m_Runner->IsDead = death;
        // With a death, the pickup's own step ends the flight first; without one, Despawn meets
        // the gem still flying.
        if (death)
            Step(gem);
        gem->Despawn();
        ASSERT_FALSE(gem->get_gameObject()->get_activeSelf()) << death;
        m_Runner->IsDead = false;
        const Ref<Game::PooledPickup> again = SpawnAt(Game::PooledPickup::kGemKind, 400.0f);
        // The pool must hand out the same object again, or the checks below would prove nothing
        // about leftovers.
        ASSERT_EQ(again.Get(), gem.Get()) << death;
        const Vector3 placed = again->get_transform()->get_position();
        // 1.4 seconds, the same span in which an undisturbed gem lands in the next test, so a
        // leftover flight would have finished and shown itself.
        for (int frame = 0; frame < 70; ++frame)
            Frame(0.02);
        EXPECT_EQ(again->get_transform()->get_parent().Get(), m_Pool->get_transform().Get()) << death;
        EXPECT_EQ(again->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f)) << death;
        EXPECT_TRUE(again->get_gameObject()->get_activeSelf()) << death;
        EXPECT_FALSE(again->IsCollected) << death;
        EXPECT_EQ(again->get_transform()->get_position(), placed) << death;
        again->Despawn();
    }
}

TEST_F(PooledPickupTest, AGemLandsInTheGemCounterAndGoesOff)
{
    const Ref<Game::PooledPickup> gem = SpawnAt(Game::PooledPickup::kGemKind, 0.1f);
    Step(gem);
    for (int frame = 0; frame < 70; ++frame)
        Frame(0.02);
    EXPECT_FALSE(gem->IsFlying);
    EXPECT_FALSE(gem->get_gameObject()->get_activeSelf());
}

// A reward step that fails must not leave the pickup collectable: the next
// step would pay its value and reward again.
TEST_F(PooledPickupTest, APickupWhoseRewardFailedIsNotPaidAgain)
{
    const Ref<Game::PooledPickup> boost = SpawnAt(4, 0.1f);
    m_Runner->failCalls = true;
    // Done by hand because Step would report the expected exception as a failure.
    Game::PickupRunner::Forget();
    EXPECT_ANY_THROW(boost->FixedUpdate());
    m_Runner->failCalls = false;
    Step(boost);
    // The value was paid once, before the reward raised. The second step adds neither another 500
    // nor a call, although the runner would accept one by then.
    EXPECT_EQ(m_Runner->Score, 500);
    EXPECT_THAT(m_Runner->calls, IsEmpty());
}

TEST_F(PooledPickupTest, AVanishedPickupStaysHiddenAndIsNeverCollected)
{
    const Ref<Game::PooledPickup> coin = SpawnAt(0, 0.1f);
    // Gives the model a renderer whose enabled flag shows whether the pickup is visible.
    const Ref<OrvexEngine::Renderer> shown = coin->Model->get_gameObject()->AddComponent<OrvexEngine::MeshRenderer>();
    coin->Vanish();
    coin->SetVisible(true);
    EXPECT_FALSE(shown->get_enabled());
    // At 0.1 squared the coin is well within reach, so only its having vanished keeps it from
    // being collected.
    Step(coin);
    EXPECT_EQ(m_Runner->RunCoins, 0);
}

TEST_F(PooledPickupTest, CoinsSpinOnlyOnTierFourAndAboveFive)
{
    // The tier is set before each spawn, as the spin is read right after Spawn. Tiers 3 and 5 give
    // none, and the coin bag, kind 6, stays still on all four.
    for (const auto& [tier, spin] : {std::pair{4, -300.0f}, {3, 0.0f}, {5, 0.0f}, {6, -300.0f}})
    {
        m_Controller->tier = tier;
        const Ref<Game::PooledPickup> coin = Game::PooledPickup::Spawn(2);
        EXPECT_EQ(coin->SpinSpeed, spin) << tier;
        const Ref<Game::PooledPickup> bag = Game::PooledPickup::Spawn(6);
        EXPECT_EQ(bag->SpinSpeed, 0.0f) << tier;
    }
}
} // namespace
