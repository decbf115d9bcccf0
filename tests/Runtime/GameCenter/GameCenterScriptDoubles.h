/*
 * Declares the script types a test registers in place of the real ones, and the functions that
 * read back what they were told. Records travel by value, with references for their strings and
 * images, and arrays of them travel by reference. The platform's methods are static and the
 * leaderboard's belong to an instance, but both write to the one list behind Calls().
 * RegisterGameCenterDoubles has to run before anything looks these classes up by name.
 */
#pragma once

// Script classes standing for the game-centre script side: the platform's
// answer methods write one line each into Calls(), the records and a
// leaderboard keep what they were handed, and Texture2D stands for the
// engine's texture class.

#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <string>
#include <vector>

namespace GameCenterDoubles
{
using brisol::Ref;

// The C++ base supplies the native-side members, while the macro names brisol::Object as the
// script base, so the two chains differ at this step. GcLeaderboard does the same with
// ScriptingHandleObject.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Texture : public EngineObject
{
    BRISOL_CLASS(Texture, EngineObject)
};
class Texture2D : public Texture
{
    BRISOL_CLASS(Texture2D, Texture)
};

// The macro takes void as base because the records are plain structs with no parent class. Numbers
// start at zero, so a record filled in only partly still prints the same text each time.
struct GcUserProfileData
{
    BRISOL_CLASS(GcUserProfileData, void)
public:
    Ref<brisol::String> m_UserName;
    Ref<brisol::String> m_UserID;
    int32_t m_IsFriend = 0;
    Ref<Texture2D> m_Image;
};

struct GcAchievementData
{
    BRISOL_CLASS(GcAchievementData, void)
public:
    Ref<brisol::String> m_Identifier;
    double m_PercentCompleted = 0.0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;
};

// The image and both description texts can be set and read through their bound names, but
// SetAchievementDescription does not record them.
struct GcAchievementDescriptionData
{
    BRISOL_CLASS(GcAchievementDescriptionData, void)
public:
    Ref<brisol::String> m_Identifier;
    Ref<brisol::String> m_Title;
    Ref<Texture2D> m_Image;
    Ref<brisol::String> m_AchievedDescription;
    Ref<brisol::String> m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;
};

// m_Date is bound like the other fields, yet Describe leaves it out, so two scores that differ
// only in their date give the same text.
struct GcScoreData
{
    BRISOL_CLASS(GcScoreData, void)
public:
    Ref<brisol::String> m_Category;
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    Ref<brisol::String> m_FormattedValue;
    Ref<brisol::String> m_PlayerID;
    int32_t m_Rank = 0;
};

// Holds no state of its own: each static method leaves its trace in Calls() and returns nothing to
// the caller.
class GameCenterPlatform : public brisol::Object
{
    BRISOL_CLASS(GameCenterPlatform, brisol::Object)

public:
    static void AuthenticateCallbackWrapper(int32_t result);
    static void FriendsCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void ClearUsers(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Ref<Texture2D> texture, int32_t number);
    static void SetUserImage(Ref<Texture2D> texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Ref<Texture2D> texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(Ref<brisol::ArrayOf<GcAchievementData>> records);
    static void ProgressCallbackWrapper(int32_t success);
    static void ScoreCallbackWrapper(int32_t success);
    static void ScoreLoaderCallbackWrapper(Ref<brisol::ArrayOf<GcScoreData>> records);
    static void LeaderboardCallbackWrapper(int32_t success);
    static void TriggerResetAchievementCallback(int32_t result);
    // Queues another call while the queue delivers this one.
    static void QueueAgain(int32_t step);
};

class GcLeaderboard : public ScriptingHandleObject
{
    BRISOL_CLASS(GcLeaderboard, brisol::Object)

public:
    void SetScores(Ref<brisol::ArrayOf<GcScoreData>> records);
    void SetLocalScore(GcScoreData record);
    // Takes a general object because the number comes boxed; the method itself checks that it
    // holds a uint32_t.
    void SetMaxRange(Ref<brisol::Object> maxRange);
    void SetTitle(Ref<brisol::String> title);
};

// One line per answer, "Method(arguments)", in call order.
std::vector<std::string>& Calls();
std::vector<std::string> TakeCalls();

// "alias|id|friend|WxH" of a user record, "id|percent|completed|hidden|date"
// of an achievement, "board|low|high|formatted|player|rank" of a score.
std::string Describe(const GcUserProfileData& data);
std::string Describe(const GcScoreData& data);

void RegisterGameCenterDoubles();
} // namespace GameCenterDoubles
