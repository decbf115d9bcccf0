/*
 * Bridges script requests about the local player, friends, achievements, scores and leaderboards
 * to the native game centre and carries its answers back. A request with a callback stores it in a
 * static slot for its kind and makes the native call; the matching wrapper method later converts
 * the native records and invokes what the slot holds. Several requests must first pass
 * CheckAuthenticated and are refused on the spot when it fails. Profiles and achievement
 * descriptions arrive piecewise: a Clear method sizes the array, Set methods fill its slots and
 * images, and a Trigger method delivers it. One shared local user object is filled by
 * PopulateLocalUser.
 */
#include "scriptapi/GameCenterPlatform.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Texture2D.h"

#include <string>

namespace OrvexEngine::SocialPlatforms::GameCenter
{
namespace
{
constexpr char kNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";

// Gives refused requests an empty array instead of null, so a callback can read its length without
// a null test.
template <typename T>
Ref<brisol::ArrayOf<T>> EmptyArray()
{
    return Ref<brisol::ArrayOf<T>>(brisol::NewArray(brisol::ClassOf<T>(), 0));
}

template <typename T>
Ref<brisol::ArrayOf<T>> NewArray(size_t length)
{
    return Ref<brisol::ArrayOf<T>>(brisol::NewArray(brisol::ClassOf<T>(), length));
}

void Log(const std::string& text)
{
    Debug::Log(Ref<brisol::Object>(brisol::NewStringFromUTF8(text.c_str())));
}

// A refused request answers at once; a request made without a callback
// fails as a call through null would.
template <typename Callback, typename... Arguments>
void Refuse(const Ref<Callback>& callback, Arguments... arguments)
{
    if (!callback)
        brisol::RaiseNullReference();
    callback->Invoke(arguments...);
}

// A copy of `array`'s length unless it has `size` already.
template <typename T>
void Resize(brisol::ClassStatic<Ref<brisol::ArrayOf<T>>>& array, int32_t size)
{
    // An array that already has the right length is kept with its elements, which stay until a Set
    // method overwrites them. The comparison is made in 64 bits with the sign kept: a size of -1
    // matches no length, so it falls through and yields an array of length 0.
    if (*array && static_cast<int64_t>((*array)->GetLength()) == size)
        return;
    *array = NewArray<T>(size < 0 ? 0 : static_cast<size_t>(size));
}

// A null array counts as having no slots, so the Set methods may run before their Clear method and
// are merely turned away. The sign is tested ahead of the cast to size_t, which would turn -1 into
// a huge index. With length 3, the numbers 0 to 2 pass.
bool InRange(const brisol::Array* array, int32_t index)
{
    return array != nullptr && index >= 0 && static_cast<size_t>(index) < array->GetLength();
}

// Shared by friends and users; kind only words the log line. A number without a slot is logged and
// its record dropped, and the conversion to a profile object happens only once the slot is known
// to exist.
void SetProfile(brisol::Array* profiles, const GcUserProfileData& data, int32_t number, const char* kind)
{
    if (!InRange(profiles, number))
    {
        Log(std::string("No room for ") + kind + " " + std::to_string(number) + " in the loaded profiles.");
        return;
    }
    profiles->SetObject(static_cast<size_t>(number), data.ToUserProfile().Get());
}

// Builds one object per record, in the same order and at the same index. A null records array
// raises, while an empty one gives an empty result.
template <typename Record, typename Converted, typename Convert>
Ref<brisol::ArrayOf<Converted>> ConvertAll(const Ref<brisol::ArrayOf<Record>>& records, Convert convert)
{
    if (!records)
        brisol::RaiseNullReference();
    auto converted = NewArray<Converted>(records->GetLength());
    // The records lie in the array by value, so each is read in place through its element address;
    // Record must therefore match the array's element type exactly.
    for (size_t i = 0; i < records->GetLength(); ++i)
        converted->SetObject(i, convert(*static_cast<const Record*>(records->GetElementAddress(i))).Get());
    return converted;
}

Ref<brisol::ArrayOf<SocialScore>> ToScores(const Ref<brisol::ArrayOf<GcScoreData>>& records)
{
    return ConvertAll<GcScoreData, SocialScore>(records, [](const GcScoreData& record) { return record.ToScore(); });
}

// Asks the native side each time, unlike get_authenticated on the local user, which gives the
// value stored there.
bool Internal_Authenticated()
{
    static InternalCall<int32_t()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()"};
    return icall() != 0;
}
} // namespace

// The callback types bind no members of their own, so their Bind bodies stay empty.
BRISOL_REGISTER(BoolCallback, "OrvexEngine", kNamespace)
void BoolCallback::Bind(brisol::ClassBuilder<BoolCallback>&) {}
BRISOL_REGISTER(ProfilesCallback, "OrvexEngine", kNamespace)
void ProfilesCallback::Bind(brisol::ClassBuilder<ProfilesCallback>&) {}
BRISOL_REGISTER(AchievementsCallback, "OrvexEngine", kNamespace)
void AchievementsCallback::Bind(brisol::ClassBuilder<AchievementsCallback>&) {}
BRISOL_REGISTER(DescriptionsCallback, "OrvexEngine", kNamespace)
void DescriptionsCallback::Bind(brisol::ClassBuilder<DescriptionsCallback>&) {}
BRISOL_REGISTER(ScoresCallback, "OrvexEngine", kNamespace)
void ScoresCallback::Bind(brisol::ClassBuilder<ScoresCallback>&) {}

// One native score query tied to a script-side leaderboard. Its setters convert what they are
// given and pass it on to m_GenericLeaderboard, and they do nothing when that is null.
BRISOL_REGISTER(GcLeaderboard, "OrvexEngine", kNamespace)
void GcLeaderboard::Bind(brisol::ClassBuilder<GcLeaderboard>& c)
{
    c.Field("m_NativeHandle", &GcLeaderboard::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("m_GenericLeaderboard", &GcLeaderboard::m_GenericLeaderboard, brisol::kFieldPrivate);
    c.Method<&GcLeaderboard::SetScores>("SetScores");
    c.Method<&GcLeaderboard::SetLocalScore>("SetLocalScore");
    c.Method<&GcLeaderboard::SetMaxRange>("SetMaxRange");
    c.Method<&GcLeaderboard::SetTitle>("SetTitle");
    c.Method<&GcLeaderboard::Internal_LoadScores>("Internal_LoadScores");
    c.Method<&GcLeaderboard::Internal_LoadScoresWithUsers>("Internal_LoadScoresWithUsers");
    c.Method<&GcLeaderboard::Loading>("Loading");
    c.Method<&GcLeaderboard::Dispose>("Dispose");
}

// Finalising goes through the same native Dispose that scripts can call themselves.
void GcLeaderboard::Finalize()
{
    Dispose();
}

void GcLeaderboard::SetScores(Ref<brisol::ArrayOf<GcScoreData>> records)
{
    // The records are converted only when there is a leaderboard to receive them, so without one
    // even a null array goes unnoticed.
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetScores(ToScores(records));
}

void GcLeaderboard::SetLocalScore(GcScoreData record)
{
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetLocalUserScore(record.ToScore());
}

void GcLeaderboard::SetMaxRange(Ref<brisol::Object> maxRange)
{
    // The value arrives boxed and is unboxed as uint32_t, so the caller has to box that type.
    // Without a leaderboard it is not unboxed at all.
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetMaxRange(brisol::UnboxOrRaise<uint32_t>(maxRange.Get()));
}

void GcLeaderboard::SetTitle(Ref<brisol::String> title)
{
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetTitle(std::move(title));
}

// Queries by rank range and user scope; Internal_LoadScoresWithUsers is the counterpart for a
// given list of user ids. Both pass this object along, so the native side knows which query the
// scores belong to.
void GcLeaderboard::Internal_LoadScores(Ref<brisol::String> id, int32_t from, int32_t count, int32_t userScope,
                                        int32_t timeScope)
{
    static InternalCall<void(brisol::Object*, brisol::String*, int32_t, int32_t, int32_t, int32_t)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,"
        "System.Int32,System.Int32,System.Int32)"};
    icall(this, id.Get(), from, count, userScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(Ref<brisol::String> id, int32_t timeScope,
                                                 Ref<brisol::ArrayOf<brisol::String>> userIds)
{
    static InternalCall<void(brisol::Object*, brisol::String*, int32_t, brisol::Array*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers(System.String,"
        "System.Int32,System.String[])"};
    icall(this, id.Get(), timeScope, userIds.Get());
}

bool GcLeaderboard::Loading()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()"};
    return icall(this) != 0;
}

void GcLeaderboard::Dispose()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()"};
    icall(this);
}

BRISOL_REGISTER(GameCenterPlatform, "OrvexEngine", kNamespace)
void GameCenterPlatform::Bind(brisol::ClassBuilder<GameCenterPlatform>& c)
{
    c.Method<&GameCenterPlatform::Authenticate>("Authenticate");
    c.Method<&GameCenterPlatform::LoadFriends>("LoadFriends");
    c.Method<&GameCenterPlatform::LoadAchievementDescriptions>("LoadAchievementDescriptions");
    c.Method<&GameCenterPlatform::ReportProgress>("ReportProgress");
    c.Method<&GameCenterPlatform::LoadAchievements>("LoadAchievements");
    c.Method<&GameCenterPlatform::ReportScore>("ReportScore");
    // Overloads share one script name, so the cast picks the function. ShowLeaderboardUI needs two
    // pointer forms, because the version without parameters is an instance method and the other
    // one is static.
    c.Method<static_cast<void (GameCenterPlatform::*)(Ref<brisol::String>, Ref<ScoresCallback>)>(
        &GameCenterPlatform::LoadScores)>("LoadScores");
    c.Method<static_cast<void (GameCenterPlatform::*)(Ref<SocialLeaderboard>, Ref<BoolCallback>)>(
        &GameCenterPlatform::LoadScores)>("LoadScores");
    c.Method<&GameCenterPlatform::IsLeaderboardLoading>("IsLeaderboardLoading");
    c.Method<&GameCenterPlatform::LoadUsers>("LoadUsers");
    c.Method<&GameCenterPlatform::ResetAllAchievements>("ResetAllAchievements");
    c.Method<&GameCenterPlatform::ShowAchievementsUI>("ShowAchievementsUI");
    c.Method<static_cast<void (GameCenterPlatform::*)()>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");
    c.Method<static_cast<void (*)(Ref<brisol::String>, int32_t)>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");
    c.Method<&GameCenterPlatform::ShowDefaultAchievementBanner>("ShowDefaultAchievementBanner");
    c.Method<&GameCenterPlatform::get_localUser>("get_localUser");
    c.Method<&GameCenterPlatform::NewLeaderboard>("NewLeaderboard");
    c.Method<&GameCenterPlatform::NewAchievement>("NewAchievement");
    c.Method<&GameCenterPlatform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper");
    c.Method<&GameCenterPlatform::ClearFriends>("ClearFriends");
    c.Method<&GameCenterPlatform::ClearUsers>("ClearUsers");
    c.Method<&GameCenterPlatform::SetFriends>("SetFriends");
    c.Method<&GameCenterPlatform::SetUser>("SetUser");
    c.Method<&GameCenterPlatform::SetFriendImage>("SetFriendImage");
    c.Method<&GameCenterPlatform::SetUserImage>("SetUserImage");
    c.Method<&GameCenterPlatform::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper");
    c.Method<&GameCenterPlatform::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper");
    c.Method<&GameCenterPlatform::ClearAchievementDescriptions>("ClearAchievementDescriptions");
    c.Method<&GameCenterPlatform::SetAchievementDescription>("SetAchievementDescription");
    c.Method<&GameCenterPlatform::SetAchievementDescriptionImage>("SetAchievementDescriptionImage");
    c.Method<&GameCenterPlatform::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback");
    c.Method<&GameCenterPlatform::AchievementCallbackWrapper>("AchievementCallbackWrapper");
    c.Method<&GameCenterPlatform::ProgressCallbackWrapper>("ProgressCallbackWrapper");
    c.Method<&GameCenterPlatform::ScoreCallbackWrapper>("ScoreCallbackWrapper");
    c.Method<&GameCenterPlatform::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper");
    c.Method<&GameCenterPlatform::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper");
    c.Method<&GameCenterPlatform::TriggerResetAchievementCallback>("TriggerResetAchievementCallback");
    c.Method<&GameCenterPlatform::FriendsCallbackWrapper>("FriendsCallbackWrapper");
    c.Method<&GameCenterPlatform::PopulateLocalUser>("PopulateLocalUser");
    c.Method<&GameCenterPlatform::SafeSetUserImage>("SafeSetUserImage");
}

Ref<SocialLocalUser> GameCenterPlatform::LocalUser()
{
    // Made on first use, also when the engine answers before any script
    // read the local user.
    if (!*s_LocalUser)
        s_LocalUser = brisol::New<SocialLocalUser>();
    return *s_LocalUser;
}

// Reads the flag through ReadLocalUser, which may first fill the user from native values. Right
// after sign-in, with the id still kNoProfileId, that fill sets the flag and the request goes
// through. On failure it only logs; answering the callback is left to the caller.
bool GameCenterPlatform::CheckAuthenticated()
{
    if (ReadLocalUser()->get_authenticated())
        return true;
    Log("Not authenticated to the game centre: the request is refused.");
    return false;
}

void GameCenterPlatform::PopulateLocalUser()
{
    static InternalCall<ScriptingStringRef()> userName{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()"};
    static InternalCall<ScriptingStringRef()> userId{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID()"};
    static InternalCall<int32_t()> underage{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage()"};
    static InternalCall<ScriptingObjectRef()> userImage{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage()"};
    // Uses LocalUser, not ReadLocalUser: the latter calls this method while the id is still
    // kNoProfileId and would recurse. The object is updated in place, so references that scripts
    // already hold see the new values.
    Ref<SocialLocalUser> user = LocalUser();
    user->SetAuthenticated(Internal_Authenticated());
    user->SetUserName(userName());
    user->SetUserID(userId());
    user->SetUnderage(underage() != 0);
    user->SetImage(brisol::RefCast<OrvexEngine::Texture2D>(userImage()));
}

// The user argument is ignored, as there is a single local user. No authentication check is made,
// since this is the request that brings it about.
void GameCenterPlatform::Authenticate(Ref<SocialLocalUser>, Ref<BoolCallback> callback)
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()"};
    // Stored before the native call, so that an answer arriving during the call finds it. There is
    // one slot per kind of request: a second request made before the first is answered replaces
    // its callback. Null is accepted, and the wrapper then calls nothing.
    s_AuthenticateCallback = std::move(callback);
    icall();
}

// Goes to the native side without CheckAuthenticated, so a failure reaches the callback through a
// wrapper's result and not through Refuse.
void GameCenterPlatform::LoadFriends(Ref<SocialLocalUser>, Ref<BoolCallback> callback)
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends()"};
    s_FriendsCallback = std::move(callback);
    icall();
}

void GameCenterPlatform::LoadAchievementDescriptions(Ref<DescriptionsCallback> callback)
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions()"};
    // Refusal returns before the slot is written, so a callback still waiting from an earlier
    // request is kept. The check also precedes the native call, which is then never made.
    if (!CheckAuthenticated())
        return Refuse(callback, EmptyArray<SocialAchievementDescription>());
    s_AchievementDescriptionLoaderCallback = std::move(callback);
    icall();
}

// The answer comes back through ProgressCallbackWrapper; the callback learns of success or failure
// only, not of the id or the progress it belongs to.
void GameCenterPlatform::ReportProgress(Ref<brisol::String> id, double progress, Ref<BoolCallback> callback)
{
    static InternalCall<void(brisol::String*, double)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress(System.String,"
        "System.Double)"};
    if (!CheckAuthenticated())
        return Refuse(callback, false);
    s_ProgressCallback = std::move(callback);
    icall(id.Get(), progress);
}

void GameCenterPlatform::LoadAchievements(Ref<AchievementsCallback> callback)
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements()"};
    if (!CheckAuthenticated())
        return Refuse(callback, EmptyArray<SocialAchievement>());
    s_AchievementLoaderCallback = std::move(callback);
    icall();
}

// Answered by ScoreCallbackWrapper, whose slot is separate from the one for progress, so a score
// and a progress report can be pending together.
void GameCenterPlatform::ReportScore(int64_t score, Ref<brisol::String> board, Ref<BoolCallback> callback)
{
    static InternalCall<void(int64_t, brisol::String*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,"
        "System.String)"};
    if (!CheckAuthenticated())
        return Refuse(callback, false);
    s_ScoreCallback = std::move(callback);
    icall(score, board.Get());
}

// Delivers the scores themselves to the callback, while the overload below stores them on a
// leaderboard and reports only success.
void GameCenterPlatform::LoadScores(Ref<brisol::String> category, Ref<ScoresCallback> callback)
{
    static InternalCall<void(brisol::String*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)"};
    if (!CheckAuthenticated())
        return Refuse(callback, EmptyArray<SocialScore>());
    s_ScoreLoaderCallback = std::move(callback);
    icall(category.Get());
}

void GameCenterPlatform::LoadScores(Ref<SocialLeaderboard> board, Ref<BoolCallback> callback)
{
    if (!CheckAuthenticated())
        return Refuse(callback, false);
    s_LeaderboardCallback = std::move(callback);
    if (!board)
        brisol::RaiseNullReference();
    // The query object links the native scores to this board. The list holds a reference to it,
    // which keeps it alive while the request runs and lets IsLeaderboardLoading find it again.
    Ref<GcLeaderboard> query = brisol::New<GcLeaderboard>(board);
    (*s_Leaderboards)->Add(query);
    Ref<brisol::ArrayOf<brisol::String>> filter = board->GetUserFilter();
    // A filter with at least one user id selects the query by users, and the board's range and
    // user scope are then not sent. With a null or empty filter, a range from 1 with count 10 asks
    // for ten scores starting at 1 within the user scope.
    if (filter && filter->GetLength() > 0)
        query->Internal_LoadScoresWithUsers(board->m_ID, board->m_TimeScope, filter);
    else
        query->Internal_LoadScores(board->m_ID, board->m_Range.from, board->m_Range.count, board->m_UserScope,
                                   board->m_TimeScope);
}

bool GameCenterPlatform::IsLeaderboardLoading(Ref<SocialLeaderboard> board)
{
    if (!CheckAuthenticated())
        return false;
    // The first query that holds the board decides the answer. A board that was never passed to
    // LoadScores matches none and gives false.
    for (const Ref<GcLeaderboard>& query : **s_Leaderboards)
        if (query->Contains(board.Get()))
            return query->Loading();
    return false;
}

void GameCenterPlatform::LoadUsers(Ref<brisol::ArrayOf<brisol::String>> userIds, Ref<ProfilesCallback> callback)
{
    static InternalCall<void(brisol::Array*)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])"};
    if (!CheckAuthenticated())
        return Refuse(callback, EmptyArray<SocialUserProfile>());
    // The profiles are not returned in one piece: SetUser fills s_Users, and
    // TriggerUsersCallbackWrapper hands that array to this callback.
    s_UsersCallback = std::move(callback);
    icall(userIds.Get());
}

