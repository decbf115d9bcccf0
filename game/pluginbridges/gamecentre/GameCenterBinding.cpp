#include "game/pluginbridges/gamecentre/GameCenterBinding.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <cmath>

namespace Game
{
std::map<std::string, float>& GameCenterBinding::Reported()
{
    static std::map<std::string, float> reported;
    return reported;
}

std::map<std::string, int64_t>& GameCenterBinding::Scores()
{
    static std::map<std::string, int64_t> scores;
    return scores;
}

void GameCenterBinding::ReportAchievement(const std::string& identifier, float percent)
{
    if (identifier.empty())
        brisol::Raise<brisol::ArgumentException>("An achievement needs an identifier");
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
    Scores().clear();
}

void GameCenterBinding::ReportScore(int64_t score, const std::string& leaderboard)
{
    if (leaderboard.empty())
        brisol::Raise<brisol::ArgumentException>("A score needs a leaderboard");
    auto [entry, added] = Scores().emplace(leaderboard, score);
    if (!added)
        entry->second = std::max(entry->second, score);
}

int64_t GameCenterBinding::GetReportedScore(const std::string& leaderboard)
{
    const auto found = Scores().find(leaderboard);
    return found == Scores().end() ? -1 : found->second;
}
} // namespace Game
