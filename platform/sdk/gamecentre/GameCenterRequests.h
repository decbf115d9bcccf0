#pragma once
// What the plugin does for each request, over a locked session: the
// answers it queues follow the message formats the script side reads.

#include "platform/sdk/gamecentre/GameCenterService.h"

#include <string>
#include <vector>

namespace gamecentre
{
// The player became authenticated: the answer, the achievements, the kept
// scores sent again, and the multiplayer object.
void OnAuthenticated(Session& session);
void OnLoggedOut(Session& session);

void LoadPlayers(Session& session, const std::vector<std::string>& ids, bool includeProfileImages);
void LoadPhoto(Session& session, const std::string& playerId);
void ReportScore(Session& session, int64_t value, const std::string& leaderboard);
void RetrieveScores(Session& session, bool friendsOnly, int32_t rangeLocation, int32_t rangeLength,
                    const std::string& leaderboard);
void RetrieveScoresForPlayer(Session& session, const std::string& playerId, const std::string& leaderboard);
void ReportAchievement(Session& session, const std::string& identifier, float percentComplete);
void SendAchievements(Session& session);
void SendCategories(Session& session);
void SendDescriptions(Session& session);
void ResetAchievements(Session& session);

std::vector<std::string> SplitIds(const std::string& commaSeparated);
} // namespace gamecentre
