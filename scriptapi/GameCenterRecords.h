#pragma once

// The plain records in which the engine's game-centre layer hands over its
// results, written field by field by name, and the data objects they become.

#include "scriptapi/SocialData.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
using brisol::Ref;

struct GcUserProfileData
{
    BRISOL_CLASS(GcUserProfileData, void)

public:
    Ref<SocialUserProfile> ToUserProfile() const;

    Ref<brisol::String> m_UserName;
    Ref<brisol::String> m_UserID;
    int32_t m_IsFriend = 0;
    Ref<OrvexEngine::Texture2D> m_Image;
};

struct GcAchievementData
{
    BRISOL_CLASS(GcAchievementData, void)

public:
    Ref<SocialAchievement> ToAchievement() const;

    Ref<brisol::String> m_Identifier;
    double m_PercentCompleted = 0.0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;
};

struct GcAchievementDescriptionData
{
    BRISOL_CLASS(GcAchievementDescriptionData, void)

public:
    Ref<SocialAchievementDescription> ToAchievementDescription() const;

    Ref<brisol::String> m_Identifier;
    Ref<brisol::String> m_Title;
    Ref<OrvexEngine::Texture2D> m_Image;
    Ref<brisol::String> m_AchievedDescription;
    Ref<brisol::String> m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;
};

struct GcScoreData
{
    BRISOL_CLASS(GcScoreData, void)

public:
    // The low word counts as unsigned: 3,000,000,000 reads back as itself.
    int64_t Value() const;
    Ref<SocialScore> ToScore() const;

    Ref<brisol::String> m_Category;
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    Ref<brisol::String> m_FormattedValue;
    Ref<brisol::String> m_PlayerID;
    int32_t m_Rank = 0;
};

void RegisterGameCenterRecordClasses();
} // namespace OrvexEngine::SocialPlatforms::GameCenter
