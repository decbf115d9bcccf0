/*
 * Declares the script-facing game-centre class, the delegate types its requests take, and a
 * wrapper that ties one leaderboard object to an engine-side query. Requests are mostly instance
 * methods while the answers are static, so the two sides meet in the class statics: callback
 * slots, arrays of descriptions, friends and users, the local user and the list of leaderboards.
 * Friends, users and descriptions are declared as a size call, indexed record calls and a trigger;
 * achievements and scores come as whole arrays.
 */
#pragma once

// OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform: the script side
// of the platform's game-centre service. Requests store their callback and
// call into the engine; the engine's game-centre layer answers through the
// static methods below, called by name.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameCenterRecords.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
using brisol::Ref;

// Carries one success flag. The answers take their result from the engine as int32_t, so it has to
// become a bool before this delegate is invoked.
class BoolCallback : public brisol::DelegateType<void, bool>
{
    BRISOL_CLASS(BoolCallback, brisol::MulticastDelegate)
};
// LoadUsers takes this type, whereas LoadFriends takes a BoolCallback: a friends caller is told of
// success only and gets no profiles through the callback.
class ProfilesCallback : public brisol::DelegateType<void, Ref<brisol::ArrayOf<SocialUserProfile>>>
{
    BRISOL_CLASS(ProfilesCallback, brisol::MulticastDelegate)
};
class AchievementsCallback : public brisol::DelegateType<void, Ref<brisol::ArrayOf<SocialAchievement>>>
{
    BRISOL_CLASS(AchievementsCallback, brisol::MulticastDelegate)
};
class DescriptionsCallback : public brisol::DelegateType<void, Ref<brisol::ArrayOf<SocialAchievementDescription>>>
{
    BRISOL_CLASS(DescriptionsCallback, brisol::MulticastDelegate)
};
// Goes with the LoadScores overload that takes a category. The overload that takes a leaderboard
// needs only a BoolCallback, since the board itself receives the scores.
class ScoresCallback : public brisol::DelegateType<void, Ref<brisol::ArrayOf<SocialScore>>>
{
    BRISOL_CLASS(ScoresCallback, brisol::MulticastDelegate)
};

// One leaderboard query: the engine's record (first field) and the
// leaderboard it fills.
class GcLeaderboard : public ScriptingHandleObject
{
    // The macro is given brisol::Object while the C++ base is ScriptingHandleObject, so the two
    // bases differ here.
    BRISOL_CLASS(GcLeaderboard, brisol::Object)

public:
    // A null board is accepted without a check; Contains(nullptr) would then be true.
    void ctor(Ref<SocialLeaderboard> board) { m_GenericLeaderboard = std::move(board); }
    void Finalize();

    // Compares identity, not contents: two board objects with the same id do not match each other.
    bool Contains(const SocialLeaderboard* board) const { return m_GenericLeaderboard.Get() == board; }
    // Takes the raw engine records, not SocialScore objects; GcScoreData::ToScore is the
    // conversion between the two.
    void SetScores(Ref<brisol::ArrayOf<GcScoreData>> records);
    void SetLocalScore(GcScoreData record);
    void SetMaxRange(Ref<brisol::Object> maxRange);
    void SetTitle(Ref<brisol::String> title);

    void Internal_LoadScores(Ref<brisol::String> id, int32_t from, int32_t count, int32_t userScope,
                             int32_t timeScope);
    // Has no range and no user scope, unlike the load above: the explicit list of user ids takes
    // their place, and only the time scope remains.
    void Internal_LoadScoresWithUsers(Ref<brisol::String> id, int32_t timeScope,
                                      Ref<brisol::ArrayOf<brisol::String>> userIds);
    bool Loading();
    void Dispose();

    Ref<SocialLeaderboard> m_GenericLeaderboard;
};

// Has no instance fields. Everything it keeps is class-wide, so a second platform object works on
// the same callbacks and results.
class GameCenterPlatform : public brisol::Object
{
    BRISOL_CLASS(GameCenterPlatform, brisol::Object)

public:
    // Requests.
    void Authenticate(Ref<SocialLocalUser> user, Ref<BoolCallback> callback);
    void LoadFriends(Ref<SocialLocalUser> user, Ref<BoolCallback> callback);
    void LoadAchievementDescriptions(Ref<DescriptionsCallback> callback);
    void ReportProgress(Ref<brisol::String> id, double progress, Ref<BoolCallback> callback);
    void LoadAchievements(Ref<AchievementsCallback> callback);
    // The score is a full 64-bit value here; in GcScoreData it comes back as two 32-bit halves
    // that Value() joins again.
    void ReportScore(int64_t score, Ref<brisol::String> board, Ref<BoolCallback> callback);
    void LoadScores(Ref<brisol::String> category, Ref<ScoresCallback> callback);
    // The argument types alone separate this from the overload above, so a call with a literal
    // nullptr for both arguments is ambiguous and does not compile.
    void LoadScores(Ref<SocialLeaderboard> board, Ref<BoolCallback> callback);
    bool IsLeaderboardLoading(Ref<SocialLeaderboard> board);
    void LoadUsers(Ref<brisol::ArrayOf<brisol::String>> userIds, Ref<ProfilesCallback> callback);
    void ResetAllAchievements(Ref<BoolCallback> callback);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    static void ShowLeaderboardUI(Ref<brisol::String> leaderboardId, int32_t timeScope);
    static void ShowDefaultAchievementBanner(bool value);
    Ref<SocialLocalUser> get_localUser();
    Ref<SocialLeaderboard> NewLeaderboard();
    Ref<SocialAchievement> NewAchievement();

