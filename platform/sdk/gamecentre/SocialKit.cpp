/*
 * Answers the social framework's calls from the ServiceModel held in memory. A load or report call
 * opens a Session, works out its result and error under the lock, and copies both into a closure
 * for the main queue instead of calling the completion directly. Picture answers can be parked in
 * heldAnswers until ReleaseAnswers names their key. Sign-in and views stay open after the call
 * that starts them, until EndSignIn, CancelSignIn or FinishView ends them. Those three take the
 * caller's Session, while the calls that open their own must not be made with one alive on the
 * same thread.
 */
#include "platform/sdk/gamecentre/SocialKit.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/gamecentre/GameCenterService.h"
#include "platform/sdk/gamecentre/SocialKitControl.h"

#include <algorithm>
#include <array>

namespace gamecentre::kit
{
namespace
{
const std::string kNotAuthenticated = "The requested operation could not be completed because local player "
                                      "has not been authenticated.";
const std::string kNotAvailable = "The requested operation could not be completed because Game Center is "
                                  "not available.";
const std::string kCancelled = "The requested operation has been cancelled.";
// The service's pictures: photos and achievement images are small squares.
constexpr int32_t kPhotoSide = 16;
constexpr int32_t kAchievementImageSide = 8;

// The size must match the list: a spare slot would hold an empty name, and HasClass("") would then
// find it.
constexpr std::array<std::string_view, 9> kClasses = {
    "GKLeaderboardViewController", "GKScore", "GKAchievement", "GKAchievementDescription", "GKLeaderboard",
    "GKPlayer", "GKAchievementViewController", "GKGameCenterViewController", "GKLocalPlayer"};

void OnMainQueue(std::function<void()> work)
{
    foundation::RunLoop::Main().PerformOnMainQueue(std::move(work));
}

// A square PNG in a colour of `seed`, so different pictures differ.
ImageRef SquareImage(int32_t side, std::string_view seed)
{
    // This is the 32-bit FNV-1a hash, whose low three bytes become red, green and blue. An empty
    // seed leaves the start value 0x811C9DC5, so red is C5, green 9D and blue 1C. The cast to
    // uint8_t keeps characters above 127 from being sign-extended into the upper bits.
    uint32_t hash = 2166136261u;
    for (const char c : seed)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    std::vector<uint8_t> pixels;
    // Four bytes per pixel with alpha 255: a side of 16 gives 256 pixels and 1024 bytes.
    for (int32_t i = 0; i < side * side; ++i)
        pixels.insert(pixels.end(), {static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8),
                                     static_cast<uint8_t>(hash >> 16), 255});
    auto image = std::make_shared<Image>();
    image->width = side;
    image->height = side;
    // When encoding fails, the picture calls still complete, with a null image and no error.
    if (!foundation::EncodePng(pixels.data(), side, side, image->png, nullptr))
        return nullptr;
    return image;
}

// A picture's answer, held under `key` while the control holds answers.
void Answer(Session& session, const std::string& key, std::function<void()> work)
{
    // The flag is read when the request is made. An answer parked here keeps waiting for its key
    // even if the flag is cleared later.
    if (session.service.kit.holdAnswers)
        session.service.kit.heldAnswers.emplace_back(key, std::move(work));
    else
        OnMainQueue(std::move(work));
}

Player PlayerOf(const std::string& id, const ServicePlayer& player)
{
    return {player.alias, id, player.isFriend};
}

Error FailureOf(const Session& session, const char* operation)
{
    // The text is copied out of the failures map here, so the answer does not depend on the map
    // once the lock is gone.
    if (const std::string* failure = session.Failure(operation))
        return *failure;
    return std::nullopt;
}

// Error for requests that need a signed-in player, else the operation's failure.
Error SignedInFailure(const Session& session, const char* operation)
{
    // Sign-in is checked first, so a signed-out player gets this error even when the operation has
    // a failure of its own set.
    if (!session.service.authenticated)
        return kNotAuthenticated;
    return FailureOf(session, operation);
}

// Decides whether a score belongs to the board's search. An explicit player list wins over the
// scope, and a list that is set but empty matches nobody.
bool Counts(const Leaderboard& board, const ServiceModel& service, const ServiceScore& score)
{
    // A board without an identifier matches only scores whose leaderboard id is empty.
    if (score.leaderboard != board.identifier.value_or(""))
        return false;
    if (board.playerIds)
        return std::find(board.playerIds->begin(), board.playerIds->end(), score.playerId) !=
               board.playerIds->end();
    if (board.playerScope != 1)
        return true;
    const auto player = service.players.find(score.playerId);
    // Scope 1 means friends plus the local player, who is compared by id because the players map
    // need not list them.
    return score.playerId == service.playerId.value_or("") ||
           (player != service.players.end() && player->second.isFriend);
}

// Each player's best score on the board, best first, ranked from 1.
std::vector<Score> Ranked(const Leaderboard& board, const ServiceModel& service)
{
    std::vector<Score> best;
    for (const ServiceScore& score : service.scores)
    {
        if (!Counts(board, service, score))
            continue;
        // One entry is kept per player, and only a strictly higher value replaces it, so of two
        // equal scores the earlier one and its date stay.
        auto same = std::find_if(best.begin(), best.end(), [&](const Score& s) { return s.playerId == score.playerId; });
        if (same == best.end())
            best.push_back({score.leaderboard, score.value, score.playerId, score.date, {}, 0});
        else if (score.value > same->value)
            *same = {score.leaderboard, score.value, score.playerId, score.date, {}, 0};
    }
    // The stable sort keeps equal values in the order their players were first met. Scores A 50, B
    // 70, A 70 become A 70, B 70, so A gets rank 1 and B rank 2: ties do not share a rank.
    std::stable_sort(best.begin(), best.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
    for (size_t i = 0; i < best.size(); ++i)
    {
        best[i].rank = static_cast<int32_t>(i + 1);
        best[i].formattedValue = std::to_string(best[i].value);
    }
    return best;
}
} // namespace

bool FrameworkLoads()
{
    return foundation::GetDeviceProfile().gameKit;
}

bool HasClass(std::string_view name)
{
    // Without the framework no class exists, whatever the list says.
    return FrameworkLoads() && std::find(kClasses.begin(), kClasses.end(), name) != kClasses.end();
}

bool Answers(std::string_view selector)
{
    Session session;
    // Only selectors listed as unanswered give false; an unknown name counts as answered.
    return session.service.kit.unansweredSelectors.count(std::string(selector)) == 0;
}

bool LocalPlayerAuthenticated()
{
    Session session;
    return session.service.present && session.service.authenticated;
}

std::optional<std::string> LocalPlayerAlias()
{
    Session session;
    return session.service.alias;
}

std::optional<std::string> LocalPlayerId()
{
    Session session;
    return session.service.playerId;
}

bool LocalPlayerUnderage()
{
    Session session;
    return session.service.underage;
}

// The handler is stored, not used once: it is called for the present state here and again by each
// later EndSignIn. Its first argument is true only when the caller should show the sign-in view.
void SetAuthenticateHandler(std::function<void(bool signInView, Error)> handler)
{
    Session session;
    ServiceModel& service = session.service;
    service.kit.authenticateHandler = handler;
    if (!service.present)
        OnMainQueue([handler] { handler(false, kNotAvailable); });
    else if (service.authenticated)
        OnMainQueue([handler] { handler(false, std::nullopt); });
    else
    {
        // signInShown is what lets EndSignIn and CancelSignIn see that a sign-in is under way when
        // no completion is waiting.
        service.signInPending = true;
        service.kit.signInShown = true;
        OnMainQueue([handler] { handler(true, std::nullopt); });
    }
}

// Unlike the stored handler, each completion is answered once. If the player is not signed in yet,
// it waits in signInWaiters, and several calls can wait together.
void AuthenticateWithCompletion(std::function<void(Error)> completion)
{
    Session session;
    ServiceModel& service = session.service;
    if (!service.present)
        OnMainQueue([completion] { completion(kNotAvailable); });
    else if (service.authenticated)
        OnMainQueue([completion] { completion(std::nullopt); });
    else
    {
        service.signInPending = true;
        service.kit.signInWaiters.push_back(std::move(completion));
    }
}

// Ends a sign-in for everyone concerned and returns whether one was under way. It leaves
// authenticated and signInPending alone, so the caller must set those itself.
bool EndSignIn(Session& session, const Error& error)
{
    KitModel& kit = session.service.kit;
    // Must be read before the lines below clear both signs of a waiting sign-in.
    const bool waiting = kit.signInShown || !kit.signInWaiters.empty();
    kit.signInShown = false;
    for (auto& waiter : kit.signInWaiters)
        OnMainQueue([waiter = std::move(waiter), error] { waiter(error); });
    // The functions were moved out, but their empty shells remain; without this the next EndSignIn
    // would call them.
    kit.signInWaiters.clear();
    // The stored handler hears of the result even when nothing was waiting.
    if (kit.authenticateHandler)
        OnMainQueue([handler = kit.authenticateHandler, error] { handler(false, error); });
    return waiting;
}

bool CancelSignIn(Session& session)
{
    // Without this check EndSignIn would report a cancellation to the stored handler although
    // there was nothing to cancel.
    if (!session.service.kit.signInShown && session.service.kit.signInWaiters.empty())
        return false;
    session.service.signInPending = false;
    return EndSignIn(session, kCancelled);
}

bool ReleaseAnswers(Session& session, const std::string& key)
{
    auto& held = session.service.kit.heldAnswers;
    bool released = false;
    // Releases all answers under the key, in the order they were asked for. With "photo A", "photo
    // B", "photo A" held, the key "photo A" posts the first and third and leaves B. erase returns
    // the next element, so only the skipping branch advances the iterator.
    for (auto answer = held.begin(); answer != held.end();)
    {
        if (answer->first != key)
        {
            ++answer;
            continue;
        }
        OnMainQueue(std::move(answer->second));
        answer = held.erase(answer);
        released = true;
    }
    return released;
}

bool FinishView(Session& session)
{
    KitModel& kit = session.service.kit;
    if (kit.openViewsFinished.empty())
        return false;
    // Views end in reverse order of opening; the callback is moved out before its slot is removed.
    OnMainQueue(std::move(kit.openViewsFinished.back()));
    kit.openViewsFinished.pop_back();
    return true;
}

void LoadPhoto(const std::string& playerId, std::function<void(ImageRef, Error)> completion)
{
    Session session;
    // An empty id means the local player. It is resolved before the key is built, so a held answer
    // waits under the real id. The id is not looked up among the players, so an unknown one gets a
    // picture too.
    const std::string id = playerId.empty() ? session.service.playerId.value_or("") : playerId;
    Error error = FailureOf(session, "photo");
    ImageRef image = error ? nullptr : SquareImage(kPhotoSide, id);
    Answer(session, "photo " + id, [completion, image, error] { completion(image, error); });
}

void LoadFriendPlayers(std::function<void(std::optional<std::vector<Player>>, Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "friends");
    // No list means failure, while a signed-in player without friends gets an empty list.
    std::optional<std::vector<Player>> friends;
    if (!error)
    {
        friends.emplace();
        for (const auto& [id, player] : session.service.players)
            if (player.isFriend)
                friends->push_back(PlayerOf(id, player));
    }
    OnMainQueue([completion, friends, error] { completion(friends, error); });
}

void LoadFriendIds(std::function<void(std::optional<std::vector<std::string>>, Error)> completion)
{
    // No Session is opened here because LoadFriendPlayers takes the lock itself. The conversion to
    // ids runs inside its completion.
    LoadFriendPlayers([completion](std::optional<std::vector<Player>> players, Error error) {
        std::optional<std::vector<std::string>> ids;
        if (players)
        {
            ids.emplace();
            for (const Player& player : *players)
                ids->push_back(player.playerId.value_or(""));
        }
        completion(ids, error);
    });
}

void LoadPlayers(const std::vector<std::string>& ids,
                 std::function<void(std::optional<std::vector<Player>>, Error)> completion)
{
    Session session;
    Error error = FailureOf(session, "players");
    std::optional<std::vector<Player>> players;
    if (!error)
    {
        players.emplace();
        // Unknown ids are dropped silently, and the request fails only when nothing is found. If
        // only "a" is known, {"a", "x"} gives one player and no error, while {"x"} or an empty
        // list gives the error.
        for (const std::string& id : ids)
            if (const auto found = session.service.players.find(id); found != session.service.players.end())
                players->push_back(PlayerOf(id, found->second));
        if (players->empty())
            error = "The requested players could not be found.";
    }
    // Drops the empty list built above, so a completion gets either players or an error, not both.
    if (error)
        players.reset();
    OnMainQueue([completion, players, error] { completion(players, error); });
}

void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRef>>, Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "achievements");
    std::optional<std::vector<AchievementRef>> achievements;
    if (!error)
    {
        achievements.emplace();
        // Each entry is a fresh copy, so changing it does not alter the service; that takes
        // ReportAchievement.
        for (const auto& [id, held] : session.service.achievements)
            achievements->push_back(std::make_shared<Achievement>(
                Achievement{id, held.percentComplete, held.hidden, held.lastReportedDate, false}));
    }
    OnMainQueue([completion, achievements, error] { completion(achievements, error); });
}