// Sent without an authentication check; the result reaches the callback through
// TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(Ref<BoolCallback> callback)
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements()"};
    s_ResetAchievements = std::move(callback);
    icall();
}

void GameCenterPlatform::ShowAchievementsUI()
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI()"};
    icall();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    static InternalCall<void()> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI()"};
    icall();
}

void GameCenterPlatform::ShowLeaderboardUI(Ref<brisol::String> leaderboardId, int32_t timeScope)
{
    static InternalCall<void(brisol::String*, int32_t)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI("
        "System.String,System.Int32)"};
    icall(leaderboardId.Get(), timeScope);
}

void GameCenterPlatform::ShowDefaultAchievementBanner(bool value)
{
    static InternalCall<void(int32_t)> icall{
        "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner("
        "System.Boolean)"};
    icall(value ? 1 : 0);
}

Ref<SocialLocalUser> GameCenterPlatform::get_localUser()
{
    return ReadLocalUser();
}

// Fills the user lazily. The native values are fetched only when the game centre reports a
// signed-in player and the id is still the kNoProfileId marker; once a real id is stored, later
// reads return the object without fetching again. A null id also skips the fetch.
Ref<SocialLocalUser> GameCenterPlatform::ReadLocalUser()
{
    Ref<SocialLocalUser> user = LocalUser();
    const Ref<brisol::String> id = user->get_id();
    if (Internal_Authenticated() && id && brisol::StringToUTF8(id.Get()) == kNoProfileId)
        PopulateLocalUser();
    return user;
}

