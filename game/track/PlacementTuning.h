#pragma once

// What the track's pickup placement reads of the run: the scene's run
// tuning (one with the defaults where the scene has none), the state
// registry's coin spacing and bonus chance, the player's gem chance and
// token counts.

#include "game/gameplay/RunTuning.h"

#include <cstdint>

namespace Game::PlacementTuning
{
// The tutorial changes the coin-line values for the rest of its run.
RunTuning& Run();
// Between the coins of a line; `special` for the special zone's pieces.
float RingSpacing(bool special);
// The base chance of a prop arrangement's bonus pickup.
float BonusBaseChance();
// Without a registry there is no player: no gems, no tokens.
float GemChance();
// While the player collected fewer tokens than the limit and holds at most
// one.
bool TokenAllowed(int32_t limit);
} // namespace Game::PlacementTuning
