#pragma once

// The new-content badges of the menu screens: the save data's badge values
// of a group, handed to that group's screen (0 the title, 1 the hub, 2 the
// store) badge by badge. Nothing happens without the save data or the screen.

#include "game/gameplay/BadgeDisplay.h"

#include <cstdint>

namespace Game::ScreenBadges
{
inline constexpr int32_t kTitleGroup = 0;
inline constexpr int32_t kHubGroup = 1;
inline constexpr int32_t kStoreGroup = 2;

void Refresh(int32_t group);
// Sets badge `key` of the display; a single badge takes key 0 only.
void Show(const brisol::Ref<BadgeDisplay>& badge, int32_t key, int32_t count);
} // namespace Game::ScreenBadges
