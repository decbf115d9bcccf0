#pragma once

// The player preferences keys of the game's services, by role; writer and
// reader share each text.

#include <array>

namespace Game
{
// The ten saved sections of the "new" badges and the one-time intro badge.
inline constexpr std::array<const char*, 10> kBadgeSectionKeys{
    "badges.powerups", "badges.upgrades", "badges.items",  "badges.content", "badges.characters",
    "badges.offer0",   "badges.offer1",   "badges.offer2", "badges.offer4",  "badges.marks",
};
inline constexpr char kIntroBadgeKey[] = "badges.intro";

// The play-time clock: its total of whole seconds (a decimal text) and the
// three counters.
inline constexpr char kPlayTimeTotalKey[] = "playtime.total";
inline constexpr char kLaunchCountKey[] = "playtime.launches";
inline constexpr char kCounterBKey[] = "playtime.counterB";
inline constexpr char kCounterCKey[] = "playtime.counterC";

// The music and effects volumes.
inline constexpr char kMusicVolumeKey[] = "audio.music";
inline constexpr char kEffectsVolumeKey[] = "audio.effects";

// The ad targeting's first-run timestamp.
inline constexpr char kAdTargetingTimestampKey[] = "ads.firstRun";

// The one-time hints already shown, joined by ",".
inline constexpr char kShownHintsKey[] = "hints.shown";
} // namespace Game
