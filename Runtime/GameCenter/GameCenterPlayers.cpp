// The local player, authentication, and the loads of friends and other users
// with their photos.

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/GameCenter/GameCenterState.h"
#include "Runtime/GameCenter/GameCenterRecordFields.h"
#include "Runtime/GameCenter/ScriptRecord.h"

#include <atomic>
#include <functional>
#include <memory>
#include <set>

namespace kit = gamecentre::kit;
namespace field = GameCenterRecordFields;

namespace
{
// Selects the script methods a load answers to, such as SetFriends or SetUser, and how the friend
// flag is found.
enum class UserKind
{
    Others = 0,
    Friends = 1,
};

using FriendTest = std::function<bool(const kit::Player&)>;

// One load's photo count: each load triggers once, when its own photos are in.
struct PhotoCount
{
    explicit PhotoCount(size_t total) : total(total) {}
    const size_t total;
    std::atomic<size_t> done{0};
};

// Queued, while the data calls are immediate, so scripts get the trigger after the data. The
// friends trigger carries 1, the users trigger no argument.
void TriggerUsersLoaded(UserKind kind)
{
    if (kind == UserKind::Friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void LoadUserPhoto(const kit::Player& player, UserKind kind, int32_t index, std::shared_ptr<PhotoCount> count)
{
    kit::LoadPhoto(player.playerId.value_or(""), [kind, index, count](kit::ImageRef photo, kit::Error error) {
        // Runs for a failed photo as well, so scripts get an image call for every user.
        const ScriptingObjectRef image = MakePlayerImage(photo, error);
        InvokeGameCenterCallback(kind == UserKind::Friends ? "SetFriendImage" : "SetUserImage", image.Get(), index);
        // Counted after the image call: with two users, the second answer sees 1 + 1 == 2 and
        // triggers when both images are handed over.
        if (count->done.fetch_add(1) + 1 == count->total)
            TriggerUsersLoaded(kind);
    });
}

// Sends the count, then a record per user, and leaves the trigger to the last photo. The index
// ties a later photo to its record, so the order of users must not change in between.
void ProcessUsers(const std::vector<kit::Player>& users, UserKind kind, const FriendTest& isFriend)
{
    const size_t total = users.size();
    const bool friends = kind == UserKind::Friends;
    InvokeGameCenterCallback(friends ? "ClearFriends" : "ClearUsers", static_cast<int32_t>(total));
    auto count = std::make_shared<PhotoCount>(total);
    for (size_t i = 0; i < total; ++i)
    {
        const int32_t index = static_cast<int32_t>(i);
        ScriptRecord record(field::kUserProfileData);
        ScriptRecordWriter writer = record.Writer();
        writer.SetString(field::kUserName, users[i].alias);
        writer.SetString(field::kUserID, users[i].playerId);
        writer.SetInt(field::kIsFriend, isFriend(users[i]) ? 1 : 0);
        // A placeholder until the photo arrives under the same index.
        writer.SetObject(field::kImage, CreateDefaultUserImage().Get());
        if (record.Valid())
            InvokeGameCenterCallback(friends ? "SetFriends" : "SetUser", record.Address(), index);
        // Outside the validity test on purpose: a skipped photo would keep the count below the
        // total and the trigger would never come.
        LoadUserPhoto(users[i], kind, index, count);
    }
    // An empty list has no photo completion to do this.
    if (total == 0)
        TriggerUsersLoaded(kind);
}

// For lists that came from the friends list itself, where no check is needed.
bool AlwaysFriend(const kit::Player&)
{
    return true;
}

// Marks users by looking their identifiers up among the friends: with friends a and b, user b gets
// 1 and user c gets 0. A player without an identifier is never a match.
void ProcessNonFriendUsers(const std::vector<kit::Player>& users, const std::vector<kit::Player>& friends)
{
    std::set<std::string> friendIds;
    for (const kit::Player& player : friends)
        if (player.playerId)
            friendIds.insert(*player.playerId);
    ProcessUsers(users, UserKind::Others, [friendIds](const kit::Player& player) {
        return player.playerId && friendIds.count(*player.playerId) != 0;
    });
}

// Turns identifiers into players, then passes them to ProcessUsers. An empty list or a failed
// lookup still triggers, so a waiting script gets its answer.
void LoadUserIds(const std::vector<std::string>& ids, UserKind kind)
{
    if (ids.empty())
    {
        TriggerUsersLoaded(kind);
        return;
    }
    kit::LoadPlayers(ids, [kind](std::optional<std::vector<kit::Player>> players, kit::Error error) {
        if (!players || error)
        {
            TriggerUsersLoaded(kind);
            return;
        }
        if (kind == UserKind::Friends)
            ProcessUsers(*players, kind, AlwaysFriend);
        else if (kit::Answers("loadFriendPlayersWithCompletionHandler:"))
            kit::LoadFriendPlayers([users = *players](std::optional<std::vector<kit::Player>> friends, kit::Error) {
                // A failed friends load counts as an empty list: the users are still delivered,
                // all marked as non-friends.
                ProcessNonFriendUsers(users, friends.value_or(std::vector<kit::Player>{}));
            });
        else
            ProcessUsers(*players, kind, [](const kit::Player& player) { return player.isFriend; });
    });
}

// Handles both sign-in styles. When a view is to be shown, it gives up focus and waits for a
// further call; otherwise it restores focus and reports the result.
void OnAuthenticate(bool signInView)
{
    if (signInView)
    {
        GameCenterStateLock()->signInShowing = true;
        SetGameCenterViewFocus(false);
        return;
    }
    bool regainFocus = false;
    {
        GameCenterStateLock state;
        // Reads and clears the flag in one step under the lock, so focus is regained once per
        // shown view and not when none was shown.
        regainFocus = std::exchange(state->signInShowing, false);
    }
    if (regainFocus)
        SetGameCenterViewFocus(true);
    if (!kit::LocalPlayerAuthenticated())
    {
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    // Success is announced after the photo answer, and the image is stored before the callback is
    // queued, so scripts told of the sign-in find it in place.
    kit::LoadPhoto({}, [](kit::ImageRef photo, kit::Error error) {
        ScriptingObjectRef image = MakePlayerImage(photo, error);
        GameCenterStateLock()->userImage = image;
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
    });
}
} // namespace

// Answers at once when the service is unavailable or the player is already signed in; otherwise
// the answer comes from OnAuthenticate through the queue.
void GameCenterAuthenticate()
{
    if (!GameCenterAvailable())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (kit::LocalPlayerAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The handler style can report a sign-in view first and the outcome later; the completion
    // style reports just the outcome, hence the fixed false.
    if (kit::Answers("setAuthenticateHandler:"))
        kit::SetAuthenticateHandler([](bool signInView, kit::Error) { OnAuthenticate(signInView); });
    else
        kit::AuthenticateWithCompletion([](kit::Error) { OnAuthenticate(false); });
}

bool GameCenterIsAuthenticated()
{
    return GameCenterAvailable() && kit::LocalPlayerAuthenticated();
}

// Empty when the service is unavailable or the player has no alias.
std::string GameCenterGetUserName()
{
    return GameCenterAvailable() ? kit::LocalPlayerAlias().value_or("") : std::string();
}

std::string GameCenterGetUserID()
{
    return GameCenterAvailable() ? kit::LocalPlayerId().value_or("") : std::string();
}

bool GameCenterIsUnderage()
{
    return GameCenterAvailable() && kit::LocalPlayerUnderage();
}

// The sign-in check comes before the lock is taken. A default stored while signed out is also
// returned after sign-in, until the loaded photo replaces it.
ScriptingObjectRef GameCenterGetUserImage()
{
    const bool authenticated = GameCenterIsAuthenticated();
    GameCenterStateLock state;
    if (authenticated && state->userImage)
        return state->userImage;
    state->userImage = CreateDefaultUserImage();
    return state->userImage;
}

void GameCenterLoadFriends()
{
    if (!GameCenterIsAuthenticated())
    {
        InvokeGameCenterCallback("FriendsCallbackWrapper", 0);
        return;
    }
    // Where the framework cannot load friends as players, their identifiers are loaded first and
    // LoadUserIds looks the players up. On either path a failure is handled as an empty list and
    // still ends in the friends trigger.
    if (kit::Answers("loadFriendPlayersWithCompletionHandler:"))
        kit::LoadFriendPlayers([](std::optional<std::vector<kit::Player>> friends, kit::Error) {
            ProcessUsers(friends.value_or(std::vector<kit::Player>{}), UserKind::Friends, AlwaysFriend);
        });
    else
        kit::LoadFriendIds([](std::optional<std::vector<std::string>> ids, kit::Error) {
            LoadUserIds(ids.value_or(std::vector<std::string>{}), UserKind::Friends);
        });
}

void GameCenterLoadUsers(const std::vector<std::string>& ids)
{
    if (!GameCenterAvailable())
        return;
    LoadUserIds(ids, UserKind::Others);
}
