#pragma once

// The statistics labels the statistics screen and the run statistics panel
// share: the bests block and the lifetime totals block of the player record,
// each label the toolkit label of a child found by a fixed name.

#include "scriptapi/GameObject.h"

#include <cstdint>
#include <string>

namespace Game
{
namespace StatLabels
{
inline constexpr char kMultiplierSuffix[] = "x";
inline constexpr char kBestScore[] = "BestScore";
inline constexpr char kBestDistance[] = "BestDistance";
inline constexpr char kBestCoins[] = "BestCoins";
inline constexpr char kBestGems[] = "BestGems";
inline constexpr char kRuns[] = "Runs";
inline constexpr char kTotalDistance[] = "TotalDistance";
inline constexpr char kStatistic[] = "Statistic";
inline constexpr char kTotalGems[] = "TotalGems";

// Writes the text into the label of the block's named child. A block or
// label the prefab lacks is passed over: a screen whose content is not all
// there still shows, rather than failing the navigation that opened it.
void Write(const brisol::Ref<OrvexEngine::GameObject>& block, const char* child, const std::string& text);
// The number as the game writes every count: decimal, no grouping.
std::string Number(int64_t value);
void WriteBests(const brisol::Ref<OrvexEngine::GameObject>& block);
void WriteTotals(const brisol::Ref<OrvexEngine::GameObject>& block);
} // namespace StatLabels
} // namespace Game
