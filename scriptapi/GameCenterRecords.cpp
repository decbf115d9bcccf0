#include "scriptapi/GameCenterRecords.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Texture2D.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
namespace
{
constexpr char kNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";
constexpr int32_t kStateOffline = 3;
} // namespace

BRISOL_REGISTER(GcUserProfileData, "OrvexEngine", kNamespace)
void GcUserProfileData::Bind(brisol::ClassBuilder<GcUserProfileData>& c)
{
    c.Field("m_UserName", &GcUserProfileData::m_UserName);
    c.Field("m_UserID", &GcUserProfileData::m_UserID);
    c.Field("m_IsFriend", &GcUserProfileData::m_IsFriend);
    c.Field("m_Image", &GcUserProfileData::m_Image);
}

Ref<SocialUserProfile> GcUserProfileData::ToUserProfile() const
{
    return brisol::New<SocialUserProfile>(m_UserName, m_UserID, m_IsFriend == 1, kStateOffline, m_Image);
}

BRISOL_REGISTER(GcAchievementData, "OrvexEngine", kNamespace)
void GcAchievementData::Bind(brisol::ClassBuilder<GcAchievementData>& c)
{
    c.Field("m_Identifier", &GcAchievementData::m_Identifier);
    c.Field("m_PercentCompleted", &GcAchievementData::m_PercentCompleted);
    c.Field("m_Completed", &GcAchievementData::m_Completed);
    c.Field("m_Hidden", &GcAchievementData::m_Hidden);
    c.Field("m_LastReportedDate", &GcAchievementData::m_LastReportedDate);
}

Ref<SocialAchievement> GcAchievementData::ToAchievement() const
{
    return brisol::New<SocialAchievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                          DateFromSeconds(m_LastReportedDate));
}

BRISOL_REGISTER(GcAchievementDescriptionData, "OrvexEngine", kNamespace)
void GcAchievementDescriptionData::Bind(brisol::ClassBuilder<GcAchievementDescriptionData>& c)
{
    c.Field("m_Identifier", &GcAchievementDescriptionData::m_Identifier);
    c.Field("m_Title", &GcAchievementDescriptionData::m_Title);
    c.Field("m_Image", &GcAchievementDescriptionData::m_Image);
    c.Field("m_AchievedDescription", &GcAchievementDescriptionData::m_AchievedDescription);
    c.Field("m_UnachievedDescription", &GcAchievementDescriptionData::m_UnachievedDescription);
    c.Field("m_Hidden", &GcAchievementDescriptionData::m_Hidden);
    c.Field("m_Points", &GcAchievementDescriptionData::m_Points);
}

Ref<SocialAchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const
{
    return brisol::New<SocialAchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                                     m_UnachievedDescription, m_Hidden != 0, m_Points);
}

BRISOL_REGISTER(GcScoreData, "OrvexEngine", kNamespace)
void GcScoreData::Bind(brisol::ClassBuilder<GcScoreData>& c)
{
    c.Field("m_Category", &GcScoreData::m_Category);
    c.Field("m_ValueLow", &GcScoreData::m_ValueLow);
    c.Field("m_ValueHigh", &GcScoreData::m_ValueHigh);
    c.Field("m_Date", &GcScoreData::m_Date);
    c.Field("m_FormattedValue", &GcScoreData::m_FormattedValue);
    c.Field("m_PlayerID", &GcScoreData::m_PlayerID);
    c.Field("m_Rank", &GcScoreData::m_Rank);
}

int64_t GcScoreData::Value() const
{
    const uint64_t high = static_cast<uint32_t>(m_ValueHigh);
    return static_cast<int64_t>((high << 32) | static_cast<uint32_t>(m_ValueLow));
}

Ref<SocialScore> GcScoreData::ToScore() const
{
    return brisol::New<SocialScore>(m_Category, Value(), m_PlayerID, DateFromSeconds(m_Date), m_FormattedValue,
                                    m_Rank);
}

void RegisterGameCenterRecordClasses()
{
    brisol::RegisterClasses<GcUserProfileData, GcAchievementData, GcAchievementDescriptionData, GcScoreData>();
}
} // namespace OrvexEngine::SocialPlatforms::GameCenter
