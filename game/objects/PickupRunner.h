#pragma once

// What the pickups, the grabber and the drop target ask of the runner. The
// flags and counters the runner already has are read directly; its power-up
// states, power meter, gems and pickup target are members the runner's
// power-up code provides, called by name. The state every live pickup reads
// in a fixed step is taken once per step and taken again after a collection
// may have changed it.

#include "game/gameplay/RunnerState.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class TrackPiece;

namespace PickupRunner
{
// Runner power states as the runner numbers them.
inline constexpr int32_t kMagnetState = 3;

struct StepState
{
    Ref<PlayerCharacter> runner;
    bool dead = false;
    bool fixedSpeed = false;
    bool magnet = false;
    // Where pickups are collected and pulled to.
    OrvexEngine::Vector3 target;
};

// Null without a live runner.
const StepState* Current();
void Forget();

// The object pickups fly and are pulled to: the runner's pickup target when
// it has one, else the runner itself.
Ref<OrvexEngine::GameObject> PickupTarget(const Ref<PlayerCharacter>& runner);
bool IsPowerUpActive(const Ref<PlayerCharacter>& runner, int32_t state);
void StartMagnet(const Ref<PlayerCharacter>& runner, float seconds);
void StartBoost(const Ref<PlayerCharacter>& runner, float length);
void StartGuard(const Ref<PlayerCharacter>& runner, float seconds);
void AddGems(const Ref<PlayerCharacter>& runner, int32_t count);
void ChargePowerMeter(const Ref<PlayerCharacter>& runner, float amount);
// The runner's second protection flag and its guard: with either, or
// boosted, a grabber cannot hold it.
bool HasGuard(const Ref<PlayerCharacter>& runner);
void BreakGuard(const Ref<PlayerCharacter>& runner);
bool IsProtected(const Ref<PlayerCharacter>& runner);
// The piece `ahead` pieces past the runner's current one, or null.
Ref<TrackPiece> PieceAhead(const Ref<PlayerCharacter>& runner, int ahead);
} // namespace PickupRunner
} // namespace Game
