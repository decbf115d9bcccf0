/*
 * Defines the text keys of two screens under the prefixes ui.challenges and ui.content, and
 * gathers them in one array that code can walk without naming each key.
 */
#pragma once

// The text keys the challenge screen and the content list show from code.

#include "game/common/ShownKey.h"

namespace Game::ListScreenKeys
{
inline constexpr char kChallengesTitleKey[] = "ui.challenges.title";
inline constexpr char kChallengesCurrentKey[] = "ui.challenges.current";
inline constexpr char kChallengesEventsKey[] = "ui.challenges.events";
inline constexpr char kChallengesAllKey[] = "ui.challenges.all";
// "{0}" stands for the number of friends.
inline constexpr char kFriendsFormatKey[] = "ui.challenges.friends";
inline constexpr char kContentTitleKey[] = "ui.content.title";
inline constexpr char kPackTitleKey[] = "ui.content.pack.title";
inline constexpr char kPackTextKey[] = "ui.content.pack.text";
inline constexpr char kEnvironmentsTitleKey[] = "ui.content.environments.title";
inline constexpr char kEnvironmentsTextKey[] = "ui.content.environments.text";
inline constexpr char kInstalledKey[] = "ui.content.installed";
inline constexpr char kDownloadKey[] = "ui.content.download";

inline constexpr ShownKey kShownKeys[] = {
    kChallengesTitleKey, kChallengesCurrentKey, kChallengesEventsKey, kChallengesAllKey,
    kFriendsFormatKey,   kContentTitleKey,      kPackTitleKey,        kPackTextKey,
    kEnvironmentsTitleKey, kEnvironmentsTextKey, kInstalledKey,       kDownloadKey,
};
} // namespace Game::ListScreenKeys
