#pragma once

// The new-content badges of the menu screens: the save data's badge values
// of a group, handed to that group's screen (0 the title, 1 the hub, 2 the
// store, 3 the challenges, 5 the game-over screen, 6 the content lists)
// badge by badge. Nothing happens without the save data, the UI manager or
// the screen.

#include "game/gameplay/BadgeDisplay.h"

#include <cstdint>
#include <vector>

namespace Game::ScreenBadges
{
inline constexpr int32_t kTitleGroup = 0;
inline constexpr int32_t kHubGroup = 1;
inline constexpr int32_t kStoreGroup = 2;
inline constexpr int32_t kChallengeGroup = 3;
inline constexpr int32_t kLeaderboardGroup = 4;
inline constexpr int32_t kGameOverGroup = 5;
inline constexpr int32_t kContentGroup = 6;

// Has the save data recount the group's badges and show them.
void Refresh(int32_t group);
// Hands the values to the group's screen, badge index by badge index.
void Deliver(int32_t group, const std::vector<int32_t>& values);
// Sets badge `key` of the display; a single badge takes key 0 only.
void Show(const brisol::Ref<BadgeDisplay>& badge, int32_t key, int32_t count);
} // namespace Game::ScreenBadges
