#pragma once

// The texts the missions panel shows: the all-done line, the words of each
// level reward kind (each holding "{0}" where the amount goes) and the
// sentence the reward popup shows ("{0}" the reward, "{1}" the new level).

#include "game/common/ShownKey.h"

namespace Game::MissionPanelKeys
{
inline constexpr char kAllDoneKey[] = "ui.missions.allDone";
inline constexpr char kRewardSentenceKey[] = "ui.missions.reward.sentence";
inline constexpr char kCoinsKey[] = "ui.missions.reward.coins";
inline constexpr char kGemsKey[] = "ui.missions.reward.gems";
inline constexpr char kOneGemKey[] = "ui.missions.reward.gem";
inline constexpr char kNothingKey[] = "ui.missions.reward.none";
inline constexpr char kHeadStartsKey[] = "ui.missions.reward.headStarts";
inline constexpr char kMysteryBoxesKey[] = "ui.missions.reward.mysteryBoxes";
inline constexpr char kBonusItemsKey[] = "ui.missions.reward.bonusItems";
inline constexpr char kLongHeadStartsKey[] = "ui.missions.reward.longHeadStarts";
// The row's text once its mission is done.
inline constexpr const char* kRowDoneKey = "ui.card.locked";

inline constexpr ShownKey kShownKeys[] = {
    kAllDoneKey, kRewardSentenceKey, kCoinsKey,        kGemsKey,       kOneGemKey,
    kNothingKey, kHeadStartsKey,     kMysteryBoxesKey, kBonusItemsKey, kLongHeadStartsKey};
} // namespace Game::MissionPanelKeys
