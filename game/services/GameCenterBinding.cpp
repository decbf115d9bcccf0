/*
 * Reports, lookups and clearing share one map, built on first use and kept until the program ends.
 */
#include "game/services/GameCenterBinding.h"

#include <algorithm>
#include <cmath>

namespace Game
{
std::map<std::string, float>& GameCenterBinding::Reported()
{
    static std::map<std::string, float> reported;
    return reported;
}

void GameCenterBinding::ReportAchievement(const std::string& identifier, float percent)
{
    // std::clamp lets NaN through and std::max(NaN, x) gives NaN, so one stored NaN would block
    // later reports.
    if (std::isnan(percent))
        return;
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    auto [entry, added] = Reported().emplace(identifier, clamped);
    if (!added)
        entry->second = std::max(entry->second, clamped);
}

float GameCenterBinding::GetReportedPercent(const std::string& identifier)
{
    const auto found = Reported().find(identifier);
    return found == Reported().end() ? -1.0f : found->second;
}

void GameCenterBinding::ClearReported()
{
    Reported().clear();
}
} // namespace Game
