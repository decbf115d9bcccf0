#include "game/screens/ChallengeIcons.h"

#include "game/screens/PrizePickScreen.h"

#include <array>

namespace Game::ChallengeIcons
{
namespace
{
constexpr const char* kEmpty = "";

// Kinds 4 and 6 count the same thing in two ways and share their icon.
constexpr std::array<const char*, kObjectiveKinds> kObjectiveIcons = {
    "objective_0", "objective_1", "objective_2", "objective_3", "objective_4",
    "objective_5", "objective_4", "objective_7", "objective_8",
};

// Coins are the prize board's coin.
constexpr std::array<const char*, kRewardKinds> kCardRewardIcons = {
    PrizePickScreen::kCoinSprite, "reward_1", "reward_2", "reward_3", "reward_4", "reward_5", "reward_6", "reward_7",
};

// The currencies and the multiplier have large icons of their own; the
// other kinds keep the card's.
constexpr std::array<const char*, 3> kLargeRewardIcons = {"reward_large_0", "reward_large_1", "reward_large_2"};

template <size_t Size>
const char* Look(const std::array<const char*, Size>& table, int32_t kind)
{
    return kind >= 0 && static_cast<size_t>(kind) < Size ? table[static_cast<size_t>(kind)] : kEmpty;
}
} // namespace

const char* ObjectiveIconName(int32_t kind)
{
    return Look(kObjectiveIcons, kind);
}

const char* RewardIconNameForCard(int32_t kind)
{
    return Look(kCardRewardIcons, kind);
}

const char* RewardIconName(int32_t kind)
{
    return kind >= 0 && static_cast<size_t>(kind) < kLargeRewardIcons.size() ? Look(kLargeRewardIcons, kind)
                                                                               : RewardIconNameForCard(kind);
}
} // namespace Game::ChallengeIcons
