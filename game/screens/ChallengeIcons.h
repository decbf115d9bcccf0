#pragma once

// The sprite names of a challenge's objective kind and reward kind, as the
// challenge cards and the claim notice show them. A kind outside its table
// gives the empty name, which shows no sprite.

#include <cstdint>

namespace Game::ChallengeIcons
{
constexpr int32_t kObjectiveKinds = 9;
constexpr int32_t kRewardKinds = 8;

const char* ObjectiveIconName(int32_t kind);
// The small reward icon on a card.
const char* RewardIconNameForCard(int32_t kind);
// The reward icon of the challenge panel and the claim notice.
const char* RewardIconName(int32_t kind);
} // namespace Game::ChallengeIcons
