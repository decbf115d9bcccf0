// The pickup's fixed step: the magnet's pull and the collection with its
// rewards.

#include "game/gameplay/PooledPickup.h"

#include "game/data/StatTracker.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/objects/PickupRewardValues.h"
#include "game/objects/PickupRunner.h"
#include "game/objects/PlayerEffects.h"
#include "game/objects/RunScreens.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"

#include <algorithm>

namespace Game
{
namespace
{
// These two limits and kEffectsStopDistance are compared with squared distances: a coin is
// collected within about 0.71 units (the square root of 0.5), another kind within about 1.22.
constexpr float kCoinRadius = 0.5f;
constexpr float kSpecialRadius = 1.5f;
// Multiplies the squared limit, not the distance: at fixed speed a coin's limit becomes 1.25,
// about 1.12 units, and another kind's 3.75, about 1.94 units.
constexpr float kFixedSpeedReach = 2.5f;
constexpr float kEffectsStopDistance = 10.0f;
constexpr float kCoinChargeDelay = 0.75f;
constexpr int32_t kSpecialStatistic = 3;
constexpr int32_t kGemStatistic = 4;
constexpr int32_t kFirstCoinStatistic = 41;

// What PayReward plays and shows once a kind's reward is paid. The rows of kinds 0 to 2 and 8 are
// never read, but they keep the table indexed by kind.
struct KindReward
{
    int32_t sound;
    const char* notice;
};
// By kind 0 to 10: the sound (-1 none) and the notice (null none).
constexpr KindReward kRewards[] = {
    {-1, nullptr}, {-1, nullptr},    {-1, nullptr},          {4, "Magnet"}, {0, "Boost"}, {58, "Gem"},
    {11, "CoinBag"}, {-1, "Guard"}, {-1, nullptr}, {12, "ScoreBonus"}, {45, "Token"},
};

// False for a null reference and also for an object the engine has destroyed, which a plain null
// test on the reference would miss.
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

void PlaySound(int32_t id)
{
    if (id < 0)
        return;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
        audio->PlaySound(id, 1.0f, 1.0f);
}

Ref<PlayerEffects> EffectsOf(const Ref<PlayerCharacter>& runner)
{
    return runner->GetComponent<PlayerEffects>();
}

// The defaults draw a coin from up to about 34.6 units, the square root of 1200. The values are
// read anew on each step that may pull a coin.
struct MagnetTuning
{
    float radiusSq = 1200.0f;
    float pullFactor = 500.0f;
    float speedCap = 25.0f;
};

// The run tuning's magnet values where the scene has it, else the defaults.
MagnetTuning ReadMagnetTuning()
{
    MagnetTuning tuning;
    if (const Ref<RunTuning> run = RunTuning::get_instance(); Alive(run))
    {
        tuning.radiusSq = run->magnetRangeSquared;
        tuning.pullFactor = run->magnetPull;
        tuning.speedCap = run->magnetMaxSpeed;
    }
    return tuning;
}
} // namespace

void PooledPickup::FixedUpdate()
{
    const PickupRunner::StepState* runner = PickupRunner::Current();
    if (runner == nullptr)
        return;
    // Tested before the collected check below: a flying gem is already marked collected, so that
    // check alone would let its flight go on after the runner's death.
    if (runner->dead && IsFlying)
    {
        CutFlightShort();
        return;
    }
    if (runner->dead || IsCollected)
        return;
    // Measured once, before the pull, so a coin that the magnet brings into reach on this step is
    // collected on the next one at the earliest.
    const Vector3 toTarget = runner->target - CachedTransform->get_position();
    const float squaredDistance = toTarget.get_sqrMagnitude();
    // Attracted keeps a coin coming after the magnet has run out, though only on steps where it is
    // still within the magnet's range.
    if (IsCoin() && (runner->magnet || Attracted))
    {
        const MagnetTuning tuning = ReadMagnetTuning();
        if (squaredDistance <= tuning.radiusSq)
        {
            const float step = OrvexEngine::Time::get_fixedDeltaTime();
            // The pull grows as the coin nears, up to the cap. With the defaults, a squared
            // distance of 400 gives 5 / 400 * 500 = 6.25 units a second; from 100 down, which is
            // 10 units away, the cap of 25 holds.
            const float pull = std::min(step * (5.0f / squaredDistance) * tuning.pullFactor, step * tuning.speedCap);
            CachedTransform->Translate(toTarget.get_normalized() * pull, OrvexEngine::Space::World);
            Attracted = true;
        }
    }
    float radius = IsCoin() ? kCoinRadius : kSpecialRadius;
    if (runner->fixedSpeed)
        radius *= kFixedSpeedReach;
    if (squaredDistance <= radius)
        Collect(squaredDistance);
    // Runs after a collection too: the widest collection limit, 3.75, lies inside the stop limit
    // of 10, so a special pickup's effects still playing end here.
    StopEffectsNear(squaredDistance);
}

void PooledPickup::StopEffectsNear(float squaredDistance)
{
    if (squaredDistance <= kEffectsStopDistance && !IsCoin() && EffectsPlaying)
        StopEffects();
}

// Marked collected before anything is paid, so a step that fails on the way
// can never pay the same pickup twice.
void PooledPickup::Collect(float)
{
    IsCollected = true;
    PickupRunner::Forget();
    // Handlers hear the kind before this pickup's score, reward and count are added, so one that
    // reads those totals sees them without it.
    if (PickupCollected.HasHandlers())
        PickupCollected.Invoke(Kind);
    if (const Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>(); Alive(renderer))
        renderer->set_enabled(false);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<GameController> controller = GameController::get_Instance();
    // The tutorial holds back only the pickup's own Value; the reward below is paid all the same.
    // Without a controller the score is added as usual.
    if (!Alive(controller) || !controller->get_tutorial())
        runner->AddScore(Value, false);
    PayReward();
    // The range test keeps kNoKind (-1), or a kind past the end of the counts, from indexing
    // outside them.
    if (Alive(controller) && Kind >= 0 && Kind < static_cast<int32_t>(controller->pickupCounts.size()))
        controller->pickupCounts[static_cast<size_t>(Kind)] += 1;
    if (!IsCoin())
        StatTracker::AddStat(kSpecialStatistic, 1.0f);
    // A gem's object has to stay active to fly; StartGemFlight switches it off itself when there
    // is no HUD to fly to.
    if (Kind == kGemKind)
        StartGemFlight();
    else
        get_gameObject()->SetActiveRecursively(false);
}

void PooledPickup::PayReward()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // Coins return early because they have no sound or notice here, and kind 8 or an unknown kind
    // pays nothing. The other cases break to share the table lookup below.
    switch (Kind)
    {
    case 0:
    case 1:
    case 2:
        PayCoins();
        return;
    case 3:
        PickupRunner::StartMagnet(runner, PickupRewardValues::MagnetDuration());
        break;
    case 4:
        PickupRunner::StartBoost(runner, PickupRewardValues::BoostLength());
        break;
    case kGemKind:
        PayGem();
        break;
    case kCoinBagKind:
        PayCoinBag();
        break;
    case 7:
        PickupRunner::StartGuard(runner, PickupRewardValues::GuardDuration());
        break;
    case 9:
        runner->AddScore(PickupRewardValues::ScoreBonus(), false);
        EffectsOf(runner)->PlayScoreBonusEffects();
        if (const Ref<HudCounters> counters = RunScreens::Counters(); Alive(counters))
            counters->PlayBurst();
        break;
    case 10:
    {
        StateRegistry::Instance()->GetPlayerRecord()->IncrementPickupCounters();
        EffectsOf(runner)->PlayPowerUpEffect();
        break;
    }
    default:
        return;
    }
    // Only kinds 3 to 7, 9 and 10 get this far, so the index stays within the table.
    const KindReward& reward = kRewards[Kind];
    PlaySound(reward.sound);
    // The position is still the one on the track: Collect starts the gem's flight, which moves
    // this transform to the HUD, only after PayReward.
    if (reward.notice != nullptr)
        RunScreens::ShowPickupNotice(reward.notice, CachedTransform->get_position());
}

