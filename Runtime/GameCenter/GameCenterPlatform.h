#pragma once
// The native half of the script class GameCenterPlatform: the local player,
// friends and other users with their photos, achievements, scores,
// leaderboards and the service's views, over the platform's game-centre
// framework (platform/sdk/gamecentre/SocialKit.h). Answers reach script code
// through GameCenterCallbacks.h; every function runs on the main thread.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <string>
#include <vector>

// Loads the framework and resolves its classes, once; true when the local
// player's class is there.
bool GameCenterAvailable();

void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
std::string GameCenterGetUserName();
std::string GameCenterGetUserID();
bool GameCenterIsUnderage();
// The stored photo while authenticated, else a new default image (stored).
ScriptingObjectRef GameCenterGetUserImage();

void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& ids);

void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double progress);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
void GameCenterReportScore(int64_t value, const std::string& leaderboard);
// The best score of a leaderboard, handed to "ScoreLoaderCallbackWrapper".
void GameCenterLoadTopScore(const std::string& leaderboard);

void GameCenterShowAchievementsUI();
// The identifier and time scope are taken and not applied: the view opens
// on its leaderboards page.
void GameCenterShowLeaderboardUI(const std::string& leaderboard, int32_t timeScope);

// Images as script Texture2D objects: 76 x 76 in format 5, and a photo's
// size with its PNG decoded into it.
ScriptingObjectRef CreateDefaultUserImage();

// Back to a fresh process's state, the framework's classes kept: no stored
// image, no achievement cache, nothing queued. Tests call it between cases.
void ResetGameCenterState();
