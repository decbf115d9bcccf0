/*
 * Declares the native functions behind two script classes and lists them, paired with their script
 * names, in one macro. ORVEX_GAMECENTER_INTERNAL_CALLS takes the name of another macro, X, and
 * expands it once per call with the full script name and the function. Code that includes this
 * header can thus build a table or register the calls without repeating the list. A declaration
 * alone does not put a function in the list; it needs its own entry in the macro.
 */
#pragma once
// The internal calls of the script classes GameCenterPlatform and
// GcLeaderboard: arguments converted, the leaderboard records kept, the rest
// done by the game-centre layer (GameCenterPlatform.h). They raise nothing.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace GameCenterInternalCalls
{
void Internal_Authenticate();
// Returns 1 or 0; the player may be signed in before any script has called Internal_Authenticate.
int32_t Internal_Authenticated();
ScriptingStringRef Internal_UserName();
ScriptingStringRef Internal_UserID();
int32_t Internal_Underage();
// Signed out, each call makes and stores a new default image, so two calls need not return the
// same object.
ScriptingObjectRef Internal_UserImage();
void Internal_LoadFriends();
// A null array counts as an empty list.
void Internal_LoadUsers(brisol::Array* userIds);
void Internal_LoadAchievementDescriptions();
void Internal_LoadAchievements();
// Progress is in percent, with 100 as complete. Once the achievement cache is loaded, a value that
// does not raise the stored one is answered with 0 and not sent.
void Internal_ReportProgress(brisol::String* identifier, double progress);
void Internal_ResetAllAchievements();
// An int32_t stands in for the script's truth value; nonzero means show.
void Internal_ShowDefaultAchievementBanner(int32_t value);
void Internal_ShowAchievementsUI();
void Internal_ReportScore(int64_t score, brisol::String* leaderboard);
// Not to be confused with the GcLeaderboard call of the same script name: this one fetches a
// single best score.
void Internal_LoadScores(brisol::String* leaderboard);
void Internal_ShowLeaderboardUI();
void Internal_ShowSpecificLeaderboardUI(brisol::String* leaderboard, int32_t timeScope);

// The GcLeaderboard calls take the script object first, because the native record is found through
// the handle in it.
void GcLeaderboard_Internal_LoadScores(brisol::Object* self, brisol::String* identifier, int32_t rangeStart,
                                       int32_t rangeLength, int32_t playerScope, int32_t timeScope);
void GcLeaderboard_Internal_LoadScoresWithUsers(brisol::Object* self, brisol::String* identifier,
                                                int32_t timeScope, brisol::Array* userIds);
int32_t GcLeaderboard_Loading(brisol::Object* self);
// Leaves the handle at zero, after which GcLeaderboard_Loading answers 0.
void GcLeaderboard_Dispose(brisol::Object* self);
} // namespace GameCenterInternalCalls

// Builds both halves of an entry from one token: Internal_UserName gives the text ending in
// "GameCenterPlatform::Internal_UserName" and the function
// GameCenterInternalCalls::Internal_UserName, so the two cannot drift apart.
#define ORVEX_GAMECENTER_PLATFORM_CALL(X, method)                                                            \
    X("OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #method, GameCenterInternalCalls::method)

// The GcLeaderboard entries are written out because their names differ on the two sides: the
// script's Loading maps to GcLeaderboard_Loading. The prefix also keeps both Internal_LoadScores
// functions apart in the shared namespace. Each line but the last needs its trailing backslash, or
// the list ends there.
#define ORVEX_GAMECENTER_INTERNAL_CALLS(X)                                                                   \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_Authenticate)                                                 \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_Authenticated)                                                \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_UserName)                                                     \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_UserID)                                                       \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_Underage)                                                     \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_UserImage)                                                    \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_LoadFriends)                                                  \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_LoadUsers)                                                    \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_LoadAchievementDescriptions)                                  \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_LoadAchievements)                                             \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ReportProgress)                                               \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ResetAllAchievements)                                         \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ShowDefaultAchievementBanner)                                 \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ShowAchievementsUI)                                           \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ReportScore)                                                  \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_LoadScores)                                                   \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ShowLeaderboardUI)                                            \
    ORVEX_GAMECENTER_PLATFORM_CALL(X, Internal_ShowSpecificLeaderboardUI)                                    \
    X("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores",                          \
      GameCenterInternalCalls::GcLeaderboard_Internal_LoadScores)                                            \
    X("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",                 \
      GameCenterInternalCalls::GcLeaderboard_Internal_LoadScoresWithUsers)                                   \
    X("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", GameCenterInternalCalls::GcLeaderboard_Loading) \
    X("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", GameCenterInternalCalls::GcLeaderboard_Dispose)
