#pragma once
// The state behind the plugin's entry points and its control: the service
// model (what the platform would hold) and the plugin's own (achievement
// cache, kept scores, open views), under one lock. A Session holds the lock
// and queues what must reach the engine; the messages go out and the player
// pauses or resumes only once the lock is released, so an engine hook that
// calls back into the plugin cannot deadlock.

#include "platform/sdk/gamecentre/FailedScoreArchive.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "platform/sdk/gamecentre/SocialKit.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gamecentre
{
struct ServicePlayer
{
    std::string alias;
    bool isFriend = false;
};

struct ServiceScore
{
    std::string leaderboard;
    std::string playerId;
    int64_t value = 0;
    double date = 0.0;
};

struct ServiceAchievement
{
    float percentComplete = 0.0f;
    bool hidden = false;
    double lastReportedDate = 0.0;
};

struct ServiceDescription
{
    std::string identifier;
    std::string title;
    int32_t maximumPoints = 0;
    bool hidden = false;
};

// What the framework stand-in (SocialKit.h) keeps beside the service.
struct KitModel
{
    std::set<std::string> unansweredSelectors;
    std::function<void(bool, std::optional<std::string>)> authenticateHandler;
    std::vector<std::function<void(std::optional<std::string>)>> signInWaiters;
    bool signInShown = false;
    // One per view still up, the top one last: a close ends the top one.
    std::vector<std::function<void()>> openViewsFinished;
    std::vector<std::string> presentedViews;
    std::vector<kit::Achievement> reportedAchievements;
    // While set, photo and achievement-image answers wait under their key
    // ("photo ID", "image ID") until the control answers that key.
    bool holdAnswers = false;
    std::vector<std::pair<std::string, std::function<void()>>> heldAnswers;
};

struct ServiceModel
{
    bool present = false;
    bool authenticated = false;
    bool signInPending = false;
    bool underage = false;
    std::optional<std::string> alias;
    std::optional<std::string> playerId;
    std::map<std::string, ServicePlayer> players;
    std::vector<ServiceScore> scores;
    // Leaderboard ids and titles in the order the service lists them; the
    // first is the default leaderboard.
    std::vector<std::pair<std::string, std::string>> leaderboards;
    std::vector<ServiceDescription> descriptions;
    std::map<std::string, ServiceAchievement> achievements;
    std::map<std::string, std::string> failures;
    std::vector<ReportedScore> reported;
    KitModel kit;
};

struct PluginModel
{
    bool created = false;
    bool multiplayerCreated = false;
    bool completionBanner = false;
    bool inMatch = false;
    int authenticationRequests = 0;
    std::map<std::string, ServiceAchievement> achievementCache;
    std::vector<KeptScore> failedScores;
    std::vector<std::string> shownViews;
    // The open views, the top last: "login", "leaderboard", "achievements",
    // "matchmaker".
    std::vector<std::string> openViews;
};

class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ServiceModel& service;
    PluginModel& plugin;

    // The native manager, created on first use; false when the service is
    // not available, in which case the request does nothing.
    bool Manager();
    bool Available() const;
    // The error text the operation fails with now, or null.
    const std::string* Failure(const std::string& operation) const;

    void Send(const std::string& method, const std::string& text);
    void SendMultiplayer(const std::string& method, const std::string& text);
    void OpenView(const std::string& kind, const std::string& shown);
    // Closes the top view, or the last one of `kind` when given; the kind
    // closed, or "" when there was none.
    std::string CloseView(const std::string& kind = {});
    bool HasView(const std::string& kind) const;
    void SaveFailedScores();

private:
    std::unique_lock<std::mutex> m_Lock;
    std::vector<std::function<void()>> m_AfterUnlock;
};
} // namespace gamecentre
