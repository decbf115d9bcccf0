#pragma once

// The reward values of collected pickups, read from the state registry:
// power-up durations and lengths upgraded by the player's stats, the coin
// bag's amount and its chance to double, the score bonus, the gems per gem
// pickup and the power-meter charge per coin.

#include <cstdint>

namespace Game::PickupRewardValues
{
float MagnetDuration();
float BoostLength();
float GuardDuration();
int32_t CoinBagAmount();
float CoinBagDoubleChance();
int32_t ScoreBonus();
int32_t GemsPerPickup();
float CoinCharge();
// The gem spacing a collected gem adds to the track in an environment.
float GemSpacingFor(int32_t environment);
} // namespace Game::PickupRewardValues
