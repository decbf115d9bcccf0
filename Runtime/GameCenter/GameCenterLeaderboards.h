#pragma once
// The native record behind one script GcLeaderboard: the framework's
// leaderboard and the script object its results go to. The script object
// keeps the record's address in its first field.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <string>
#include <vector>

// A new record in the object's handle; the one it replaces is freed once no
// load in flight uses it.
void GcLeaderboardLoadScores(brisol::Object* leaderboard, const std::string& identifier, int32_t rangeStart,
                             int32_t rangeLength, int32_t playerScope, int32_t timeScope);
// The first ten global ranks of the given users, loaded once they are looked up.
void GcLeaderboardLoadScoresWithUsers(brisol::Object* leaderboard, const std::string& identifier,
                                      int32_t timeScope, const std::vector<std::string>& userIds);
// False without a record or a framework leaderboard.
bool GcLeaderboardLoading(brisol::Object* leaderboard);
// Frees the record; the handle becomes zero.
void GcLeaderboardDispose(brisol::Object* leaderboard);