void ReportAchievement(const Achievement& achievement, std::function<void(Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "achievement");
    if (!error)
    {
        // The first report of an identifier creates its entry. The new percentage replaces the old
        // one even when lower: 80 and then 50 leaves 50.
        ServiceAchievement& held = session.service.achievements[achievement.identifier];
        held.percentComplete = static_cast<float>(achievement.percentComplete);
        held.lastReportedDate = foundation::GetWallClockTime();
        session.service.kit.reportedAchievements.push_back(achievement);
    }
    OnMainQueue([completion, error] { completion(error); });
}

void ResetAchievements(std::function<void(Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "reset");
    // The log of reported achievements is kept, so ReportedAchievements still lists what was sent
    // before the reset.
    if (!error)
        session.service.achievements.clear();
    OnMainQueue([completion, error] { completion(error); });
}

void LoadDescriptions(std::function<void(std::optional<std::vector<Description>>, Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "metadata");
    std::optional<std::vector<Description>> descriptions;
    if (!error)
    {
        descriptions.emplace();
        // The two fields left unset have no counterpart in ServiceDescription.
        for (const ServiceDescription& held : session.service.descriptions)
            descriptions->push_back({held.identifier, held.title, std::nullopt, std::nullopt, held.hidden,
                                     held.maximumPoints});
    }
    OnMainQueue([completion, descriptions, error] { completion(descriptions, error); });
}

