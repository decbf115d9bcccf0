#include "scriptapi/SocialData.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/New.h"
#include "scriptapi/Texture2D.h"

#include <string>
#include <type_traits>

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

// The values' texts as the runtime's default conversion gives them, one
// after the other.
template <typename... Values>
Ref<brisol::String> Concatenate(const Values&... values)
{
    std::string text;
    auto append = [&text](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, const char*>)
            text += value;
        else if constexpr (std::is_convertible_v<T, Ref<brisol::Object>>)
            text += brisol::ObjectToText(Ref<brisol::Object>(value).Get());
        else
            text += brisol::ObjectToText(brisol::Box<T>(value).Get());
    };
    (append(values), ...);
    return brisol::NewStringFromUTF8(text.c_str());
}

constexpr const char* kSeparator = " - ";

uint32_t Length(const brisol::Array* array)
{
    return array == nullptr ? 0 : static_cast<uint32_t>(array->GetLength());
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
    c.Method<&SocialUserProfile::ToString>("ToString");
}

Ref<brisol::String> SocialUserProfile::ToString()
{
    return Concatenate(m_ID, kSeparator, m_UserName, kSeparator, m_IsFriend, kSeparator, m_State);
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
    c.Method<&SocialAchievement::get_id>("get_id");
    c.Method<&SocialAchievement::set_id>("set_id");
    c.Method<&SocialAchievement::get_percentCompleted>("get_percentCompleted");
    c.Method<&SocialAchievement::set_percentCompleted>("set_percentCompleted");
    c.Method<&SocialAchievement::get_completed>("get_completed");
    c.Method<&SocialAchievement::get_hidden>("get_hidden");
    c.Method<&SocialAchievement::get_lastReportedDate>("get_lastReportedDate");
    c.Method<&SocialAchievement::ToString>("ToString");
}

Ref<brisol::String> SocialAchievement::ToString()
{
    return Concatenate(m_ID, kSeparator, m_PercentCompleted, kSeparator, m_Completed, kSeparator, m_Hidden,
                       kSeparator, m_LastReportedDate);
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
    c.Method<&SocialAchievementDescription::get_id>("get_id");
    c.Method<&SocialAchievementDescription::get_title>("get_title");
    c.Method<&SocialAchievementDescription::get_image>("get_image");
    c.Method<&SocialAchievementDescription::get_achievedDescription>("get_achievedDescription");
    c.Method<&SocialAchievementDescription::get_unachievedDescription>("get_unachievedDescription");
    c.Method<&SocialAchievementDescription::get_hidden>("get_hidden");
    c.Method<&SocialAchievementDescription::get_points>("get_points");
    c.Method<&SocialAchievementDescription::ToString>("ToString");
}

Ref<OrvexEngine::Texture2D> SocialAchievementDescription::get_image()
{
    return brisol::RefCast<OrvexEngine::Texture2D>(m_Image);
}

Ref<brisol::String> SocialAchievementDescription::ToString()
{
    return Concatenate(m_ID, kSeparator, m_Title, kSeparator, m_AchievedDescription, kSeparator,
                       m_UnachievedDescription, kSeparator, m_Points, kSeparator, m_Hidden);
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
    c.Method<&SocialScore::get_date>("get_date");
    c.Method<&SocialScore::get_formattedValue>("get_formattedValue");
    c.Method<&SocialScore::get_userID>("get_userID");
    c.Method<&SocialScore::get_rank>("get_rank");
    c.Method<&SocialScore::get_leaderboardID>("get_leaderboardID");
    c.Method<&SocialScore::set_leaderboardID>("set_leaderboardID");
    c.Method<&SocialScore::get_value>("get_value");
    c.Method<&SocialScore::set_value>("set_value");
    c.Method<&SocialScore::ToString>("ToString");
}

Ref<brisol::String> SocialScore::ToString()
{
    return Concatenate("Rank: ", m_Rank, " Value: ", m_Value, " Leaderboard: ", m_LeaderboardID, " User: ", m_UserID,
                       " Date: ", m_Date);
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
    c.Method<&SocialLeaderboard::SetUserFilter>("SetUserFilter");
    c.Method<&SocialLeaderboard::get_loading>("get_loading");
    c.Method<&SocialLeaderboard::get_localUserScore>("get_localUserScore");
    c.Method<&SocialLeaderboard::get_maxRange>("get_maxRange");
    c.Method<&SocialLeaderboard::get_scores>("get_scores");
    c.Method<&SocialLeaderboard::get_title>("get_title");
    c.Method<&SocialLeaderboard::get_id>("get_id");
    c.Method<&SocialLeaderboard::set_id>("set_id");
    c.Method<&SocialLeaderboard::get_userScope>("get_userScope");
    c.Method<&SocialLeaderboard::set_userScope>("set_userScope");
    c.Method<&SocialLeaderboard::get_range>("get_range");
    c.Method<&SocialLeaderboard::set_range>("set_range");
    c.Method<&SocialLeaderboard::get_timeScope>("get_timeScope");
    c.Method<&SocialLeaderboard::set_timeScope>("set_timeScope");
    c.Method<&SocialLeaderboard::ToString>("ToString");
}

Ref<brisol::String> SocialLeaderboard::ToString()
{
    return Concatenate("ID: '", m_ID, "' Title: '", m_Title, "' Loading: '", m_Loading, "' Range: [", m_Range.from,
                       ",", m_Range.count, "] MaxRange: '", m_MaxRange, "' Scores: '", Length(m_Scores.Get()),
                       "' UserScope: '", m_UserScope, "' TimeScope: '", m_TimeScope, "' UserFilter: '",
                       Length(m_UserIDs.Get()), "'");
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
