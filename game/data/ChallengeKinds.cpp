/*
 * Registers the challenge enumerations with the brisol type system. Each block passes its builder
 * and a table of names to AddMembers, which gives the names consecutive values, so the order of a
 * table decides the values.
 */
#include "game/data/ChallengeKinds.h"

#include "game/common/GameIds.h"

namespace
{
// Members numbered from `first`, one per name.
template <typename E, size_t Count>
void AddMembers(brisol::ClassBuilder<E>& c, const std::array<const char*, Count>& names, int32_t first = 0)
{
    // Inserting a name in the middle of a table raises the value of those after it by one.
    for (size_t index = 0; index < Count; ++index)
        c.Value(names[index], static_cast<E>(first + static_cast<int32_t>(index)));
}
} // namespace

BRISOL_REGISTER_ENUM(Game::StatIndex, "Bilm", "Game", "StatIndex")
{
    AddMembers(c, Game::kStatisticNames);
}

BRISOL_REGISTER_ENUM(Game::GoalKind, "Bilm", "Game", "GoalKind")
{
    AddMembers(c, Game::kGoalKindNames);
}

BRISOL_REGISTER_ENUM(Game::GoalSubject, "Bilm", "Game", "GoalSubject")
{
    AddMembers(c, Game::kGoalSubjectNames);
}

BRISOL_REGISTER_ENUM(Game::ChallengeCategory, "Bilm", "Game", "ChallengeCategory")
{
    AddMembers(c, Game::kChallengeCategoryNames);
}

BRISOL_REGISTER_ENUM(Game::ChallengeLevel, "Bilm", "Game", "ChallengeLevel")
{
    // Levels do not start at 0: with a first level of 1, the first name gets 1 and the second 2.
    AddMembers(c, Game::kChallengeLevelNames, Game::kChallengeLevels.first);
}

BRISOL_REGISTER_ENUM(Game::ChallengeReward, "Bilm", "Game", "ChallengeReward")
{
    AddMembers(c, Game::kRewardKindNames);
}
