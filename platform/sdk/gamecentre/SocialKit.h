#pragma once
// Stands in for the platform's game-centre framework as the engine reaches
// it: a framework loaded at run time whose classes are looked up by name,
// some of whose selectors only newer systems answer. It answers from the
// same service model the control "gamecentre" fills (GameCenterPlugin.h),
// and every completion runs later on the main queue, as the framework's
// completion handlers would reach the main thread.
//
// The framework is missing when the device profile says `gameKit = no`.
// Every optional selector is answered until the control's
// `selector NAME 0` switches it off (`selector NAME 1` back on), so both
// branches of a caller run here. Failures follow the control's `fail`
// operations: players, friends, photo, metadata (descriptions), image
// (a description's image), achievements, achievement (a progress report),
// reset, report (scores) and retrieve (score loads).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamecentre::kit
{
// An error's localized description; no value: no error.
using Error = std::optional<std::string>;

struct Image
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> png;
};
using ImageRef = std::shared_ptr<const Image>;

struct Player
{
    std::optional<std::string> alias;
    std::optional<std::string> playerId;
    bool isFriend = false;
};

struct Achievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    double lastReportedDate = 0.0; // seconds since 1970
    bool showsCompletionBanner = false;
    bool Completed() const { return percentComplete >= 100.0; }
};
using AchievementRef = std::shared_ptr<Achievement>;

struct Description
{
    std::string identifier;
    std::optional<std::string> title;
    std::optional<std::string> achievedDescription;
    std::optional<std::string> unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct Score
{
    std::optional<std::string> leaderboard;
    int64_t value = 0;
    std::optional<std::string> playerId;
    double date = 0.0; // seconds since 1970
    std::optional<std::string> formattedValue;
    int32_t rank = 0;
};

// One leaderboard query; `loading` from the start of a load to its completion.
struct Leaderboard
{
    std::optional<std::string> identifier;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int32_t rangeStart = 1;
    int32_t rangeLength = 25;
    // Set when made for given players: only their scores count.
    std::optional<std::vector<std::string>> playerIds;
    bool loading = false;
    // Filled by a successful load.
    std::optional<Score> localPlayerScore;
    uint32_t maxRange = 0;
    std::optional<std::string> title;
};
using LeaderboardRef = std::shared_ptr<Leaderboard>;

// Whether the framework loads on this device (the profile's `gameKit`).
bool FrameworkLoads();
// Whether the loaded framework has a class of that name.
bool HasClass(std::string_view name);
// Whether the framework answers an optional selector now.
bool Answers(std::string_view selector);

bool LocalPlayerAuthenticated();
std::optional<std::string> LocalPlayerAlias();
std::optional<std::string> LocalPlayerId();
bool LocalPlayerUnderage();

// The local player's authenticate handler: called with true while the
// service's sign-in view waits to be shown, with false once the player is
// signed in or the sign-in ended. Installing one replaces the last; it runs
// now (on the main queue) and again after each sign-in change.
void SetAuthenticateHandler(std::function<void(bool signInView, Error)> handler);
// The older form: one completion once the sign-in ends.
void AuthenticateWithCompletion(std::function<void(Error)> completion);

// A player's photo; the local player's when `playerId` is empty.
void LoadPhoto(const std::string& playerId, std::function<void(ImageRef, Error)> completion);
void LoadFriendPlayers(std::function<void(std::optional<std::vector<Player>>, Error)> completion);
void LoadFriendIds(std::function<void(std::optional<std::vector<std::string>>, Error)> completion);
// Ids the service does not know are left out.
void LoadPlayers(const std::vector<std::string>& ids,
                 std::function<void(std::optional<std::vector<Player>>, Error)> completion);

void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRef>>, Error)> completion);
void ReportAchievement(const Achievement& achievement, std::function<void(Error)> completion);
void ResetAchievements(std::function<void(Error)> completion);
void LoadDescriptions(std::function<void(std::optional<std::vector<Description>>, Error)> completion);
void LoadDescriptionImage(const std::string& identifier, std::function<void(ImageRef, Error)> completion);

void ReportScores(const std::vector<Score>& scores, std::function<void(Error)> completion);
void LoadScores(const LeaderboardRef& leaderboard,
                std::function<void(std::optional<std::vector<Score>>, Error)> completion);

// The service's own view (0 leaderboards, 1 achievements); the control's
// `close` finishes it and runs `finished` on the main queue.
void PresentView(int32_t viewState, std::function<void()> finished);

// What tests read back: the achievements reported, in order, and the views
// shown ("view STATE").
std::vector<Achievement> ReportedAchievements();
std::vector<std::string> PresentedViews();
} // namespace gamecentre::kit
