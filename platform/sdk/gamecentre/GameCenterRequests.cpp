/*
 * Carries out the plugin's requests against the service model and sends each outcome as a message,
 * with lists written as JSON. Most requests first ask Session::Failure whether a failure was set
 * for their operation and, if so, send its text instead of a result. Achievements live twice, in
 * the service and in the plugin's cache, and the cache is what gets listed. Scores that cannot be
 * reported wait in the plugin's failed list, which is saved to disk and sent again by
 * OnAuthenticated.
 */
#include "platform/sdk/gamecentre/GameCenterRequests.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/WholeFile.h"
#include "platform/sdk/gamecentre/PhotoFileName.h"

#include <algorithm>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace gamecentre
{
namespace
{
using foundation::Number;
using foundation::Value;

// The platform's text when a request needs a signed-in player.
const std::string kNotAuthenticated =
    "The requested operation could not be completed because local player has not been authenticated.";
// Both texts are string objects, not literals, because ReportAchievement points at them with the
// same pointer type that Session::Failure returns.
const std::string kNoIdentifier = "The requested operation could not be completed because the identifier is invalid.";
// The photo the service hands out: a small square in a colour of the id.
constexpr int32_t kPhotoSide = 16;

// A value that cannot be written becomes an empty JSON array, so the receiver still gets text it
// can parse.
std::string JsonText(Value value)
{
    return foundation::WriteJson(value).value_or("[]");
}

Value Bool(bool flag)
{
    return Value(Number::Bool(flag));
}

Value Integer(int64_t value)
{
    return Value(Number::Integer(value));
}

// The score list with each found player's alias and friend flag on the first
// score of that player; a failed player load leaves the list as it is.
void MergePlayers(Session& session, foundation::Array& scores, const char* failedMethod)
{
    // The failure is only announced here. The callers go on and send their load message with the
    // unmerged list after it.
    if (const std::string* failure = session.Failure("players"))
    {
        session.Send(failedMethod, *failure);
        return;
    }
    std::vector<std::string> merged;
    for (Value& score : scores)
    {
        // Used without a check: every element must be a dictionary with a "playerId" text, as
        // ScoreObject builds it.
        auto& entry = *score.As<foundation::Dictionary>();
        const std::string id = *entry["playerId"].As<std::string>();
        const auto player = session.service.players.find(id);
        // If G1 holds ranks 1 and 3, only the entry with rank 1 gets the alias and friend flag.
        // Scores of players the service does not know stay without either.
        if (player == session.service.players.end() || std::count(merged.begin(), merged.end(), id) != 0)
            continue;
        merged.push_back(id);
        entry["alias"] = Value(player->second.alias);
        entry["isFriend"] = Bool(player->second.isFriend);
    }
}

// The board's scores, best first, with their ranks from 1.
std::vector<std::pair<int32_t, ServiceScore>> RankedScores(const ServiceModel& service, const std::string& board,
                                                           bool friendsOnly)
{
    std::vector<ServiceScore> scores;
    for (const ServiceScore& score : service.scores)
    {
        if (score.leaderboard != board)
            continue;
        const auto player = service.players.find(score.playerId);
        // The local player counts among the friends, so a friends-only list still shows their own
        // scores.
        const bool friendOrSelf = score.playerId == service.playerId.value_or("") ||
                                  (player != service.players.end() && player->second.isFriend);
        if (!friendsOnly || friendOrSelf)
            scores.push_back(score);
    }
    // The sort is stable, so equal scores stay in the order they were added. Ranks are plain
    // positions: 50, 50, 30 get 1, 2, 3. They are given after the filter, so a friends-only rank
    // is the place among friends.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const ServiceScore& a, const ServiceScore& b) { return a.value > b.value; });
    std::vector<std::pair<int32_t, ServiceScore>> ranked;
    for (size_t index = 0; index < scores.size(); ++index)
        ranked.emplace_back(static_cast<int32_t>(index + 1), scores[index]);
    return ranked;
}

Value ScoreObject(const std::pair<int32_t, ServiceScore>& ranked)
{
    const ServiceScore& score = ranked.second;
    return Value(foundation::Dictionary{{"category", Value(score.leaderboard)},
                                        {"date", Value(Number::Real(score.date))},
                                        {"formattedValue", Value(std::to_string(score.value))},
                                        {"playerId", Value(score.playerId)},
                                        {"rank", Integer(ranked.first)},
                                        {"value", Integer(score.value)}});
}

// An empty id means the first leaderboard added. With none added it stays empty, and then only
// scores stored under an empty board name match.
std::string DefaultBoard(const ServiceModel& service, const std::string& board)
{
    if (!board.empty() || service.leaderboards.empty())
        return board;
    return service.leaderboards.front().first;
}

// One flat colour from the low three bytes of the id's hash: a hash ending in 0x332211 gives red
// 0x11, green 0x22, blue 0x33. Alpha is 255, and the result is 16 * 16 * 4 = 1024 bytes.
std::vector<uint8_t> PhotoPixels(const std::string& playerId)
{
    const size_t hash = std::hash<std::string>()(playerId);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(kPhotoSide) * kPhotoSide * 4);
    for (int32_t pixel = 0; pixel < kPhotoSide * kPhotoSide; ++pixel)
        for (uint8_t channel : {static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8),
                                static_cast<uint8_t>(hash >> 16), static_cast<uint8_t>(255)})
            rgba.push_back(channel);
    return rgba;
}
} // namespace

