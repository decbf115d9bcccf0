#pragma once

// Turns a table row into a definition: the flag names, run and fork ids, id
// lists and variant texts of EnvironmentRows.h. The rows are the game's own
// compiled-in tables, so an unknown word is a build fault and raises.

#include "game/track/EnvironmentRows.h"
#include "game/track/PieceDefinition.h"

#include <string>

namespace Game
{
Ref<PieceDefinition> DefinitionFromRow(const PieceRow& row, int32_t environment);
// The number of variants a row names (its count, or how many weights it gives).
int32_t VariantCount(const PieceRow& row);
// The variant name of a row's n-th variant (n from 0).
std::string VariantName(int32_t environment, int32_t id, int32_t n);
} // namespace Game
