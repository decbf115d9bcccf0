#pragma once

// The leaderboard screen's fixed texts: its tab buttons' names, the events
// it logs, the keys it shows and the name it reports for itself.

#include "game/common/ShownKey.h"

#include <array>

namespace Game::LeaderboardNames
{
inline constexpr int kTabCount = 2;

// Tabs by index (tab 0 shows board 2, tab 1 board 1). The tab buttons share
// the options screen's first two names, as their template buttons do.
inline constexpr std::array<const char*, kTabCount> kTabButtons{"TabSound", "TabGame"};
inline constexpr std::array<const char*, kTabCount> kTabEvents{"Distance", "Score"};
inline constexpr char kTabEventA[] = "Leaderboard";
inline constexpr char kTabEventB[] = "Tab";

inline constexpr char kScreenName[] = "Leaderboard";
// The time scope of the platform's leaderboard the screen opens: all time.
inline constexpr int kPlatformTimeScope = 2;

inline constexpr char kTitleKey[] = "ui.leaderboard.title";
inline constexpr char kDistanceTabKey[] = "ui.leaderboard.distance";
inline constexpr char kScoreTabKey[] = "ui.leaderboard.score";
inline constexpr char kConnectKey[] = "ui.leaderboard.connect";

inline constexpr ShownKey kShownKeys[] = {kTitleKey, kDistanceTabKey, kScoreTabKey, kConnectKey};
} // namespace Game::LeaderboardNames