// Empty pieces are dropped: "a,,b," gives "a" and "b", and an empty text gives no ids. Spaces are
// kept as part of an id.
std::vector<std::string> SplitIds(const std::string& commaSeparated)
{
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= commaSeparated.size())
    {
        // find gives npos after the last comma; the minimum turns that into the text's end, so the
        // last piece is cut like the others and start then passes the end, which stops the loop.
        const size_t comma = std::min(commaSeparated.find(',', start), commaSeparated.size());
        if (comma > start)
            ids.push_back(commaSeparated.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

// Expects the service's alias and id to be set already. The messages go out in a fixed order: the
// sign-in, the achievements or their failure, then one for each kept score that gets through.
void OnAuthenticated(Session& session)
{
    session.Send("playerDidAuthenticate", session.service.alias.value_or(""));
    if (const std::string* failure = session.Failure("achievements"))
        session.Send("loadAchievementsDidFail", *failure);
    else
    {
        // The service's entry replaces a cached one with the same identifier. Entries only the
        // cache has stay and are listed with the rest.
        for (const auto& [identifier, achievement] : session.service.achievements)
            session.plugin.achievementCache[identifier] = achievement;
        SendAchievements(session);
    }
    std::vector<KeptScore>& kept = session.plugin.failedScores;
    foundation::SystemLog("retrying send of %i failed scores", static_cast<int>(kept.size()));
    const size_t before = kept.size();
    // Collected apart because the loop is still walking `kept`; dropping elements from it here
    // would invalidate the iteration.
    std::vector<KeptScore> stillFailing;
    for (const KeptScore& score : kept)
    {
        // A score that fails again is only logged, with no second failure message, since
        // ReportScore sent one when it was first kept.
        if (session.Failure("report") != nullptr)
        {
            foundation::SystemLog("retry of failed score failed again");
            stillFailing.push_back(score);
            continue;
        }
        session.service.reported.push_back({score.leaderboard, score.value});
        session.Send("reportScoreDidFinish", score.leaderboard);
        foundation::SystemLog("removing successfully sent failed score from archive");
    }
    kept = std::move(stillFailing);
    // `kept` refers to the plugin's own list, so the assignment above must come before the save.
    // If nothing got through, the archive already matches and is not rewritten.
    if (kept.size() != before)
        session.SaveFailedScores();
    session.plugin.multiplayerCreated = true;
}

// The cache is emptied so that the next player does not see this one's achievements. The failed
// scores are left in place for the next sign-in.
void OnLoggedOut(Session& session)
{
    session.plugin.achievementCache.clear();
    session.plugin.multiplayerCreated = false;
    session.plugin.inMatch = false;
    session.Send("playerDidLogOut", "");
}

// Ids the service does not know are left out without a message, so the answer can be shorter than
// the request, down to "[]".
void LoadPlayers(Session& session, const std::vector<std::string>& ids, bool includeProfileImages)
{
    if (const std::string* failure = session.Failure("players"))
    {
        session.Send("loadPlayerDataDidFail", *failure);
        return;
    }
    foundation::Array players;
    for (const std::string& id : ids)
    {
        const auto player = session.service.players.find(id);
        if (player == session.service.players.end())
            continue;
        // Each photo sends its own message, so these arrive before the player list. A photo that
        // fails does not keep its player out of the list.
        if (includeProfileImages)
            LoadPhoto(session, id);
        players.push_back(Value(foundation::Dictionary{{"alias", Value(player->second.alias)},
                                                       {"isFriend", Bool(player->second.isFriend)},
                                                       {"playerId", Value(id)}}));
    }
    session.Send("loadPlayerDataDidLoad", JsonText(Value(std::move(players))));
}

// Answers with the path of a PNG file, not with the image itself. A file already there is used as
// it is, so a failure set for "photo" only shows for players whose photo has not been stored yet.
void LoadPhoto(Session& session, const std::string& playerId)
{
    const std::string documents = foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    if (documents.empty())
    {
        session.Send("loadProfilePhotoDidFail", "there is no Documents folder");
        return;
    }
    const std::string path = documents + "/" + PhotoFileName(playerId);
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0)
    {
        foundation::SystemLog("profile image already exists on disk. not redownloading it");
        session.Send("loadProfilePhotoDidLoad", path);
        return;
    }
    if (const std::string* failure = session.Failure("photo"))
    {
        session.Send("loadProfilePhotoDidFail", *failure);
        return;
    }
    const std::vector<uint8_t> pixels = PhotoPixels(playerId);
    std::vector<uint8_t> png;
    std::string error;
    // The file is written only if the encoding succeeded; `error` then holds the text of whichever
    // step failed.
    if (!foundation::EncodePng(pixels.data(), kPhotoSide, kPhotoSide, png, &error) ||
        !foundation::WriteWholeFile(path, std::string(png.begin(), png.end()), &error))
    {
        session.Send("loadProfilePhotoDidFail", error);
        return;
    }
    // Left out of device backups, as the service's photos can be fetched again.
    const char excluded = 1;
    ::setxattr(path.c_str(), "user.com.apple.MobileBackup", &excluded, 1, 0);
    // The result of setting the attribute is not looked at, so a file system without extended
    // attributes still gives a loaded photo.
    session.Send("loadProfilePhotoDidLoad", path);
}

void ReportScore(Session& session, int64_t value, const std::string& leaderboard)
{
    const std::string* failure = session.Failure("report");
    // A score reported while signed out is kept just like one the service refused. Both send the
    // leaderboard id, not the reason.
    if (failure != nullptr || !session.service.authenticated)
    {
        foundation::SystemLog("saving failed score to archive");
        // KeptScore takes the value first and ReportedScore, further down, the leaderboard first;
        // the order in the braces has to follow each type.
        session.plugin.failedScores.push_back({value, leaderboard});
        session.SaveFailedScores();
        session.Send("reportScoreDidFail", leaderboard);
        return;
    }
    session.service.reported.push_back({leaderboard, value});
    // Added to the board as well, so the next retrieval ranks the new score. An earlier score of
    // the same player is not replaced.
    session.service.scores.push_back(
        {leaderboard, session.service.playerId.value_or(""), value, foundation::GetWallClockTime()});
    session.Send("reportScoreDidFinish", leaderboard);
}

// Sends one page of a board. Each entry also carries maxRange, the number of scores after the
// friends filter, so the receiver can tell how much more there is.
void RetrieveScores(Session& session, bool friendsOnly, int32_t rangeLocation, int32_t rangeLength,
                    const std::string& leaderboard)
{
    if (const std::string* failure = session.Failure("retrieve"))
    {
        session.Send("retrieveScoresDidFail", *failure);
        return;
    }
    const auto ranked = RankedScores(session.service, DefaultBoard(session.service, leaderboard), friendsOnly);
    const int32_t maxRange = static_cast<int32_t>(ranked.size());
    foundation::SystemLog("maxRange: %i", maxRange);
    // The range counts from 1, as the service's does.
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(rangeLocation) - 1, 0);
    // Location 2 and length 3 on a board of 10 give first 1 and end 4, so ranks 2 to 4. A location
    // below 1 starts at the top, and one past the last score or a length below 1 gives an empty
    // list. The sums are done in 64 bits so that extreme ranges cannot overflow.
    const int64_t end = std::min<int64_t>(first + std::max<int32_t>(rangeLength, 0), maxRange);
    foundation::Array scores;
    for (int64_t index = first; index < end; ++index)
    {
        Value score = ScoreObject(ranked[static_cast<size_t>(index)]);
        (*score.As<foundation::Dictionary>())["maxRange"] = Integer(maxRange);
        scores.push_back(std::move(score));
    }
    if (!scores.empty())
        MergePlayers(session, scores, "retrieveScoresDidFail");
    session.Send("retrieveScoresDidLoad", JsonText(Value(std::move(scores))));
}

