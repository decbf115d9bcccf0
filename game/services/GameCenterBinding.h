#pragma once

// GameCenterBinding stands in for the game-centre plugin, which this system
// has no service for: it keeps, per achievement identifier, the highest
// completion percentage reported while the game runs, as the service would
// hold it. Percentages are clamped to 0..100.

#include <map>
#include <string>

namespace Game
{
class GameCenterBinding
{
public:
    static void ReportAchievement(const std::string& identifier, float percent);
    // The percentage held for the identifier, or -1 when none was reported.
    static float GetReportedPercent(const std::string& identifier);
    static void ClearReported();

private:
    static std::map<std::string, float>& Reported();
};
} // namespace Game
