/*
 * Bridges script calls to the game-centre functions: each entry point converts its arguments,
 * makes one call and converts the result. Managed strings and arrays become UTF-8 std::string
 * values and vectors before they are passed on, and text results go back through NewString. The
 * functions keep no state of their own. The loads return nothing here; their answers reach scripts
 * later through callbacks.
 */
#include "Runtime/GameCenter/GameCenterInternalCalls.h"

#include "Runtime/GameCenter/GameCenterLeaderboards.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

#include <string>
#include <vector>

namespace GameCenterInternalCalls
{
namespace
{
// The time scope given when a script opens the leaderboard view without choosing one.
constexpr int32_t kAllTime = 2;

ScriptingStringRef NewString(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

// Copies the identifiers in array order, duplicates included. A null array gives an empty list,
// the same as an array of length 0. The cast is unchecked, so the elements must be strings.
std::vector<std::string> Strings(brisol::Array* array)
{
    std::vector<std::string> strings;
    if (array == nullptr)
        return strings;
    for (size_t i = 0; i < array->GetLength(); ++i)
        strings.push_back(ScriptingStringToUTF8(static_cast<brisol::String*>(array->GetObject(i).Get())));
    return strings;
}
} // namespace

void Internal_Authenticate()
{
    GameCenterAuthenticate();
}

// Truth values cross to scripts as a 32-bit 1 or 0.
int32_t Internal_Authenticated()
{
    return GameCenterIsAuthenticated() ? 1 : 0;
}

ScriptingStringRef Internal_UserName()
{
    return NewString(GameCenterGetUserName());
}

ScriptingStringRef Internal_UserID()
{
    return NewString(GameCenterGetUserID());
}

int32_t Internal_Underage()
{
    return GameCenterIsUnderage() ? 1 : 0;
}

ScriptingObjectRef Internal_UserImage()
{
    return GameCenterGetUserImage();
}

void Internal_LoadFriends()
{
    GameCenterLoadFriends();
}

// With a null or empty array no player lookup starts; the users trigger is queued straight away if
// the service is available.
void Internal_LoadUsers(brisol::Array* userIds)
{
    GameCenterLoadUsers(Strings(userIds));
}

void Internal_LoadAchievementDescriptions()
{
    GameCenterLoadAchievementDescriptions();
}

void Internal_LoadAchievements()
{
    GameCenterLoadAchievements();
}

void Internal_ReportProgress(brisol::String* identifier, double progress)
{
    GameCenterReportProgress(ScriptingStringToUTF8(identifier), progress);
}

void Internal_ResetAllAchievements()
{
    GameCenterResetAllAchievements();
}

// Any value other than 0 turns the banner on, so 1 and -1 act alike.
void Internal_ShowDefaultAchievementBanner(int32_t value)
{
    GameCenterShowDefaultAchievementBanner(value != 0);
}

void Internal_ShowAchievementsUI()
{
    GameCenterShowAchievementsUI();
}

void Internal_ReportScore(int64_t score, brisol::String* leaderboard)
{
    GameCenterReportScore(score, ScriptingStringToUTF8(leaderboard));
}

void Internal_LoadScores(brisol::String* leaderboard)
{
    GameCenterLoadTopScore(ScriptingStringToUTF8(leaderboard));
}

// Passes an empty identifier with the all-time scope.
void Internal_ShowLeaderboardUI()
{
    GameCenterShowLeaderboardUI({}, kAllTime);
}

void Internal_ShowSpecificLeaderboardUI(brisol::String* leaderboard, int32_t timeScope)
{
    GameCenterShowLeaderboardUI(ScriptingStringToUTF8(leaderboard), timeScope);
}

void GcLeaderboard_Internal_LoadScores(brisol::Object* self, brisol::String* identifier, int32_t rangeStart,
                                       int32_t rangeLength, int32_t playerScope, int32_t timeScope)
{
    GcLeaderboardLoadScores(self, ScriptingStringToUTF8(identifier), rangeStart, rangeLength, playerScope,
                            timeScope);
}

void GcLeaderboard_Internal_LoadScoresWithUsers(brisol::Object* self, brisol::String* identifier,
                                                int32_t timeScope, brisol::Array* userIds)
{
    GcLeaderboardLoadScoresWithUsers(self, ScriptingStringToUTF8(identifier), timeScope, Strings(userIds));
}

// Also 0 when the object has no record yet, so scripts may ask before any load.
int32_t GcLeaderboard_Loading(brisol::Object* self)
{
    return GcLeaderboardLoading(self) ? 1 : 0;
}

void GcLeaderboard_Dispose(brisol::Object* self)
{
    GcLeaderboardDispose(self);
}
} // namespace GameCenterInternalCalls