void RetrieveScoresForPlayer(Session& session, const std::string& playerId, const std::string& leaderboard)
{
    if (const std::string* failure = session.Failure("retrieve"))
    {
        // A failure sends two messages here, the error and then an empty result, where
        // RetrieveScores sends only the error.
        session.Send("retrieveScoresForPlayerIdDidFail", *failure);
        session.Send("retrieveScoresForPlayerIdDidLoad", "[]");
        return;
    }
    foundation::Array scores;
    // The whole board is ranked before the player's scores are picked out, so the ranks are places
    // on the board: a player's only score can have rank 7.
    for (const auto& ranked : RankedScores(session.service, DefaultBoard(session.service, leaderboard), false))
        if (ranked.second.playerId == playerId)
            scores.push_back(ScoreObject(ranked));
    if (!scores.empty())
        MergePlayers(session, scores, "retrieveScoresForPlayerIdDidFail");
    session.Send("retrieveScoresForPlayerIdDidLoad", JsonText(Value(std::move(scores))));
}

void ReportAchievement(Session& session, const std::string& identifier, float percentComplete)
{
    // The cache takes the new percentage before any check, so SendAchievements lists it even if
    // the report fails. Its date moves only on success.
    ServiceAchievement& cached = session.plugin.achievementCache[identifier];
    if (session.plugin.completionBanner)
        foundation::SystemLog("showing the completion banner for %s", identifier.c_str());
    cached.percentComplete = percentComplete;
    const std::string* failure = session.Failure("achievement");
    // The checks rank the reasons: a failure set by the control wins over an empty identifier, and
    // that over a missing sign-in.
    if (failure == nullptr && identifier.empty())
        failure = &kNoIdentifier;
    if (failure == nullptr && !session.service.authenticated)
        failure = &kNotAuthenticated;
    if (failure != nullptr)
    {
        session.Send("reportAchievementDidFail", *failure);
        return;
    }
    cached.lastReportedDate = foundation::GetWallClockTime();
    // Reports of 50 and then 30 leave 30 in the cache and 50 here; the next sign-in copies the 50
    // back into the cache.
    ServiceAchievement& held = session.service.achievements[identifier];
    // The service keeps the best percentage it was told.
    held.percentComplete = std::max(held.percentComplete, percentComplete);
    held.lastReportedDate = cached.lastReportedDate;
    session.Send("reportAchievementDidFinish", identifier);
}

