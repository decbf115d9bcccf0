/*
 * Forwards reward queries to the shared state registry without keeping copies, so a changed value
 * shows at the next call.
 */
#include "game/objects/PickupRewardValues.h"

#include "game/services/StateRegistry.h"

#include <cmath>

namespace Game::PickupRewardValues
{
namespace
{
StateRegistry& Registry()
{
    return *StateRegistry::Instance();
}
} // namespace

// Stat 21 over the magnet's base and over the guard's; stat 2 the boost.
float MagnetDuration()
{
    return Registry().GetDurationA();
}

float BoostLength()
{
    return Registry().GetStatKind2();
}

float GuardDuration()
{
    return Registry().GetDurationB();
}

int32_t CoinBagAmount()
{
    const float amount = Registry().GetStatKind19();
    // The range test keeps the cast defined, since int32_t ends near 2.147e9: 12.7 gives 12, while
    // NaN, infinity, zero, negatives and 2.0e9 upward give 0.
    return std::isfinite(amount) && amount > 0.0f && amount < 2.0e9f ? static_cast<int32_t>(amount) : 0;
}

float CoinBagDoubleChance()
{
    return Registry().GetStatKind15Doubled();
}

int32_t ScoreBonus()
{
    return Registry().GetTuning07();
}

int32_t GemsPerPickup()
{
    return StateRegistry::AlwaysOne(0);
}

float CoinCharge()
{
    return Registry().GetCharacterFactor();
}

float GemSpacingFor(int32_t environment)
{
    // Environments other than 1 and 2 share the middle value, 575.
    return environment == 1 ? 650.0f : environment == 2 ? 500.0f : 575.0f;
}
} // namespace Game::PickupRewardValues
