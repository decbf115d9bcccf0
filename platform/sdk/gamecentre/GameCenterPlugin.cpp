/*
 * The C entry points check the state, turn borrowed C texts into strings and pass the work to the
 * request functions, which answer by message rather than by return value. Every call makes its own
 * Session, through which the service model and the plugin's state carry over from one call to the
 * next. Requests do nothing when Manager() gives nothing, and queries then answer false or null.
 * The functions at the end read the same state back for tests and reset it.
 */
#include "platform/sdk/gamecentre/GameCenterPlugin.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/gamecentre/GameCenterRequests.h"

#include <cstdlib>
#include <cstring>

using gamecentre::Session;

namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// The copy comes from strdup, so it is released with free, not delete. No value gives null, while
// an empty text gives an empty copy.
char* HeapCopy(const std::optional<std::string>& text)
{
    return text ? ::strdup(text->c_str()) : nullptr;
}

// The control is there from the moment the plugin is part of the program,
// before any request, so a replay can drive it from its first frame.
const bool s_ControlRegistered = [] {
    // Runs while the program's globals are initialised; the bool exists only to give the call a
    // place. The views are turned into strings because Control takes strings.
    foundation::RegisterStandInControl("gamecentre", [](std::string_view verb, std::string_view arguments) {
        return gamecentre::Control(std::string(verb), std::string(arguments));
    });
    return true;
}();
} // namespace

extern "C" {
bool GameCenterPluginIsAvailable()
{
    return Session().Available();
}

bool GameCenterPluginIsPlayerAuthenticated()
{
    Session session;
    return session.Manager() && session.service.authenticated;
}

char* GameCenterPluginPlayerAlias()
{
    Session session;
    return session.Manager() ? HeapCopy(session.service.alias) : nullptr;
}

char* GameCenterPluginPlayerId()
{
    Session session;
    return session.Manager() ? HeapCopy(session.service.playerId) : nullptr;
}

bool GameCenterPluginIsUnderage()
{
    Session session;
    return session.Manager() && session.service.underage;
}

// Only marks the sign-in as pending; a later control verb decides how it ends. A call while a
// player is signed in is counted but leaves nothing pending.
void GameCenterPluginAuthenticateLocalPlayer()
{
    Session session;
    if (!session.Manager())
        return;
    foundation::SystemLog("authenticateLocalPlayer");
    ++session.plugin.authenticationRequests;
    if (!session.service.authenticated)
        session.service.signInPending = true;
}

// Two operations can fail here: "friends" before the ids are gathered, and "players" inside
// LoadPlayers. Both are reported as a player data failure.
void GameCenterPluginRetrieveFriends(bool includeProfileImages)
{
    Session session;
    if (!session.Manager() || !session.service.authenticated)
        return;
    if (const std::string* failure = session.Failure("friends"))
    {
        session.Send("loadPlayerDataDidFail", *failure);
        return;
    }
    std::vector<std::string> friends;
    for (const auto& [id, player] : session.service.players)
        if (player.isFriend)
            friends.push_back(id);
    // Without friends the empty list is sent directly, so a failure set for "players" plays no
    // part.
    if (friends.empty())
        session.Send("loadPlayerDataDidLoad", "[]");
    else
        gamecentre::LoadPlayers(session, friends, includeProfileImages);
}

void GameCenterPluginLoadPlayerData(const char* commaSeparatedIds, bool includeProfileImages)
{
    Session session;
    if (session.Manager())
        gamecentre::LoadPlayers(session, gamecentre::SplitIds(Text(commaSeparatedIds)), includeProfileImages);
}

void GameCenterPluginLoadProfilePhotoForLocalPlayer()
{
    Session session;
    if (!session.Manager())
        return;
    // The id is tested as well, because the other branch dereferences it.
    if (!session.service.authenticated || !session.service.playerId)
        session.Send("loadProfilePhotoDidFail", "the local player is not signed in");
    else
        gamecentre::LoadPhoto(session, *session.service.playerId);
}

void GameCenterPluginLoadLeaderboardCategoryTitles()
{
    Session session;
    if (session.Manager())
        gamecentre::SendCategories(session);
}

void GameCenterPluginReportScore(int64_t score, const char* leaderboardId)
{
    Session session;
    if (session.Manager())
        gamecentre::ReportScore(session, score, Text(leaderboardId));
}

// Scope 2 with board "b1" is recorded as "leaderboard 2 b1", and with a null board as "leaderboard
// 2". Tests compare these texts through ShownViews.
void GameCenterPluginShowLeaderboard(int32_t timeScope, const char* leaderboardId)
{
    Session session;
    if (!session.Manager())
        return;
    std::string shown = "leaderboard " + std::to_string(timeScope);
    if (leaderboardId != nullptr)
        shown += " " + Text(leaderboardId);
    session.OpenView("leaderboard", shown);
}

// The time scope has no name because it is not used: scores of any date are considered.
void GameCenterPluginRetrieveScores(bool friendsOnly, int32_t, int32_t rangeLocation, int32_t rangeLength,
                                    const char* leaderboardId)
{
    Session session;
    if (session.Manager())
        gamecentre::RetrieveScores(session, friendsOnly, rangeLocation, rangeLength, Text(leaderboardId));
}

void GameCenterPluginRetrieveScoresForPlayerId(const char* playerId, const char* leaderboardId)
{
    Session session;
    if (session.Manager())
        gamecentre::RetrieveScoresForPlayer(session, Text(playerId), Text(leaderboardId));
}

void GameCenterPluginReportAchievement(const char* identifier, float percentComplete)
{
    Session session;
    if (session.Manager())
        gamecentre::ReportAchievement(session, Text(identifier), percentComplete);
}

void GameCenterPluginGetAchievements()
{
    Session session;
    if (session.Manager())
        gamecentre::SendAchievements(session);
}

void GameCenterPluginResetAchievements()
{
    Session session;
    if (session.Manager())
        gamecentre::ResetAchievements(session);
}

void GameCenterPluginShowAchievements()
{
    Session session;
    if (session.Manager())
        session.OpenView("achievements", "achievements");
}

void GameCenterPluginRetrieveAchievementMetadata()
{
    Session session;
    if (session.Manager())
        gamecentre::SendDescriptions(session);
}

// Stays on until the state is reset; ReportAchievement reads it.
void GameCenterPluginShowCompletionBannerForAchievements()
{
    Session session;
    if (session.Manager())
        session.plugin.completionBanner = true;
}
}

namespace gamecentre
{
std::vector<ReportedScore> ReportedScores()
{
    // Returned by value, so the list is copied before the temporary Session ends.
    return Session().service.reported;
}

// Looks at what the service holds, not at the plugin's cache, which can differ after a failed or a
// lower report.
float ReportedPercent(const std::string& identifier)
{
    Session session;
    const auto found = session.service.achievements.find(identifier);
    return found == session.service.achievements.end() ? -1.0f : found->second.percentComplete;
}

std::vector<std::string> ShownViews()
{
    return Session().plugin.shownViews;
}

int OpenViewCount()
{
    return static_cast<int>(Session().plugin.openViews.size());
}

int AuthenticationRequestCount()
{
    return Session().plugin.authenticationRequests;
}

bool CompletionBannerShown()
{
    return Session().plugin.completionBanner;
}

void ResetStandIn()
{
    Session session;
    // CloseView answers with the kind of view it closed, and an empty text ends the loop. This has
    // to come before the plugin model, which holds the open views, is replaced.
    while (!session.CloseView().empty())
    {
    }
    session.service = ServiceModel();
    session.plugin = PluginModel();
}
} // namespace gamecentre
