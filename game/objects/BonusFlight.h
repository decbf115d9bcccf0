#pragma once

// A bonus pickup flying from a world object to the runner: spawned from the
// pickup pool, handed to the piece two ahead of the runner (which releases
// it with itself) and moved towards the runner each frame until it reaches
// him, is collected or goes. Run on the runner, so it outlives the object
// that released it.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Game::BonusFlight
{
inline constexpr float kSpeed = 30.0f;

// The kind of the draw: the first, rarer threshold gives a gem, the second a
// coin bag, a draw past both nothing (-1).
int32_t KindForDraw(float draw, float firstChance, float secondChance);
// Null when there is no runner, no pickup to spawn or no piece to hold it
// (the pickup then goes straight back).
brisol::Ref<brisol::IEnumerator> Start(int32_t kind, OrvexEngine::Vector3 from);
} // namespace Game::BonusFlight
