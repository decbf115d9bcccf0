/*
 * Collects the key arrays of the separate areas into one table, so that a single loop over it
 * reaches them all.
 */
#pragma once

// Every area's list of the keys its code shows, for the content check.

#include "game/common/HintKeys.h"
#include "game/common/HudNames.h"
#include "game/common/LeaderboardNames.h"
#include "game/common/ListScreenKeys.h"
#include "game/common/OptionsNames.h"
#include "game/common/PromptNames.h"
#include "game/common/RunTextKeys.h"
#include "game/common/ScreenNames.h"
#include "game/common/ServerNames.h"
#include "game/common/ShownKey.h"
#include "game/hud/MissionPanelKeys.h"

#include <span>

namespace Game
{
// A span copies nothing and takes its length from the array, so a key added to an area's array
// appears here by itself; a new area's array has to be added by hand.
inline constexpr std::span<const ShownKey> kShownKeyLists[] = {
    HudNames::kShownKeys, RunTextKeys::kShownKeys, ScreenNames::kShownKeys, HintKeys::kShownKeys, kRestoreShownKeys,
    OptionsNames::kShownKeys, LeaderboardNames::kShownKeys, ListScreenKeys::kShownKeys, PromptNames::kShownKeys,
    MissionPanelKeys::kShownKeys};
} // namespace Game
