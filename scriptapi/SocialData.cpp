#include "scriptapi/SocialData.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Texture2D.h"

namespace OrvexEngine::SocialPlatforms
{
namespace
{
constexpr char kNamespace[] = "OrvexEngine.SocialPlatforms";
constexpr int32_t kDefaultImageSide = 32;
constexpr int32_t kStateOffline = 3;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

brisol::DateTime DateFromSeconds(int32_t seconds)
{
    return brisol::DateTime::FromParts(1970, 1, 1).AddSeconds(seconds);
}

BRISOL_REGISTER(SocialRange, "OrvexEngine", kNamespace)
void SocialRange::Bind(brisol::ClassBuilder<SocialRange>& c)
{
    c.Field("from", &SocialRange::from);
    c.Field("count", &SocialRange::count);
}

BRISOL_REGISTER(SocialUserProfile, "OrvexEngine", kNamespace)
void SocialUserProfile::Bind(brisol::ClassBuilder<SocialUserProfile>& c)
{
    c.Field("m_UserName", &SocialUserProfile::m_UserName, brisol::kFieldPrivate);
    c.Field("m_ID", &SocialUserProfile::m_ID, brisol::kFieldPrivate);
    c.Field("m_IsFriend", &SocialUserProfile::m_IsFriend, brisol::kFieldPrivate);
    c.Field("m_State", &SocialUserProfile::m_State, brisol::kFieldPrivate);
    c.Field("m_Image", &SocialUserProfile::m_Image, brisol::kFieldPrivate);
    c.Method<&SocialUserProfile::get_userName>("get_userName");
    c.Method<&SocialUserProfile::get_id>("get_id");
    c.Method<&SocialUserProfile::get_isFriend>("get_isFriend");
    c.Method<&SocialUserProfile::get_state>("get_state");
    c.Method<&SocialUserProfile::get_image>("get_image");
    c.Method<&SocialUserProfile::SetUserName>("SetUserName");
    c.Method<&SocialUserProfile::SetUserID>("SetUserID");
    c.Method<&SocialUserProfile::SetImage>("SetImage");
}

void SocialUserProfile::ctor()
{
    m_UserName = Text(kUnnamedProfile);
    m_ID = Text(kNoProfileId);
    m_IsFriend = false;
    m_State = kStateOffline;
    m_Image = brisol::New<OrvexEngine::Texture2D>(kDefaultImageSide, kDefaultImageSide);
}

void SocialUserProfile::ctor(Ref<brisol::String> name, Ref<brisol::String> id, bool isFriend, int32_t state,
                             Ref<OrvexEngine::Texture2D> image)
{
    m_UserName = std::move(name);
    m_ID = std::move(id);
    m_IsFriend = isFriend;
    m_State = state;
    m_Image = std::move(image);
}

Ref<OrvexEngine::Texture2D> SocialUserProfile::get_image()
{
    return brisol::RefCast<OrvexEngine::Texture2D>(m_Image);
}

void SocialUserProfile::SetImage(Ref<OrvexEngine::Texture2D> image)
{
    m_Image = std::move(image);
}

BRISOL_REGISTER(SocialLocalUser, "OrvexEngine", kNamespace)
void SocialLocalUser::Bind(brisol::ClassBuilder<SocialLocalUser>& c)
{
    c.Field("m_Friends", &SocialLocalUser::m_Friends, brisol::kFieldPrivate);
    c.Field("m_Authenticated", &SocialLocalUser::m_Authenticated, brisol::kFieldPrivate);
    c.Field("m_Underage", &SocialLocalUser::m_Underage, brisol::kFieldPrivate);
    c.Method<&SocialLocalUser::get_friends>("get_friends");
    c.Method<&SocialLocalUser::get_authenticated>("get_authenticated");
    c.Method<&SocialLocalUser::get_underage>("get_underage");
    c.Method<&SocialLocalUser::SetFriends>("SetFriends");
    c.Method<&SocialLocalUser::SetAuthenticated>("SetAuthenticated");
    c.Method<&SocialLocalUser::SetUnderage>("SetUnderage");
}

void SocialLocalUser::ctor()
{
    m_Friends = brisol::NewArray(brisol::ClassOf<SocialUserProfile>(), 0);
    m_Authenticated = false;
    m_Underage = false;
}

BRISOL_REGISTER(SocialAchievement, "OrvexEngine", kNamespace)
void SocialAchievement::Bind(brisol::ClassBuilder<SocialAchievement>& c)
{
    c.Field("m_ID", &SocialAchievement::m_ID, brisol::kFieldPrivate);
    c.Field("m_PercentCompleted", &SocialAchievement::m_PercentCompleted, brisol::kFieldPrivate);
    c.Field("m_Completed", &SocialAchievement::m_Completed, brisol::kFieldPrivate);
    c.Field("m_Hidden", &SocialAchievement::m_Hidden, brisol::kFieldPrivate);
    c.Field("m_LastReportedDate", &SocialAchievement::m_LastReportedDate, brisol::kFieldPrivate);
}

void SocialAchievement::ctor()
{
    ctor(Text(kUnnamedAchievement), 0.0);
}

void SocialAchievement::ctor(Ref<brisol::String> id, double percent)
{
    ctor(std::move(id), percent, false, false, brisol::DateTime{});
}

void SocialAchievement::ctor(Ref<brisol::String> id, double percent, bool completed, bool hidden,
                             brisol::DateTime date)
{
    m_ID = std::move(id);
    m_PercentCompleted = percent;
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = date;
}

BRISOL_REGISTER(SocialAchievementDescription, "OrvexEngine", kNamespace)
void SocialAchievementDescription::Bind(brisol::ClassBuilder<SocialAchievementDescription>& c)
{
    c.Field("m_ID", &SocialAchievementDescription::m_ID, brisol::kFieldPrivate);
    c.Field("m_Title", &SocialAchievementDescription::m_Title, brisol::kFieldPrivate);
    c.Field("m_Image", &SocialAchievementDescription::m_Image, brisol::kFieldPrivate);
    c.Field("m_AchievedDescription", &SocialAchievementDescription::m_AchievedDescription, brisol::kFieldPrivate);
    c.Field("m_UnachievedDescription", &SocialAchievementDescription::m_UnachievedDescription,
            brisol::kFieldPrivate);
    c.Field("m_Hidden", &SocialAchievementDescription::m_Hidden, brisol::kFieldPrivate);
    c.Field("m_Points", &SocialAchievementDescription::m_Points, brisol::kFieldPrivate);
    c.Method<&SocialAchievementDescription::SetImage>("SetImage");
}

void SocialAchievementDescription::ctor(Ref<brisol::String> id, Ref<brisol::String> title,
                                        Ref<OrvexEngine::Texture2D> image, Ref<brisol::String> achieved,
                                        Ref<brisol::String> unachieved, bool hidden, int32_t points)
{
    m_ID = std::move(id);
    m_Title = std::move(title);
    m_Image = std::move(image);
    m_AchievedDescription = std::move(achieved);
    m_UnachievedDescription = std::move(unachieved);
    m_Hidden = hidden;
    m_Points = points;
}

void SocialAchievementDescription::SetImage(Ref<OrvexEngine::Texture2D> image)
{
    m_Image = std::move(image);
}

BRISOL_REGISTER(SocialScore, "OrvexEngine", kNamespace)
void SocialScore::Bind(brisol::ClassBuilder<SocialScore>& c)
{
    c.Field("m_Date", &SocialScore::m_Date, brisol::kFieldPrivate);
    c.Field("m_FormattedValue", &SocialScore::m_FormattedValue, brisol::kFieldPrivate);
    c.Field("m_UserID", &SocialScore::m_UserID, brisol::kFieldPrivate);
    c.Field("m_Rank", &SocialScore::m_Rank, brisol::kFieldPrivate);
    c.Field("m_LeaderboardID", &SocialScore::m_LeaderboardID);
    c.Field("m_Value", &SocialScore::m_Value);
}

void SocialScore::ctor(Ref<brisol::String> leaderboardID, int64_t value)
{
    ctor(std::move(leaderboardID), value, Text(kNoProfileId), brisol::DateTime::get_Now(), Text(""), -1);
}

void SocialScore::ctor(Ref<brisol::String> leaderboardID, int64_t value, Ref<brisol::String> userID,
                       brisol::DateTime date, Ref<brisol::String> formattedValue, int32_t rank)
{
    m_LeaderboardID = std::move(leaderboardID);
    m_Value = value;
    m_UserID = std::move(userID);
    m_Date = date;
    m_FormattedValue = std::move(formattedValue);
    m_Rank = rank;
}

BRISOL_REGISTER(SocialLeaderboard, "OrvexEngine", kNamespace)
void SocialLeaderboard::Bind(brisol::ClassBuilder<SocialLeaderboard>& c)
{
    c.Field("m_Loading", &SocialLeaderboard::m_Loading, brisol::kFieldPrivate);
    c.Field("m_LocalUserScore", &SocialLeaderboard::m_LocalUserScore, brisol::kFieldPrivate);
    c.Field("m_MaxRange", &SocialLeaderboard::m_MaxRange, brisol::kFieldPrivate);
    c.Field("m_Scores", &SocialLeaderboard::m_Scores, brisol::kFieldPrivate);
    c.Field("m_Title", &SocialLeaderboard::m_Title, brisol::kFieldPrivate);
    c.Field("m_UserIDs", &SocialLeaderboard::m_UserIDs, brisol::kFieldPrivate);
    c.Field("m_ID", &SocialLeaderboard::m_ID);
    c.Field("m_UserScope", &SocialLeaderboard::m_UserScope);
    c.Field("m_Range", &SocialLeaderboard::m_Range);
    c.Field("m_TimeScope", &SocialLeaderboard::m_TimeScope);
    c.Method<&SocialLeaderboard::SetLocalUserScore>("SetLocalUserScore");
    c.Method<&SocialLeaderboard::SetMaxRange>("SetMaxRange");
    c.Method<&SocialLeaderboard::SetScores>("SetScores");
    c.Method<&SocialLeaderboard::SetTitle>("SetTitle");
    c.Method<&SocialLeaderboard::GetUserFilter>("GetUserFilter");
}

void SocialLeaderboard::ctor()
{
    m_ID = Text(kUnnamedLeaderboard);
    m_Range = {1, 10};
    m_UserScope = 0;
    m_TimeScope = 2;
    m_Loading = false;
    m_LocalUserScore = brisol::New<SocialScore>(Text(kUnnamedLeaderboard), int64_t{0});
    m_MaxRange = 0;
    m_Scores = brisol::NewArray(brisol::ClassOf<SocialScore>(), 0);
    m_Title = Text(kUnnamedLeaderboard);
    m_UserIDs = brisol::NewArray(brisol::ClassOf<brisol::String>(), 0);
}

void RegisterSocialDataClasses()
{
    brisol::RegisterClasses<SocialRange, SocialUserProfile, SocialLocalUser, SocialAchievement,
                            SocialAchievementDescription, SocialScore, SocialLeaderboard>();
}
} // namespace OrvexEngine::SocialPlatforms
