#pragma once
// Stands in for the native game-centre plugin and the platform service
// behind it, which this machine has no server for. The plain C entry points
// are what the script binding calls; answers go to the engine object
// "GameCenterManager" (and "GameCenterMultiplayerManager") through the
// engine hooks, queued for the next frame.
//
// The service itself is a model the control "gamecentre" fills, as a user
// and the service would on the device (verbs and arguments, one line each):
//   available 0|1            the service exists (off at start: no server here)
//   authenticate ALIAS ID    the player signs in (also without a request)
//   deny TEXT                the pending sign-in fails with TEXT
//                            (from system 6.0 on a sign-in request opens the
//                            service's view until one of these, or `close`)
//   logout                   the player signs out
//   underage 0|1
//   player ID FRIEND ALIAS   a player the service knows (FRIEND 0|1)
//   score BOARD ID VALUE     a score on a leaderboard
//   leaderboard ID TITLE
//   description ID POINTS HIDDEN TITLE
//   fail OPERATION TEXT      OPERATION fails with TEXT until `succeed`
//   succeed OPERATION        (report, retrieve, players, friends, photo,
//                            categories, achievement, achievements, reset,
//                            metadata, image)
//   selector NAME 0|1        whether the framework answers an optional selector
//                            (SocialKit.h)
//   hold 0|1                 the framework's photo and achievement-image
//                            answers wait until answered (off at start)
//   answer photo ID | answer image ID   those held answers arrive now
//   close                    the user closes the top game-centre view (the
//                            framework's own sign-in or view without one)
//   invite                   another player invites: the matchmaker opens
//   matched COUNT            the matchmaker found a match (COUNT still expected)
//   cancel                   the user cancels the matchmaker
//   connect ID | disconnect ID | speaking ID | silent ID   a match player's state
// Every verb answers false when its arguments do not read.
//
// Failed scores are kept in "kFailedScores.archive" in the application's
// home folder; photos are PNG files in Documents.

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
// Queries. Texts come back as heap copies the caller frees, or null.
bool GameCenterPluginIsAvailable();
bool GameCenterPluginIsPlayerAuthenticated();
char* GameCenterPluginPlayerAlias();
char* GameCenterPluginPlayerId();
bool GameCenterPluginIsUnderage();

// Requests: texts are borrowed for the call; a null text reads as "".
void GameCenterPluginAuthenticateLocalPlayer();
void GameCenterPluginRetrieveFriends(bool includeProfileImages);
void GameCenterPluginLoadPlayerData(const char* commaSeparatedIds, bool includeProfileImages);
void GameCenterPluginLoadProfilePhotoForLocalPlayer();
void GameCenterPluginLoadLeaderboardCategoryTitles();
void GameCenterPluginReportScore(int64_t score, const char* leaderboardId);
void GameCenterPluginShowLeaderboard(int32_t timeScope, const char* leaderboardId);
void GameCenterPluginRetrieveScores(bool friendsOnly, int32_t timeScope, int32_t rangeLocation,
                                    int32_t rangeLength, const char* leaderboardId);
void GameCenterPluginRetrieveScoresForPlayerId(const char* playerId, const char* leaderboardId);
void GameCenterPluginReportAchievement(const char* identifier, float percentComplete);
void GameCenterPluginGetAchievements();
void GameCenterPluginResetAchievements();
void GameCenterPluginShowAchievements();
void GameCenterPluginRetrieveAchievementMetadata();
void GameCenterPluginShowCompletionBannerForAchievements();
}

namespace gamecentre
{
// What tests read back of the service model and the plugin.
struct ReportedScore
{
    std::string leaderboard;
    int64_t value = 0;
};
std::vector<ReportedScore> ReportedScores();
// The percentage the service holds for the achievement, -1 when none.
float ReportedPercent(const std::string& identifier);
// The views shown, in order: "leaderboard SCOPE [BOARD]" or "achievements".
std::vector<std::string> ShownViews();
int OpenViewCount();
// The sign-in requests that reached an available service.
int AuthenticationRequestCount();
bool CompletionBannerShown();

// Back to the state of a fresh process with no service (the files on disk
// stay); tests call it between cases.
void ResetStandIn();

// The control's verbs, as the stand-in control "gamecentre" takes them.
bool Control(const std::string& verb, const std::string& arguments);
} // namespace gamecentre