void LoadDescriptionImage(const std::string& identifier, std::function<void(ImageRef, Error)> completion)
{
    Session session;
    // Needs neither a signed-in player nor a known identifier; the identifier only picks the
    // colour and the key.
    Error error = FailureOf(session, "image");
    ImageRef image = error ? nullptr : SquareImage(kAchievementImageSide, identifier);
    Answer(session, "image " + identifier, [completion, image, error] { completion(image, error); });
}

void ReportScores(const std::vector<Score>& scores, std::function<void(Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "report");
    if (!error)
        for (const Score& score : scores)
        {
            const std::string board = score.leaderboard.value_or("");
            session.service.reported.push_back({board, score.value});
            // The score is filed under the local player and the present time, whatever player or
            // date the passed score carries. Ranked reads this list, so the next LoadScores
            // already counts it.
            session.service.scores.push_back(
                {board, session.service.playerId.value_or(""), score.value, foundation::GetWallClockTime()});
        }
    OnMainQueue([completion, error] { completion(error); });
}

// Answers in two ways: the completion gets the requested range, and the leaderboard object itself
// receives the local player's score, the number of ranked players and the title. After a failure
// those three fields keep what an earlier load left.
void LoadScores(const LeaderboardRef& leaderboard,
                std::function<void(std::optional<std::vector<Score>>, Error)> completion)
{
    Session session;
    Error error = SignedInFailure(session, "retrieve");
    std::optional<std::vector<Score>> scores;
    leaderboard->loading = true;
    if (!error)
    {
        const std::vector<Score> ranked = Ranked(*leaderboard, session.service);
        scores.emplace();
        // rangeStart counts from 1, and anything lower is taken as 1. With start 3, length 2 and
        // four ranked players, first is 2 and the loop copies indexes 2 and 3, ranks 3 and 4. A
        // start past the end gives an empty list without an error. The 64-bit type keeps first +
        // rangeLength from overflowing.
        const int64_t first = std::max(leaderboard->rangeStart, 1) - 1;
        for (int64_t i = first; i < first + leaderboard->rangeLength && i < static_cast<int64_t>(ranked.size()); ++i)
            scores->push_back(ranked[static_cast<size_t>(i)]);
        // Cleared first so that a reused leaderboard does not show an old score. The search covers
        // the whole ranking, so the local player is found outside the requested range too,
        // provided the board's filter admits them.
        leaderboard->localPlayerScore.reset();
        for (const Score& score : ranked)
            if (score.playerId == session.service.playerId)
                leaderboard->localPlayerScore = score;
        // Counts ranked players, not stored scores: three scores from two players give 2.
        leaderboard->maxRange = static_cast<uint32_t>(ranked.size());
        leaderboard->title.reset();
        for (const auto& [id, title] : session.service.leaderboards)
            if (id == leaderboard->identifier)
                leaderboard->title = title;
    }
    OnMainQueue([leaderboard, completion, scores, error] {
        // Cleared before the completion runs, so the callback already sees the load as finished.
        leaderboard->loading = false;
        completion(scores, error);
    });
}

// Nothing is answered here: finished waits on the stack until FinishView takes it. presentedViews
// only records the call, for example "view 2" for state 2, and closing the view does not remove
// that entry.
void PresentView(int32_t viewState, std::function<void()> finished)
{
    Session session;
    session.service.kit.presentedViews.push_back("view " + std::to_string(viewState));
    session.service.kit.openViewsFinished.push_back(std::move(finished));
}

std::vector<Achievement> ReportedAchievements()
{
    Session session;
    // The copy is made while the lock is still held, so later reports do not change the caller's
    // list.
    return session.service.kit.reportedAchievements;
}

std::vector<std::string> PresentedViews()
{
    Session session;
    return session.service.kit.presentedViews;
}
} // namespace gamecentre::kit