    // Answers.
    static void AuthenticateCallbackWrapper(int32_t result);
    // s_Friends starts with length 0, so no index has a slot until an array of the announced size
    // is in place; this must come before SetFriends. With a size of 3, the valid numbers are 0 to
    // 2.
    static void ClearFriends(int32_t size);
    static void ClearUsers(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetUser(GcUserProfileData data, int32_t number);
    // The picture travels separately from the profile record and is matched to it by the same
    // number.
    static void SetFriendImage(Ref<OrvexEngine::Texture2D> texture, int32_t number);
    static void SetUserImage(Ref<OrvexEngine::Texture2D> texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    // Takes no result, unlike the friends trigger: ProfilesCallback has only an array to pass on.
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Ref<OrvexEngine::Texture2D> texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(Ref<brisol::ArrayOf<GcAchievementData>> records);
    static void ProgressCallbackWrapper(int32_t success);
    static void ScoreCallbackWrapper(int32_t success);
    static void ScoreLoaderCallbackWrapper(Ref<brisol::ArrayOf<GcScoreData>> records);
    static void LeaderboardCallbackWrapper(int32_t success);
    static void TriggerResetAchievementCallback(int32_t result);
    static void FriendsCallbackWrapper(int32_t result);
    // The local user's fields from the service, in one go.
    static void PopulateLocalUser();
    // Sets the image of profile `number`; out of range: logs and changes nothing.
    static void SafeSetUserImage(Ref<brisol::ArrayOf<SocialUserProfile>> profiles, Ref<OrvexEngine::Texture2D> texture,
                                 int32_t number);

    // Each callback slot holds a single delegate reference, not a queue, and has no initializer,
    // so nothing is registered until a request stores something.
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_AuthenticateCallback;
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_FriendsCallback;
    static inline brisol::ClassStatic<Ref<DescriptionsCallback>> s_AchievementDescriptionLoaderCallback;
    static inline brisol::ClassStatic<Ref<AchievementsCallback>> s_AchievementLoaderCallback;
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_ProgressCallback;
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_ScoreCallback;
    static inline brisol::ClassStatic<Ref<ScoresCallback>> s_ScoreLoaderCallback;
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_LeaderboardCallback;
    static inline brisol::ClassStatic<Ref<ProfilesCallback>> s_UsersCallback;
    static inline brisol::ClassStatic<Ref<BoolCallback>> s_ResetAchievements;
    // Starts as an empty array, not null, so its length can be read before anything was loaded.
    // Creation is passed as a function, which leaves it to ClassStatic when the array is made.
    static inline brisol::ClassStatic<Ref<brisol::ArrayOf<SocialAchievementDescription>>> s_AchievementDescriptions{
        [] { return Ref<brisol::ArrayOf<SocialAchievementDescription>>(brisol::NewArray(brisol::ClassOf<SocialAchievementDescription>(), 0)); }};
    static inline brisol::ClassStatic<Ref<brisol::ArrayOf<SocialUserProfile>>> s_Friends{
        [] { return Ref<brisol::ArrayOf<SocialUserProfile>>(brisol::NewArray(brisol::ClassOf<SocialUserProfile>(), 0)); }};
    static inline brisol::ClassStatic<Ref<brisol::ArrayOf<SocialUserProfile>>> s_Users{
        [] { return Ref<brisol::ArrayOf<SocialUserProfile>>(brisol::NewArray(brisol::ClassOf<SocialUserProfile>(), 0)); }};
    // Has no initial object, unlike the arrays above, so code that reads it directly must allow
    // for null.
    static inline brisol::ClassStatic<Ref<SocialLocalUser>> s_LocalUser;
    // Keeps the wrappers reachable and lets one be found from its board through Contains.
    static inline brisol::ClassStatic<Ref<brisol::List<Ref<GcLeaderboard>>>> s_Leaderboards{
        [] { return brisol::New<brisol::List<Ref<GcLeaderboard>>>(); }};

private:
    static Ref<SocialLocalUser> LocalUser();
    // The local user, filled from the service once it is signed in.
    static Ref<SocialLocalUser> ReadLocalUser();
    static bool CheckAuthenticated();
};

void RegisterGameCenterClasses();
} // namespace OrvexEngine::SocialPlatforms::GameCenter
