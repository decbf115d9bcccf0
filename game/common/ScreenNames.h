#pragma once

// The fixed texts of the game's screens: where their prefabs live, the
// children found by name, the messages sent between parts and the keys
// they show.

namespace Game::ScreenNames
{
// A UI part's prefab is this folder followed by its class name.
inline constexpr char kPartPrefix[] = "ui/parts/";
// Loaded (not instantiated) when the manager wakes; its fonts stay resident.
inline constexpr char kResidentPrefab[] = "ui/resident";
inline constexpr char kBackdropPrefab[] = "ui/backdrop";
// A part's own camera, switched off when the manager takes the part.
inline constexpr char kPartCameraChild[] = "Camera";
// The popup child that holds its backdrop.
inline constexpr char kPopupContentChild[] = "Content";

inline constexpr char kBackKeyMessage[] = "OnBackKey";
inline constexpr char kBackKeyFallbackMessage[] = "OnBackKeyUnhandled";
// The prompts' reply and the notify panel's close message.
inline constexpr char kCloseMessage[] = "Close";
inline constexpr char kMessageClosedMessage[] = "OnMessageClosed";
inline constexpr char kNoticeClosedMessage[] = "OnNoticeClosed";
inline constexpr char kNoticeCloseMethod[] = "Close";

// The two answers every question of the confirmation dialog offers.
inline constexpr char kDialogYesKey[] = "ui.dialog.yes";
inline constexpr char kDialogNoKey[] = "ui.dialog.no";

inline constexpr char kTitledScreenTitleKey[] = "ui.screen.title";
inline constexpr char kTitledScreenSubtitleKey[] = "ui.screen.subtitle";

// The player preferences of the start-up prompts: how many sequences
// started, and the player level a sequence was last asked for.
inline constexpr char kPromptStartCountKey[] = "ui_prompt_starts";
inline constexpr char kPromptLevelKey[] = "ui_prompt_level";

// How long a run waits for the interstitial before it starts anyway.
inline constexpr char kAdWaitConfigKey[] = "ui.adWaitSeconds";
inline constexpr float kDefaultAdWaitSeconds = 5.0f;
} // namespace Game::ScreenNames

// The menus: title, hub and store.
namespace Game::ScreenNames
{
inline constexpr char kDefaultLanguageCode[] = "en";
inline constexpr char kTitleScreenName[] = "Title";
inline constexpr char kHubScreenName[] = "Hub";
inline constexpr char kStoreScreenName[] = "Store";
inline constexpr char kHubTitleKey[] = "ui.hub.title";
inline constexpr char kStoreTitleKey[] = "ui.store.title";
inline constexpr char kNotEnoughCurrencyKey[] = "ui.store.notEnough";
inline constexpr char kConnectionMessageKey[] = "ui.message.noConnection";
inline constexpr char kConnectionCaptionKey[] = "ui.message.caption";
// The colour property of the title logo's fading material.
inline constexpr char kLogoColorProperty[] = "_Color";
// A store tab button's label child.
inline constexpr char kTabLabelChild[] = "Label";
} // namespace Game::ScreenNames
