#pragma once

// The platform-neutral social data the game-centre platform hands to script
// callbacks: user profiles and the local user, achievements and their
// descriptions, scores and leaderboards.

#include "platform/brisol/Array.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace OrvexEngine
{
class Texture2D;
}

namespace OrvexEngine::SocialPlatforms
{
using brisol::Ref;

// Texts of fields that have no value yet.
inline constexpr char kUnnamedProfile[] = "Nobody";
inline constexpr char kNoProfileId[] = "none";
inline constexpr char kUnnamedLeaderboard[] = "board";
inline constexpr char kUnnamedAchievement[] = "achievement";

struct SocialRange
{
    BRISOL_CLASS(SocialRange, void)

public:
    int32_t from = 0;
    int32_t count = 0;
};

class SocialUserProfile : public brisol::Object
{
    BRISOL_CLASS(SocialUserProfile, brisol::Object)

public:
    void ctor();
    void ctor(Ref<brisol::String> name, Ref<brisol::String> id, bool isFriend, int32_t state,
              Ref<OrvexEngine::Texture2D> image);

    Ref<brisol::String> get_userName() { return m_UserName; }
    Ref<brisol::String> get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    int32_t get_state() { return m_State; }
    Ref<OrvexEngine::Texture2D> get_image();
    void SetUserName(Ref<brisol::String> name) { m_UserName = std::move(name); }
    void SetUserID(Ref<brisol::String> id) { m_ID = std::move(id); }
    void SetImage(Ref<OrvexEngine::Texture2D> image);
    Ref<brisol::String> ToString();

    Ref<brisol::String> m_UserName;
    Ref<brisol::String> m_ID;
    bool m_IsFriend = false;
    int32_t m_State = 0;
    Ref<brisol::Object> m_Image;
};

class SocialLocalUser : public SocialUserProfile
{
    BRISOL_CLASS(SocialLocalUser, SocialUserProfile)

public:
    void ctor();

    Ref<brisol::ArrayOf<SocialUserProfile>> get_friends() { return m_Friends; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
    void SetFriends(Ref<brisol::ArrayOf<SocialUserProfile>> friends) { m_Friends = std::move(friends); }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    Ref<brisol::ArrayOf<SocialUserProfile>> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class SocialAchievement : public brisol::Object
{
    BRISOL_CLASS(SocialAchievement, brisol::Object)

public:
    void ctor();
    void ctor(Ref<brisol::String> id, double percent);
    void ctor(Ref<brisol::String> id, double percent, bool completed, bool hidden, brisol::DateTime date);

    Ref<brisol::String> get_id() { return m_ID; }
    void set_id(Ref<brisol::String> id) { m_ID = std::move(id); }
    double get_percentCompleted() { return m_PercentCompleted; }
    void set_percentCompleted(double percent) { m_PercentCompleted = percent; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    brisol::DateTime get_lastReportedDate() { return m_LastReportedDate; }
    Ref<brisol::String> ToString();

    Ref<brisol::String> m_ID;
    double m_PercentCompleted = 0.0;
    bool m_Completed = false;
    bool m_Hidden = false;
    brisol::DateTime m_LastReportedDate;
};

class SocialAchievementDescription : public brisol::Object
{
    BRISOL_CLASS(SocialAchievementDescription, brisol::Object)

public:
    void ctor(Ref<brisol::String> id, Ref<brisol::String> title, Ref<OrvexEngine::Texture2D> image,
              Ref<brisol::String> achieved, Ref<brisol::String> unachieved, bool hidden, int32_t points);
    void SetImage(Ref<OrvexEngine::Texture2D> image);
    Ref<brisol::String> get_id() { return m_ID; }
    Ref<brisol::String> get_title() { return m_Title; }
    Ref<OrvexEngine::Texture2D> get_image();
    Ref<brisol::String> get_achievedDescription() { return m_AchievedDescription; }
    Ref<brisol::String> get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    Ref<brisol::String> ToString();

    Ref<brisol::String> m_ID;
    Ref<brisol::String> m_Title;
    Ref<brisol::Object> m_Image;
    Ref<brisol::String> m_AchievedDescription;
    Ref<brisol::String> m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
};

class SocialScore : public brisol::Object
{
    BRISOL_CLASS(SocialScore, brisol::Object)

public:
    void ctor(Ref<brisol::String> leaderboardID, int64_t value);
    void ctor(Ref<brisol::String> leaderboardID, int64_t value, Ref<brisol::String> userID, brisol::DateTime date,
              Ref<brisol::String> formattedValue, int32_t rank);

    brisol::DateTime get_date() { return m_Date; }
    Ref<brisol::String> get_formattedValue() { return m_FormattedValue; }
    Ref<brisol::String> get_userID() { return m_UserID; }
    int32_t get_rank() { return m_Rank; }
    Ref<brisol::String> get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(Ref<brisol::String> id) { m_LeaderboardID = std::move(id); }
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    Ref<brisol::String> ToString();

    brisol::DateTime m_Date;
    Ref<brisol::String> m_FormattedValue;
    Ref<brisol::String> m_UserID;
    int32_t m_Rank = 0;
    Ref<brisol::String> m_LeaderboardID;
    int64_t m_Value = 0;
};

class SocialLeaderboard : public brisol::Object
{
    BRISOL_CLASS(SocialLeaderboard, brisol::Object)

public:
    void ctor();

    void SetLocalUserScore(Ref<SocialScore> score) { m_LocalUserScore = std::move(score); }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(Ref<brisol::ArrayOf<SocialScore>> scores) { m_Scores = std::move(scores); }
    void SetTitle(Ref<brisol::String> title) { m_Title = std::move(title); }
    Ref<brisol::ArrayOf<brisol::String>> GetUserFilter() { return m_UserIDs; }
    void SetUserFilter(Ref<brisol::ArrayOf<brisol::String>> userIds) { m_UserIDs = std::move(userIds); }
    bool get_loading() { return m_Loading; }
    Ref<SocialScore> get_localUserScore() { return m_LocalUserScore; }
    uint32_t get_maxRange() { return m_MaxRange; }
    Ref<brisol::ArrayOf<SocialScore>> get_scores() { return m_Scores; }
    Ref<brisol::String> get_title() { return m_Title; }
    Ref<brisol::String> get_id() { return m_ID; }
    void set_id(Ref<brisol::String> id) { m_ID = std::move(id); }
    int32_t get_userScope() { return m_UserScope; }
    void set_userScope(int32_t scope) { m_UserScope = scope; }
    SocialRange get_range() { return m_Range; }
    void set_range(SocialRange range) { m_Range = range; }
    int32_t get_timeScope() { return m_TimeScope; }
    void set_timeScope(int32_t scope) { m_TimeScope = scope; }
    Ref<brisol::String> ToString();

    bool m_Loading = false;
    Ref<SocialScore> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    Ref<brisol::ArrayOf<SocialScore>> m_Scores;
    Ref<brisol::String> m_Title;
    Ref<brisol::ArrayOf<brisol::String>> m_UserIDs;
    Ref<brisol::String> m_ID;
    int32_t m_UserScope = 0;
    SocialRange m_Range;
    int32_t m_TimeScope = 0;
};

// 1970-01-01 00:00:00 plus whole seconds.
brisol::DateTime DateFromSeconds(int32_t seconds);

void RegisterSocialDataClasses();
} // namespace OrvexEngine::SocialPlatforms