// Lists the cache without asking the service, so no failure is looked up here; OnAuthenticated
// checks "achievements" itself before it calls this. An entry is completed from 100 percent on, so
// 99.9 is not.
void SendAchievements(Session& session)
{
    foundation::Array achievements;
    for (const auto& [identifier, achievement] : session.plugin.achievementCache)
        achievements.push_back(
            Value(foundation::Dictionary{{"identifier", Value(identifier)},
                                         {"completed", Bool(achievement.percentComplete >= 100.0f)},
                                         {"hidden", Bool(achievement.hidden)},
                                         {"lastReportedDate", Value(Number::Real(achievement.lastReportedDate))},
                                         {"percentComplete", Value(Number::Real(achievement.percentComplete))}}));
    session.Send("achievementsDidLoad", JsonText(Value(std::move(achievements))));
}

void SendCategories(Session& session)
{
    if (const std::string* failure = session.Failure("categories"))
    {
        session.Send("loadCategoryTitlesDidFail", *failure);
        return;
    }
    foundation::Dictionary titles;
    // The title is the key and the id the value, so of two leaderboards with the same title only
    // the later one is sent.
    for (const auto& [id, title] : session.service.leaderboards)
        titles[title] = Value(id);
    session.Send("categoriesDidLoad", JsonText(Value(std::move(titles))));
}

void SendDescriptions(Session& session)
{
    if (const std::string* failure = session.Failure("metadata"))
    {
        session.Send("retrieveAchievementsMetaDataDidFail", *failure);
        return;
    }
    foundation::Array descriptions;
    // The service model holds just a title, and both descriptions are made from it: "First Win"
    // gives "First Win achieved" and "First Win not achieved yet".
    for (const ServiceDescription& description : session.service.descriptions)
        descriptions.push_back(Value(foundation::Dictionary{
            {"achievedDescription", Value(description.title + " achieved")},
            {"identifier", Value(description.identifier)},
            {"hidden", Bool(description.hidden)},
            {"maximumPoints", Integer(description.maximumPoints)},
            {"title", Value(description.title)},
            {"unachievedDescription", Value(description.title + " not achieved yet")}}));
    session.Send("achievementMetadataDidLoad", JsonText(Value(std::move(descriptions))));
}

void ResetAchievements(Session& session)
{
    if (const std::string* failure = session.Failure("reset"))
    {
        session.Send("resetAchievementsDidFail", *failure);
        return;
    }
    // Both copies go together. If the cache stayed, the next list would still show the old
    // progress; if the service's copy stayed, the next sign-in would bring it back.
    session.service.achievements.clear();
    session.plugin.achievementCache.clear();
    session.Send("resetAchievementsDidFinish", "");
}
} // namespace gamecentre