Ref<SocialLeaderboard> GameCenterPlatform::NewLeaderboard()
{
    return brisol::New<SocialLeaderboard>();
}

Ref<SocialAchievement> GameCenterPlatform::NewAchievement()
{
    return brisol::New<SocialAchievement>();
}

// The local user is refreshed before the callback runs, so the callback can read the new name, id
// and authenticated flag.
void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    PopulateLocalUser();
    // The slot is emptied before the call, so the callback runs once, and one that calls
    // Authenticate again can store a new callback without losing it afterwards. Only a result of 1
    // means success; 0 or 2 reports false.
    if (Ref<BoolCallback> callback = std::exchange(*s_AuthenticateCallback, nullptr))
        callback->Invoke(result == 1);
}

// Reports a result without touching the friends of the local user, which
// TriggerFriendsCallbackWrapper updates. The callback stays in its slot afterwards.
void GameCenterPlatform::FriendsCallbackWrapper(int32_t result)
{
    if (*s_FriendsCallback)
        (*s_FriendsCallback)->Invoke(result == 1);
}

// Serves friends and users alike. A number outside the array is logged together with the count of
// loaded profiles, given as 0 when there is no array.
void GameCenterPlatform::SafeSetUserImage(Ref<brisol::ArrayOf<SocialUserProfile>> profiles,
                                          Ref<OrvexEngine::Texture2D> texture, int32_t number)
{
    if (!InRange(profiles.Get(), number))
    {
        Log("The image of user " + std::to_string(number) + " has no profile.");
        Log("Loaded profiles: " + std::to_string(profiles ? profiles->GetLength() : 0) + ".");
        return;
    }
    auto profile = brisol::RefCast<SocialUserProfile>(profiles->GetObject(static_cast<size_t>(number)));
    // A slot can exist and still be empty, in which case the image is dropped without a log line;
    // the profile has to be set before its image.
    if (profile)
        profile->SetImage(std::move(texture));
}

