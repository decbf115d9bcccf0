#pragma once

// RunTuning: the run's tuning values as scene-editable fields, reached
// through one static instance. The run controller reads the speed and
// difficulty values and writes the stage values and passed flags; the
// track's pickup placement, the pooled pickups' magnet and the game audio
// read the rest.
// The last component to wake or be enabled is the one readers see.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class RunTuning : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunTuning, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void OnEnable();
    void Register();

    static brisol::Ref<RunTuning> get_instance();
    static void set_instance(brisol::Ref<RunTuning> value);

    // Bonus pickups may be placed: set while the runner's section count is
    // at least `sectionThreshold`. They float this high above the path.
    bool BonusEnabled{};
    float BonusHeight{};
    float magnetRangeSquared{};
    float magnetPull{};
    float magnetMaxSpeed{};
    // The speed controller's boost acceleration; -0.01 times it brakes.
    float accelerationRate{};
    float reserveA{};
    // Boost length above which a boost still accelerates; also the speed at
    // which the boost loop reaches full volume.
    float boostBrakeThreshold{};
    float reserveB{};
    float sectionThreshold{};
    // Coin lines: their length drawn from [RingCountMin, RingCountMax) and
    // the track length needed since the last one (stage values, copied from
    // each new difficulty stage).
    int32_t RingCountMax{};
    int32_t RingCountMin{};
    float RingGap{};
    // Track length needed since the last random bonus, gem and token; gems
    // collected below the gem gap's run distance also mark the early-gems
    // preference.
    float BonusGap{};
    float GemGap{};
    float TokenGap{};
    // Tokens are placed only while the player collected fewer.
    int32_t TokenLimit{};
    // Track length needed since the last turn before a bonus.
    float BonusTurnGap{};
    // The two best distances of earlier runs, copied in at run start.
    float bestDistanceA{};
    float bestDistanceB{};
    bool RingsEnabled{};
    // Coin kinds of the lines: set as the run passes the two best distances.
    bool RingKind1{};
    bool RingKind2{};
    bool reserveFlag{};
    float reserveC{};
    float reserveD{};
    // The chance of a random bonus and of a token, and of each kind entering
    // the bonus draw.
    float BonusChance{};
    float TokenChance{};
    float CoinBagChance{};
    float MagnetChance{};
    float BoostChance{};
    float GuardChance{};
    float ScoreBonusChance{};
};
} // namespace Game
