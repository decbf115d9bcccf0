/*
 * Ties the members of the engine's records to field names and turns filled records into social
 * data objects. The engine writes the members by name, so a class must be registered and bound
 * before its records can be filled; the To methods then build a new object on each call. On the
 * way, integer flags become bools, dates in seconds are converted, and the two halves of a score
 * are joined.
 */
#include "scriptapi/GameCenterRecords.h"

#include "Runtime/GameCenter/GameCenterRecordFields.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Texture2D.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
namespace field = GameCenterRecordFields;

namespace
{
constexpr char kNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";
// Given as the state of each profile built from a record, because the record has no state field of
// its own.
constexpr int32_t kStateOffline = 3;
} // namespace

BRISOL_REGISTER(GcUserProfileData, "OrvexEngine", kNamespace)
void GcUserProfileData::Bind(brisol::ClassBuilder<GcUserProfileData>& c)
{
    // The names come from a shared header, not from literals here. Renaming a C++ member is
    // therefore harmless, while pairing a constant with the wrong member puts the engine's value
    // in the wrong place.
    c.Field(field::kUserName, &GcUserProfileData::m_UserName);
    c.Field(field::kUserID, &GcUserProfileData::m_UserID);
    c.Field(field::kIsFriend, &GcUserProfileData::m_IsFriend);
    c.Field(field::kImage, &GcUserProfileData::m_Image);
}

Ref<SocialUserProfile> GcUserProfileData::ToUserProfile() const
{
    // Only exactly 1 counts as a friend, while the other flags in this file accept any non-zero
    // value: 2 gives false here but true for m_Hidden.
    return brisol::New<SocialUserProfile>(m_UserName, m_UserID, m_IsFriend == 1, kStateOffline, m_Image);
}

BRISOL_REGISTER(GcAchievementData, "OrvexEngine", kNamespace)
void GcAchievementData::Bind(brisol::ClassBuilder<GcAchievementData>& c)
{
    c.Field(field::kIdentifier, &GcAchievementData::m_Identifier);
    c.Field(field::kPercentCompleted, &GcAchievementData::m_PercentCompleted);
    c.Field(field::kCompleted, &GcAchievementData::m_Completed);
    c.Field(field::kHidden, &GcAchievementData::m_Hidden);
    c.Field(field::kLastReportedDate, &GcAchievementData::m_LastReportedDate);
}

Ref<SocialAchievement> GcAchievementData::ToAchievement() const
{
    // Percentage and completed flag are passed on independently; neither is derived from or
    // checked against the other.
    return brisol::New<SocialAchievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                          DateFromSeconds(m_LastReportedDate));
}

BRISOL_REGISTER(GcAchievementDescriptionData, "OrvexEngine", kNamespace)
void GcAchievementDescriptionData::Bind(brisol::ClassBuilder<GcAchievementDescriptionData>& c)
{
    c.Field(field::kIdentifier, &GcAchievementDescriptionData::m_Identifier);
    c.Field(field::kTitle, &GcAchievementDescriptionData::m_Title);
    c.Field(field::kImage, &GcAchievementDescriptionData::m_Image);
    c.Field(field::kAchievedDescription, &GcAchievementDescriptionData::m_AchievedDescription);
    c.Field(field::kUnachievedDescription, &GcAchievementDescriptionData::m_UnachievedDescription);
    c.Field(field::kHidden, &GcAchievementDescriptionData::m_Hidden);
    c.Field(field::kPoints, &GcAchievementDescriptionData::m_Points);
}

Ref<SocialAchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const
{
    // The achieved and unachieved texts are neighbours of the same type, so swapping them would
    // still compile.
    return brisol::New<SocialAchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                                     m_UnachievedDescription, m_Hidden != 0, m_Points);
}

BRISOL_REGISTER(GcScoreData, "OrvexEngine", kNamespace)
void GcScoreData::Bind(brisol::ClassBuilder<GcScoreData>& c)
{
    c.Field(field::kCategory, &GcScoreData::m_Category);
    c.Field(field::kValueLow, &GcScoreData::m_ValueLow);
    c.Field(field::kValueHigh, &GcScoreData::m_ValueHigh);
    c.Field(field::kDate, &GcScoreData::m_Date);
    c.Field(field::kFormattedValue, &GcScoreData::m_FormattedValue);
    c.Field(field::kPlayerID, &GcScoreData::m_PlayerID);
    c.Field(field::kRank, &GcScoreData::m_Rank);
}

int64_t GcScoreData::Value() const
{
    // Goes through uint32_t first so that a negative half is not sign-extended, and shifts as
    // unsigned.
    const uint64_t high = static_cast<uint32_t>(m_ValueHigh);
    // For 3,000,000,000 the low half is stored as -1,294,967,296 and the high half as 0. Without
    // the cast, the low half would widen to 64 bits with its upper 32 all set and overwrite the
    // high half. A score of -1 has both halves at -1 and comes out as -1 again.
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