// Has to run before SetFriends, which finds no room in an array that was never sized. The same
// holds for ClearUsers and SetUser.
void GameCenterPlatform::ClearFriends(int32_t size)
{
    Resize(s_Friends, size);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    Resize(s_Users, size);
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number)
{
    SetProfile(s_Friends->Get(), data, number, "friend");
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number)
{
    SetProfile(s_Users->Get(), data, number, "user");
}

void GameCenterPlatform::SetFriendImage(Ref<OrvexEngine::Texture2D> texture, int32_t number)
{
    SafeSetUserImage(*s_Friends, std::move(texture), number);
}

void GameCenterPlatform::SetUserImage(Ref<OrvexEngine::Texture2D> texture, int32_t number)
{
    SafeSetUserImage(*s_Users, std::move(texture), number);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    // Friends are handed to the local user first, so the callback already finds them there. This
    // happens whatever the result is, and also when no callback is waiting.
    if (*s_Friends)
        LocalUser()->SetFriends(*s_Friends);
    if (*s_FriendsCallback)
        (*s_FriendsCallback)->Invoke(result == 1);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    // No result is passed on: the callback receives the array as it stands, including slots that
    // SetUser did not fill.
    if (*s_UsersCallback)
        (*s_UsersCallback)->Invoke(*s_Users);
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    Resize(s_AchievementDescriptions, size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    // The same bounds rule as for profiles applies: ClearAchievementDescriptions must have made
    // room for this number, or the record is logged and dropped.
    brisol::Array* descriptions = s_AchievementDescriptions->Get();
    if (!InRange(descriptions, number))
    {
        Log("No room for achievement description " + std::to_string(number) + " in the loaded descriptions.");
        return;
    }
    descriptions->SetObject(static_cast<size_t>(number), data.ToAchievementDescription().Get());
}

void GameCenterPlatform::SetAchievementDescriptionImage(Ref<OrvexEngine::Texture2D> texture, int32_t number)
{
    brisol::Array* descriptions = s_AchievementDescriptions->Get();
    if (!InRange(descriptions, number))
    {
        Log("The image of achievement description " + std::to_string(number) + " has no description.");
        return;
    }
    auto description =
        brisol::RefCast<SocialAchievementDescription>(descriptions->GetObject(static_cast<size_t>(number)));
    // An image for a slot that holds no description yet is ignored, so SetAchievementDescription
    // comes first.
    if (description)
        description->SetImage(std::move(texture));
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    // Nothing is delivered until an array has been sized, so the callback never receives null. An
    // empty array is logged and still delivered.
    if (!*s_AchievementDescriptionLoaderCallback || !*s_AchievementDescriptions)
        return;
    if ((*s_AchievementDescriptions)->GetLength() == 0)
        Log("No achievement descriptions were returned.");
    (*s_AchievementDescriptionLoaderCallback)->Invoke(*s_AchievementDescriptions);
}

void GameCenterPlatform::AchievementCallbackWrapper(Ref<brisol::ArrayOf<GcAchievementData>> records)
{
    // Without a callback the records are not converted. With one, null records skip the log line
    // and then raise in ConvertAll.
    if (!*s_AchievementLoaderCallback)
        return;
    if (records && records->GetLength() == 0)
        Log("No achievements were returned.");
    (*s_AchievementLoaderCallback)
        ->Invoke(ConvertAll<GcAchievementData, SocialAchievement>(
            records, [](const GcAchievementData& record) { return record.ToAchievement(); }));
}

// Here any result other than 0 is success, so 2 reports true, whereas the authentication and
// friends wrappers accept only 1.
void GameCenterPlatform::ProgressCallbackWrapper(int32_t success)
{
    if (*s_ProgressCallback)
        (*s_ProgressCallback)->Invoke(success != 0);
}

void GameCenterPlatform::ScoreCallbackWrapper(int32_t success)
{
    if (*s_ScoreCallback)
        (*s_ScoreCallback)->Invoke(success != 0);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(Ref<brisol::ArrayOf<GcScoreData>> records)
{
    // The conversion happens only for a waiting callback; null records then raise in ConvertAll,
    // and an empty array is delivered as an empty one.
    if (*s_ScoreLoaderCallback)
        (*s_ScoreLoaderCallback)->Invoke(ToScores(records));
}

// Carries only the outcome of the leaderboard overload of LoadScores; the scores travel
// separately, through GcLeaderboard::SetScores.
void GameCenterPlatform::LeaderboardCallbackWrapper(int32_t success)
{
    if (*s_LeaderboardCallback)
        (*s_LeaderboardCallback)->Invoke(success != 0);
}

void GameCenterPlatform::TriggerResetAchievementCallback(int32_t result)
{
    if (*s_ResetAchievements)
        (*s_ResetAchievements)->Invoke(result != 0);
}

// Registers the social data and record classes ahead of the callbacks, GcLeaderboard and the
// platform, whose method signatures use those types.
void RegisterGameCenterClasses()
{
    RegisterSocialDataClasses();
    RegisterGameCenterRecordClasses();
    brisol::RegisterClasses<BoolCallback, ProfilesCallback, AchievementsCallback, DescriptionsCallback,
                            ScoresCallback, GcLeaderboard, GameCenterPlatform>();
}
} // namespace OrvexEngine::SocialPlatforms::GameCenter