void PooledPickup::PayCoins()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // Has to come before AddCoins, which would raise the count: the distance is recorded only for
    // a coin taken while the run has none.
    if (runner->RunCoins == 0)
    {
        const Ref<GameController> controller = GameController::get_Instance();
        StatTracker::SetStat(kFirstCoinStatistic, Alive(controller) ? controller->get_Distance() : 0.0f);
    }
    // Kind 0 pays one coin, kind 1 two and kind 2 three.
    runner->AddCoins(Kind + 1);
    PlayCoinSparkle();
    runner->StartCoroutine(DelayedCharge(Ref<PooledPickup>(this), kCoinChargeDelay));
}

void PooledPickup::PayGem()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const int32_t gems = PickupRewardValues::GemsPerPickup();
    PickupRunner::AddGems(runner, gems);
    EffectsOf(runner)->PlayPowerUpEffect();
    StatTracker::AddStat(kGemStatistic, static_cast<float>(gems));
    // At fixed speed the gems are paid, but the gem spacing on the track stays as it is.
    if (runner->IsFixedSpeed)
        return;
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    const int32_t environment = Alive(environments) && !environments->current.IsNull()
                                    ? environments->current->index
                                    : 0;
    const brisol::Class* pieces = brisol::ClassOf<TrackPiece>();
    // The method is looked up by name and takes one boxed argument; a class without it is passed
    // over. An exception from the call is raised again here, not dropped.
    if (brisol::FindMethod(pieces, "AddExtraGemSpacing", 1) != nullptr)
    {
        const Ref<brisol::Object> spacing[] = {brisol::Box(PickupRewardValues::GemSpacingFor(environment))};
        Ref<brisol::Exception> raised;
        brisol::InvokeStaticByName(pieces, "AddExtraGemSpacing", spacing, 1, &raised);
        if (raised)
            brisol::Raise(raised);
    }
}

void PooledPickup::PayCoinBag()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const int32_t amount = PickupRewardValues::CoinBagAmount();
    // One draw decides both payments: with an amount of 50, a draw below the chance gives 100
    // coins and a charge of 100, any other draw 50 of each. The charge is made at once, unlike a
    // single coin's.
    const int32_t factor = OrvexEngine::Random::get_value() < PickupRewardValues::CoinBagDoubleChance() ? 2 : 1;
    PickupRunner::ChargePowerMeter(runner, static_cast<float>(factor * amount));
    runner->AddCoins(factor * amount);
    EffectsOf(runner)->PlayPowerUpEffect();
}
} // namespace Game
