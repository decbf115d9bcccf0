#pragma once

#include "game/common/ShownKey.h"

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

// The keys the screens' code shows; the screens' prefabs name their labels' own.
namespace Game::ScreenNames
{
inline constexpr char kChallengeRewardKey[] = "ui.challenge.reward";
inline constexpr char kCardLockedKey[] = "ui.card.locked";
inline constexpr char kOneNewKey[] = "ui.store.new.one";
inline constexpr char kManyNewKey[] = "ui.store.new.many";
inline constexpr char kPrizePaidKey[] = "ui.prize.paid";
inline constexpr char kPrizeOneFreeKey[] = "ui.prize.oneFree";
inline constexpr char kPrizeFreeKey[] = "ui.prize.free";
inline constexpr char kPrizeCoinsKey[] = "ui.prize.coins";
inline constexpr char kNotEnoughCoinsKey[] = "ui.store.notEnoughCoins";
inline constexpr char kResultsDistanceSuffixKey[] = "ui.results.distanceSuffix";
inline constexpr char kStatsTitleKey[] = "ui.stats.title";
inline constexpr char kCharacterSelectKey[] = "ui.character.select";
inline constexpr char kCharacterOwnedKey[] = "ui.character.owned";
inline constexpr char kCharacterLockedKey[] = "ui.character.locked";
inline constexpr char kLevelFormatKey[] = "ui.level.format";
inline constexpr char kStoreTabPowerUpsKey[] = "ui.store.powerups";
inline constexpr char kStoreTabUpgradesKey[] = "ui.store.upgrades";
inline constexpr char kStoreTabItemsKey[] = "ui.store.items";
inline constexpr char kStoreTabCurrencyKey[] = "ui.store.currency";
inline constexpr char kQuitMessageKey[] = "ui.quit.message";

inline constexpr ShownKey kShownKeys[] = {
    kDialogYesKey, kDialogNoKey, kHubTitleKey, kStoreTitleKey,
    kNotEnoughCurrencyKey, kConnectionMessageKey, kConnectionCaptionKey, kQuitMessageKey,
    kChallengeRewardKey, kCardLockedKey, kOneNewKey, kManyNewKey,
    kPrizePaidKey, kPrizeOneFreeKey, kPrizeFreeKey, kPrizeCoinsKey,
    kNotEnoughCoinsKey, kResultsDistanceSuffixKey, kStatsTitleKey, kCharacterSelectKey,
    kCharacterOwnedKey, kCharacterLockedKey, kLevelFormatKey, kStoreTabPowerUpsKey,
    kStoreTabUpgradesKey, kStoreTabItemsKey, kStoreTabCurrencyKey
};
} // namespace Game::ScreenNames
