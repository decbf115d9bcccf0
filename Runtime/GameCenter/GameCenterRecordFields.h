#pragma once
// The names of the game-centre records and their fields, shared by the
// engine that writes them and the script classes that declare them, so the
// two cannot drift apart.

namespace GameCenterRecordFields
{
inline constexpr char kUserProfileData[] = "GcUserProfileData";
inline constexpr char kAchievementData[] = "GcAchievementData";
inline constexpr char kAchievementDescriptionData[] = "GcAchievementDescriptionData";
inline constexpr char kScoreData[] = "GcScoreData";

inline constexpr char kUserName[] = "m_UserName";
inline constexpr char kUserID[] = "m_UserID";
inline constexpr char kIsFriend[] = "m_IsFriend";
inline constexpr char kImage[] = "m_Image";

inline constexpr char kIdentifier[] = "m_Identifier";
inline constexpr char kPercentCompleted[] = "m_PercentCompleted";
inline constexpr char kCompleted[] = "m_Completed";
inline constexpr char kHidden[] = "m_Hidden";
inline constexpr char kLastReportedDate[] = "m_LastReportedDate";

inline constexpr char kTitle[] = "m_Title";
inline constexpr char kAchievedDescription[] = "m_AchievedDescription";
inline constexpr char kUnachievedDescription[] = "m_UnachievedDescription";
inline constexpr char kPoints[] = "m_Points";

inline constexpr char kCategory[] = "m_Category";
inline constexpr char kValueLow[] = "m_ValueLow";
inline constexpr char kValueHigh[] = "m_ValueHigh";
inline constexpr char kDate[] = "m_Date";
inline constexpr char kFormattedValue[] = "m_FormattedValue";
inline constexpr char kPlayerID[] = "m_PlayerID";
inline constexpr char kRank[] = "m_Rank";
} // namespace GameCenterRecordFields
