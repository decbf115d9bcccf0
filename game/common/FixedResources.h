#pragma once

// The resources the game loads by a fixed path, which the content must hold:
// `orvex-tables check` fails a content folder that lacks one. A path matches
// regardless of case, as the player's resource lookup does.

#include <array>

namespace Game
{
inline constexpr std::array<const char*, 29> kFixedResources = {
    // The UI manager's parts, loaded by their class name under "ui/parts/".
    "ui/parts/StatusBar",
    "ui/parts/HubScreen",
    "ui/parts/TitleScreen",
    "ui/parts/GameOverScreen",
    "ui/parts/RunHud",
    "ui/parts/StoreTabScreen",
    "ui/parts/PauseScreen",
    "ui/parts/ChallengeScreen",
    "ui/parts/OptionsScreen",
    "ui/parts/StatsScreen",
    "ui/parts/LeaderboardScreen",
    "ui/parts/PrizePickScreen",
    "ui/parts/ContentListScreen",
    "ui/parts/ConfirmDialog",
    "ui/parts/MessagePopup",
    "ui/parts/NoticePopup",
    "ui/parts/EnvironmentPackPrompt",
    "ui/parts/AtlasPackPrompt",
    "ui/parts/LanguagePackPrompt",
    "ui/parts/EnvironmentDownloadPanel",
    "ui/parts/DownloadFailedPanel",
    "ui/parts/NotifyPanel",
    // The backdrop every popup puts behind its content.
    "ui/backdrop",
    // The prefab the UI manager keeps loaded for its assets.
    "ui/resident",
    // The leaderboard's score row, built by its lists and its pinned own row.
    "ui/rows/PlayerEntryRow",
    // The challenge lists' cards, the content list's pack buttons and the
    // character select screen, which no part opens.
    "ui/cards/ChallengeCard",
    "ui/cards/ContentPackButton",
    "ui/CharacterSelectScreen",
    "ui/cards/CharacterCard",
};
} // namespace Game
