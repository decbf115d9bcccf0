#pragma once

// The enumerations of challenges and their goals: the statistic a goal
// watches, how it counts, its third selector; a challenge's category, the
// player level it is offered from, and the kind of its reward.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace Game
{
// Statistic indices 0 to 69 (0 to 24 persist in the player record).
enum class StatIndex : int32_t
{
};

// 0 counts within one run, 1 over runs from a baseline, 2 the persistent value.
enum class GoalKind : int32_t
{
    SingleRun = 0,
    Cumulative = 1,
    Persistent = 2,
};

// 0 to 13.
enum class GoalSubject : int32_t
{
};

// Objectives of one category are not offered together; 0 to 7.
enum class ChallengeCategory : int32_t
{
};

// Player levels 1 to 7.
enum class ChallengeLevel : int32_t
{
};

// 0 coins, 1 gems, 2 a score multiplier bonus.
enum class ChallengeReward : int32_t
{
    Coins = 0,
    Gems = 1,
    Multiplier = 2,
};
} // namespace Game

BRISOL_ENUM(Game::StatIndex)
BRISOL_ENUM(Game::GoalKind)
BRISOL_ENUM(Game::GoalSubject)
BRISOL_ENUM(Game::ChallengeCategory)
BRISOL_ENUM(Game::ChallengeLevel)
BRISOL_ENUM(Game::ChallengeReward)
