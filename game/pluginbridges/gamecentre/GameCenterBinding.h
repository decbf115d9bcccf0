#pragma once

// GameCenterBinding: the game's way to the platform's game centre. Every
// operation calls the native plugin at once and makes no platform check;
// queries answer at once, requests answer later through GameCenterManager's
// events. While the service is not available every query answers false or
// null and no request is ever answered: the game asks IsGameCenterAvailable
// first.

#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace Game
{
// Passed to the platform unchanged.
enum GameCenterLeaderboardTimeScope : int32_t
{
    kTimeScopeToday = 0,
    kTimeScopeWeek = 1,
    kTimeScopeAllTime = 2,
};

class GameCenterBinding
{
public:
    static bool IsGameCenterAvailable();
    static void AuthenticateLocalPlayer();
    static bool IsPlayerAuthenticated();
    // Whatever the platform holds, also before authentication; null when it
    // holds no text.
    static brisol::Ref<brisol::String> PlayerAlias();
    static brisol::Ref<brisol::String> PlayerId();
    static bool IsUnderage();

    static void RetrieveFriendsIncludingProfileImages(bool includeProfileImages);
    // The ids go as one text joined by ","; a null element adds nothing
    // between its commas. A null array raises ArgumentNullException before
    // anything reaches the plugin.
    static void LoadPlayerData(const brisol::Ref<brisol::Array>& playerIds, bool includeProfileImages);
    static void LoadProfilePhotoForLocalPlayer();
    static void LoadLeaderboardCategoryTitles();

    static void ReportScore(int64_t score, const std::string& leaderboardId);
    static void ShowLeaderboardWithTimeScope(int32_t timeScope);
    static void ShowLeaderboardWithTimeScopeAndCategory(int32_t timeScope, const std::string& leaderboardId);
    static void RetrieveScores(bool friendsOnly, int32_t timeScope, int32_t rangeLocation, int32_t rangeLength);
    static void RetrieveScoresForCategory(bool friendsOnly, int32_t timeScope, int32_t rangeLocation,
                                          int32_t rangeLength, const std::string& leaderboardId);
    static void RetrieveScoresForPlayerId(const std::string& playerId);
    static void RetrieveScoresForPlayerIdAndCategory(const std::string& playerId, const std::string& leaderboardId);

    static void ReportAchievement(const std::string& identifier, float percentComplete);
    static void GetAchievements();
    static void ResetAchievements();
    static void ShowAchievements();
    static void RetrieveAchievementMetadata();
    // Cannot be undone for the rest of the process.
    static void ShowCompletionBannerForAchievements();
};
} // namespace Game
