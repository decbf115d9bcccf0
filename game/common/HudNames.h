#pragma once

#include "game/common/ShownKey.h"

// The texts the run HUD, its power-up panel and its prompts pass around:
// text keys, configuration switches, preference keys and the names of
// sprites, children and services they look up.

namespace Game::HudNames
{
// Questions asked during a run.
inline constexpr char kUpgradeQuestionKey[] = "hud.question.upgrade";
inline constexpr char kQuitQuestionKey[] = "hud.question.quit";
// Configuration switches.
inline constexpr char kQuitQuestionSwitch[] = "hud.quitQuestion";
inline constexpr char kDebugReadoutSwitch[] = "hud.debugReadout";
// The debug readout: "d 120 | v 14.5".
inline constexpr char kDebugPrefix[] = "d ";
inline constexpr char kDebugSeparator[] = " | v ";
// Analytics of a quit run.
inline constexpr char kQuitEventA[] = "run";
inline constexpr char kQuitEventB[] = "quit";
inline constexpr char kQuitEventC[] = "menu";
inline constexpr char kAuxiliaryWarning[] = "The run HUD switches its auxiliary behaviour on";
inline constexpr char kCacheSaverMissing[] = "No cache saver is registered: the run ends without saving the caches";

// Environment bar icons by environment type 1 to 4.
inline constexpr const char* kProgressIcons[] = {"env_icon_1", "env_icon_2", "env_icon_3", "env_icon_4"};

// Tutorial hint 4's two texts (selector 1, otherwise).
inline constexpr char kHint4KeyA[] = "hud.hint4.first";
inline constexpr char kHint4KeyB[] = "hud.hint4.second";

// The item offer.
inline constexpr char kItemOfferKey[] = "hud.offer.item";
inline constexpr char kUpgradeOfferKey[] = "hud.offer.upgrade";
inline constexpr char kOfferFollowUpKeyA[] = "hud.offer.followup1";
inline constexpr char kOfferFollowUpKeyB[] = "hud.offer.followup2";
inline constexpr char kOfferFormatKey[] = "hud.offer.format";
inline constexpr char kOfferSeparator[] = "\n";
inline constexpr char kItemOfferDonePreference[] = "hud_item_offer_done";
inline constexpr char kUpgradeOfferDonePreference[] = "hud_upgrade_offer_done";

// The revive prompt.
inline constexpr char kReviveContentChild[] = "Content";
inline constexpr char kReviveVideoChild[] = "Video";
inline constexpr char kReviveVideoLabelChild[] = "Video/Label";
inline constexpr char kReviveGroupChild[] = "Group";
inline constexpr char kReviveEvent[] = "revive";
inline constexpr char kReviveOfferContext[] = "offer";
inline constexpr char kReviveVideoContext[] = "video_offer";
inline constexpr char kReviveRewardContext[] = "video_reward";
inline constexpr char kRevivePaymentEvent[] = "revive_payment";
inline constexpr char kReviveNoPieceWarning[] = "No track piece ahead fits a revive: the run ends and the gems go back";
inline constexpr const char* kReviveCauses[] = {"cause_hit", "cause_fall", "cause_chaser", "cause_other"};
// The languages whose video label sits higher, with its height.
struct LanguageHeight
{
    const char* language;
    float y;
};
inline constexpr LanguageHeight kVideoLabelHeights[] = {{"English", 15.0f}, {"German", 20.0f},   {"French", 15.0f},
                                                        {"Spanish", 15.0f}, {"Italian", 15.0f}, {"Russian", 25.0f},
                                                        {"Portuguese", 15.0f}};
inline constexpr float kVideoLabelDefaultY = 10.0f;

// The pause menu's objective cards and their tick.
inline constexpr char kObjectiveCardKey[] = "pause_objective";
inline constexpr char kCheckMarkSprite[] = "tick";

// Power-up panel notices over the pickups, overlays 0 to 6.
inline constexpr const char* kPickupHintKeys[] = {"hud.pickup.hint0", "hud.pickup.hint1", "hud.pickup.hint2",
                                                  "hud.pickup.hint3", "hud.pickup.hint4", "hud.pickup.hint5",
                                                  "hud.pickup.hint6"};
inline constexpr char kPulsePanelRoutine[] = "PulsePanel";
inline constexpr char kDelayedRefreshRoutine[] = "DelayedRefresh";
inline constexpr char kGlowTintProperty[] = "_TintColor";

// The keys the HUD's code shows (its prefab's labels name their own).
inline constexpr ShownKey kShownKeys[] = {
    kUpgradeQuestionKey, kQuitQuestionKey,   kHint4KeyA,          kHint4KeyB,          kItemOfferKey,
    kUpgradeOfferKey,    kOfferFollowUpKeyA, kOfferFollowUpKeyB,  kOfferFormatKey,     kPickupHintKeys[0],
    kPickupHintKeys[1],  kPickupHintKeys[2], kPickupHintKeys[3],  kPickupHintKeys[4],  kPickupHintKeys[5],
    kPickupHintKeys[6]};
} // namespace Game::HudNames
