#pragma once

// GameCenterBinding stands in for the game-centre plugin, which this system
// has no service for: it keeps, per achievement identifier, the highest
// completion percentage reported while the game runs, as the service would
// hold it, and per leaderboard the best score reported. Percentages are
// clamped to 0..100; an empty identifier is refused with an
// ArgumentException, as the service refuses it. No game centre is reachable
// here: it is unavailable and nobody is signed in unless a test says
// otherwise, and a request to show its leaderboard is only recorded. A
// sign-in request is only counted: its answer, one of GameCenterManager's
// events, comes when a test raises it.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game
{
class GameCenterBinding
{
public:
    static void ReportAchievement(const std::string& identifier, float percent);
    // The percentage held for the identifier, or -1 when none was reported.
    static float GetReportedPercent(const std::string& identifier);
    static void ClearReported();
    // Forgets every achievement's percentage, as the service's reset does.
    static void ResetAchievements() { ClearReported(); }
    static void ReportScore(int64_t score, const std::string& leaderboard);
    // The best score reported to the board, or -1 when none was.
    static int64_t GetReportedScore(const std::string& leaderboard);

    static bool IsGameCenterAvailable() { return *available; }
    static bool IsPlayerAuthenticated() { return *authenticated; }
    static std::string PlayerId() { return *playerId; }
    static void ShowLeaderboardWithTimeScope(int32_t timeScope) { shownTimeScopes->push_back(timeScope); }
    static const std::vector<int32_t>& ShownTimeScopes() { return *shownTimeScopes; }
    static void AuthenticateLocalPlayer() { authenticationRequests = *authenticationRequests + 1; }

    static inline brisol::ClassStatic<bool> available{false};
    static inline brisol::ClassStatic<bool> authenticated{false};
    static inline brisol::ClassStatic<std::string> playerId;
    static inline brisol::ClassStatic<std::vector<int32_t>> shownTimeScopes;
    static inline brisol::ClassStatic<int32_t> authenticationRequests{0};

private:
    static std::map<std::string, float>& Reported();
    static std::map<std::string, int64_t>& Scores();
};
} // namespace Game
