#pragma once

// The options screen's fixed texts: its buttons' names, the events it logs,
// the links it opens, the preferences it keeps and the keys it shows.

#include "game/common/ShownKey.h"

#include <array>

namespace Game::OptionsNames
{
inline constexpr int kTabCount = 3;
inline constexpr int kLinkCount = 4;

// Tabs by index: sound, game, about.
inline constexpr std::array<const char*, kTabCount> kTabButtons{"TabSound", "TabGame", "TabAbout"};
inline constexpr std::array<const char*, kTabCount> kTabEvents{"Sound", "Game", "About"};
inline constexpr char kTabEventA[] = "Options";
inline constexpr char kTabEventB[] = "Tab";

inline constexpr std::array<const char*, kLinkCount> kLinkButtons{"LinkWebsite", "LinkSupport", "LinkPrivacy",
                                                                   "LinkCredits"};
inline constexpr std::array<const char*, kLinkCount> kLinkEvents{"Website", "Support", "Privacy", "Credits"};
inline constexpr std::array<const char*, kLinkCount> kLinkUrls{
    "https://bilm.example/", "https://bilm.example/support", "https://bilm.example/privacy",
    "https://bilm.example/credits"};
inline constexpr char kLinkEvent[] = "OptionsLink";

inline constexpr char kScreenName[] = "Options";
inline constexpr char kVersionPrefix[] = "v";
inline constexpr char kQuitMethod[] = "QuitGame";
inline constexpr float kQuitDelay = 0.1f;
// The phone player, and one model on any platform, keep the quality the
// game chose for the device: the screen drops its quality rows there.
inline constexpr int kFixedQualityPlatform = 8;
inline constexpr char kFixedQualityModel[] = "iPhone1,1";

// The second on/off setting; the first is the tutorial's switch.
inline constexpr char kSettingBKey[] = "options.settingB";
inline constexpr int kSettingBDefault = 1;
inline constexpr float kDefaultControlValue = 0.5f;
inline constexpr int kToggleSound = 29;

// The question's fixed word, put in its placeholder.
inline constexpr char kLinkPlaceholder[] = "{game}";
inline constexpr char kLinkPlaceholderText[] = "Bilm";

inline constexpr char kTitleKey[] = "ui.options.title";
inline constexpr char kSoundTabKey[] = "ui.options.tab.sound";
inline constexpr char kGameTabKey[] = "ui.options.tab.game";
inline constexpr char kAboutTabKey[] = "ui.options.tab.about";
inline constexpr std::array<const char*, kTabCount> kSubtitleKeys{kSoundTabKey, kGameTabKey, kAboutTabKey};
inline constexpr char kRestartKey[] = "ui.options.restart";
inline constexpr char kLinkTitleKey[] = "ui.options.link.title";
inline constexpr char kLinkQuestionKey[] = "ui.options.link.question";
inline constexpr char kLinkOpenKey[] = "ui.options.link.open";
inline constexpr char kLinkStayKey[] = "ui.options.link.stay";

inline constexpr ShownKey kShownKeys[] = {kTitleKey,     kSoundTabKey,    kGameTabKey,      kAboutTabKey,
                                          kRestartKey,   kLinkTitleKey,   kLinkQuestionKey, kLinkOpenKey,
                                          kLinkStayKey};
} // namespace Game::OptionsNames
