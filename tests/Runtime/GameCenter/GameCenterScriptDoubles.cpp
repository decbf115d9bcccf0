/*
 * Turns each call made on the script doubles into one line of text, so a test can compare what
 * arrived, and in which order, with a list of strings. RegisterGameCenterDoubles makes the classes
 * available under their script names; from then on a call on the platform or leaderboard double
 * formats its arguments with the helpers at the top and passes the line to Record. The lines
 * gather in one process-wide list behind Calls(), which lasts from test to test until TakeCalls
 * empties it. The Bind functions attach names to members, so a member can be found by its string.
 */
#include "tests/Runtime/GameCenter/GameCenterScriptDoubles.h"

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterRecordFields.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"

#include <cstdio>

namespace GameCenterDoubles
{
namespace
{
// A null string is written as the word null, which keeps it apart from an empty string, which adds
// no characters at all.
std::string Text(const brisol::String* string)
{
    return string == nullptr ? "null" : brisol::StringToUTF8(string);
}

// Identifies a texture by its data size alone: a native texture 4 wide and 2 high gives "4x2", and
// two different textures of that size give the same text. A script object with no native texture
// behind it gives "none".
std::string Size(brisol::Object* texture)
{
    // The leading :: picks the engine's native Texture2D. Without it the name would mean the
    // script double of the same name in this namespace, which has no data size to ask for.
    auto* native = static_cast<::Texture2D*>(ScriptingObjectGetNativePtr(texture));
    if (native == nullptr)
        return "none";
    return std::to_string(native->GetDataWidth()) + "x" + std::to_string(native->GetDataHeight());
}

void Record(const std::string& line)
{
    Calls().push_back(line);
}

// Flags in the records are int32_t too, so they appear as numbers such as 0 or 1 and an unexpected
// value such as 2 stays visible.
std::string Int(int32_t value)
{
    return std::to_string(value);
}

// With identifier "a", 50.0 percent, not completed and hidden, the text is "a|50|0|1".
std::string Describe(const GcAchievementData& data)
{
    char percent[32];
    // %g drops trailing zeros and keeps six significant digits: 50.0 becomes "50" and 12.5 stays
    // "12.5". Expected strings in tests have to be written in that form.
    std::snprintf(percent, sizeof percent, "%g", data.m_PercentCompleted);
    return Text(data.m_Identifier.Get()) + "|" + percent + "|" + Int(data.m_Completed) + "|" + Int(data.m_Hidden);
}

// Formats a whole array of records. A null array gives "null" and an empty one "[]", so a test can
// tell the two apart. Inside the template, plain lookup of Describe stops at the achievement
// overload in this unnamed namespace; the score overload is found through the namespace of its
// argument type, so it has to stay in GameCenterDoubles.
template <typename T>
std::string DescribeAll(const Ref<brisol::ArrayOf<T>>& records)
{
    if (!records)
        return "null";
    std::string text = "[";
    // The separator goes before each element except the first, so two records a and b come out as
    // "[a; b]" with nothing trailing. The array hands out untyped addresses, hence the cast to the
    // record type.
    for (size_t i = 0; i < records->GetLength(); ++i)
        text += (i == 0 ? "" : "; ") + Describe(*static_cast<const T*>(records->GetElementAddress(i)));
    return text + "]";
}

} // namespace

// The list is a local static, built on first use, so it exists whenever the first line is
// recorded. Callers get a reference to the live list, and later calls keep adding to it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Swapping with an empty vector hands over the lines and clears the shared list in one step. A
// second take straight afterwards returns an empty vector, so each check sees just the lines
// recorded since the previous one.
std::vector<std::string> TakeCalls()
{
    std::vector<std::string> taken;
    taken.swap(Calls());
    return taken;
}

// A friend named "ann" with ID "7" and a 4 by 2 image reads "ann|7|1|4x2"; with a null name it
// would start "null|7".
std::string Describe(const GcUserProfileData& data)
{
    return Text(data.m_UserName.Get()) + "|" + Text(data.m_UserID.Get()) + "|" + Int(data.m_IsFriend) + "|" +
           Size(data.m_Image.Get());
}

// The low and high parts are printed as two separate signed numbers and are not joined into one
// value, so a low part with all bits set reads -1.
std::string Describe(const GcScoreData& data)
{
    return Text(data.m_Category.Get()) + "|" + Int(data.m_ValueLow) + "|" + Int(data.m_ValueHigh) + "|" +
           Text(data.m_FormattedValue.Get()) + "|" + Text(data.m_PlayerID.Get()) + "|" + Int(data.m_Rank);
}

// The script name "Object" differs from the C++ class name, so it is passed as an extra argument;
// the other registrations below pass no separate name.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // Both members come from the EngineScriptObject base and are bound here, on the first class of
    // the chain that Texture and Texture2D extend.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
// Adds no fields. The class is there so that Texture2D has the same parent step between itself and
// EngineObject on the script side.
BRISOL_REGISTER(Texture, "OrvexEngine", "OrvexEngine")
void Texture::Bind(brisol::ClassBuilder<Texture>&) {}
BRISOL_REGISTER(Texture2D, "OrvexEngine", "OrvexEngine")
void Texture2D::Bind(brisol::ClassBuilder<Texture2D>&) {}

// Shared by the registrations of the records, the platform and the leaderboard below; the three
// engine classes above use the plain engine namespace.
#define GC_NAMESPACE "OrvexEngine.SocialPlatforms.GameCenter"

BRISOL_REGISTER(GcUserProfileData, "OrvexEngine", GC_NAMESPACE)
void GcUserProfileData::Bind(brisol::ClassBuilder<GcUserProfileData>& c)
{
    // The field names come from the constants in the runtime's own header instead of literals, so
    // a name changed there changes here as well and the two cannot drift apart.
    c.Field(GameCenterRecordFields::kUserName, &GcUserProfileData::m_UserName);
    c.Field(GameCenterRecordFields::kUserID, &GcUserProfileData::m_UserID);
    c.Field(GameCenterRecordFields::kIsFriend, &GcUserProfileData::m_IsFriend);
    c.Field(GameCenterRecordFields::kImage, &GcUserProfileData::m_Image);
}

BRISOL_REGISTER(GcAchievementData, "OrvexEngine", GC_NAMESPACE)
void GcAchievementData::Bind(brisol::ClassBuilder<GcAchievementData>& c)
{
    c.Field(GameCenterRecordFields::kIdentifier, &GcAchievementData::m_Identifier);
    c.Field(GameCenterRecordFields::kPercentCompleted, &GcAchievementData::m_PercentCompleted);
    c.Field(GameCenterRecordFields::kCompleted, &GcAchievementData::m_Completed);
    c.Field(GameCenterRecordFields::kHidden, &GcAchievementData::m_Hidden);
    c.Field(GameCenterRecordFields::kLastReportedDate, &GcAchievementData::m_LastReportedDate);
}

BRISOL_REGISTER(GcAchievementDescriptionData, "OrvexEngine", GC_NAMESPACE)
void GcAchievementDescriptionData::Bind(brisol::ClassBuilder<GcAchievementDescriptionData>& c)
{
    // kIdentifier and kHidden also name fields of GcAchievementData, and kImage one of
    // GcUserProfileData. Changing one of these constants therefore renames the field in more than
    // one record.
    c.Field(GameCenterRecordFields::kIdentifier, &GcAchievementDescriptionData::m_Identifier);
    c.Field(GameCenterRecordFields::kTitle, &GcAchievementDescriptionData::m_Title);
    c.Field(GameCenterRecordFields::kImage, &GcAchievementDescriptionData::m_Image);
    c.Field(GameCenterRecordFields::kAchievedDescription, &GcAchievementDescriptionData::m_AchievedDescription);
    c.Field(GameCenterRecordFields::kUnachievedDescription, &GcAchievementDescriptionData::m_UnachievedDescription);
    c.Field(GameCenterRecordFields::kHidden, &GcAchievementDescriptionData::m_Hidden);
    c.Field(GameCenterRecordFields::kPoints, &GcAchievementDescriptionData::m_Points);
}

BRISOL_REGISTER(GcScoreData, "OrvexEngine", GC_NAMESPACE)
void GcScoreData::Bind(brisol::ClassBuilder<GcScoreData>& c)
{
    // The bindings follow the order in which the struct declares its members, as in the other
    // records, which makes a forgotten field easy to spot when one is added.
    c.Field(GameCenterRecordFields::kCategory, &GcScoreData::m_Category);
    c.Field(GameCenterRecordFields::kValueLow, &GcScoreData::m_ValueLow);
    c.Field(GameCenterRecordFields::kValueHigh, &GcScoreData::m_ValueHigh);
    c.Field(GameCenterRecordFields::kDate, &GcScoreData::m_Date);
    c.Field(GameCenterRecordFields::kFormattedValue, &GcScoreData::m_FormattedValue);
    c.Field(GameCenterRecordFields::kPlayerID, &GcScoreData::m_PlayerID);
    c.Field(GameCenterRecordFields::kRank, &GcScoreData::m_Rank);
}

BRISOL_REGISTER(GameCenterPlatform, "OrvexEngine", GC_NAMESPACE)
void GameCenterPlatform::Bind(brisol::ClassBuilder<GameCenterPlatform>& c)
{
    // Each method is bound under a string equal to its C++ name. The string is what a lookup by
    // name uses, so renaming the function alone leaves the old name in force, and a method left
    // out of this list has no bound name.
    c.Method<&GameCenterPlatform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper");
    c.Method<&GameCenterPlatform::FriendsCallbackWrapper>("FriendsCallbackWrapper");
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
    // This string has to match the one QueueAgain passes to QueueGameCenterCallback, because the
    // method queues itself by name.
    c.Method<&GameCenterPlatform::QueueAgain>("QueueAgain");
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result) { Record("AuthenticateCallbackWrapper(" + Int(result) + ")"); }
void GameCenterPlatform::FriendsCallbackWrapper(int32_t result) { Record("FriendsCallbackWrapper(" + Int(result) + ")"); }
void GameCenterPlatform::ClearFriends(int32_t size) { Record("ClearFriends(" + Int(size) + ")"); }
void GameCenterPlatform::ClearUsers(int32_t size) { Record("ClearUsers(" + Int(size) + ")"); }
// The record's text comes first and the number after a comma: "SetFriends(ann|7|1|4x2, 0)".
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number)
{
    Record("SetFriends(" + Describe(data) + ", " + Int(number) + ")");
}
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number)
{
    Record("SetUser(" + Describe(data) + ", " + Int(number) + ")");
}
void GameCenterPlatform::SetFriendImage(Ref<Texture2D> texture, int32_t number)
{
    Record("SetFriendImage(" + Size(texture.Get()) + ", " + Int(number) + ")");
}
void GameCenterPlatform::SetUserImage(Ref<Texture2D> texture, int32_t number)
{
    Record("SetUserImage(" + Size(texture.Get()) + ", " + Int(number) + ")");
}
void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result) { Record("TriggerFriendsCallbackWrapper(" + Int(result) + ")"); }
void GameCenterPlatform::TriggerUsersCallbackWrapper() { Record("TriggerUsersCallbackWrapper()"); }
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size) { Record("ClearAchievementDescriptions(" + Int(size) + ")"); }
// Written out here instead of through a Describe overload. Points come before the hidden flag, the
// reverse of the struct's order, so identifier "a", title "First", 10 points, not hidden, at
// number 2 reads "SetAchievementDescription(a|First|10|0, 2)". The image and the two description
// texts are not part of the line.
void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    Record("SetAchievementDescription(" + Text(data.m_Identifier.Get()) + "|" + Text(data.m_Title.Get()) + "|" +
           Int(data.m_Points) + "|" + Int(data.m_Hidden) + ", " + Int(number) + ")");
}
void GameCenterPlatform::SetAchievementDescriptionImage(Ref<Texture2D> texture, int32_t number)
{
    Record("SetAchievementDescriptionImage(" + Size(texture.Get()) + ", " + Int(number) + ")");
}
void GameCenterPlatform::TriggerAchievementDescriptionCallback() { Record("TriggerAchievementDescriptionCallback()"); }
// A null array is recorded as "AchievementCallbackWrapper(null)" and an empty one as
// "AchievementCallbackWrapper([])".
void GameCenterPlatform::AchievementCallbackWrapper(Ref<brisol::ArrayOf<GcAchievementData>> records)
{
    Record("AchievementCallbackWrapper(" + DescribeAll(records) + ")");
}
void GameCenterPlatform::ProgressCallbackWrapper(int32_t success) { Record("ProgressCallbackWrapper(" + Int(success) + ")"); }
void GameCenterPlatform::ScoreCallbackWrapper(int32_t success) { Record("ScoreCallbackWrapper(" + Int(success) + ")"); }
void GameCenterPlatform::ScoreLoaderCallbackWrapper(Ref<brisol::ArrayOf<GcScoreData>> records)
{
    Record("ScoreLoaderCallbackWrapper(" + DescribeAll(records) + ")");
}
void GameCenterPlatform::LeaderboardCallbackWrapper(int32_t success) { Record("LeaderboardCallbackWrapper(" + Int(success) + ")"); }
void GameCenterPlatform::TriggerResetAchievementCallback(int32_t result) { Record("TriggerResetAchievementCallback(" + Int(result) + ")"); }
// Queues a shorter run of itself until the step reaches zero. Starting with 2, the delivered calls
// leave QueueAgain(2), QueueAgain(1) and QueueAgain(0).
void GameCenterPlatform::QueueAgain(int32_t step)
{
    Record("QueueAgain(" + Int(step) + ")");
    // The line is recorded before the next call is queued, so the steps are logged in falling
    // order. Zero or a negative step queues nothing, which is what ends the chain.
    if (step > 0)
        QueueGameCenterCallback("QueueAgain", step - 1);
}

BRISOL_REGISTER(GcLeaderboard, "OrvexEngine", GC_NAMESPACE)
void GcLeaderboard::Bind(brisol::ClassBuilder<GcLeaderboard>& c)
{
    // The handle member comes from the ScriptingHandleObject base. Unlike the platform's static
    // methods, those bound below run on an instance.
    c.Field("m_NativeHandle", &GcLeaderboard::m_NativeHandle);
    c.Method<&GcLeaderboard::SetScores>("SetScores");
    c.Method<&GcLeaderboard::SetLocalScore>("SetLocalScore");
    c.Method<&GcLeaderboard::SetMaxRange>("SetMaxRange");
    c.Method<&GcLeaderboard::SetTitle>("SetTitle");
}

// The line does not say which leaderboard received the call, so with several leaderboards only the
// order of lines tells them apart.
void GcLeaderboard::SetScores(Ref<brisol::ArrayOf<GcScoreData>> records) { Record("SetScores(" + DescribeAll(records) + ")"); }
void GcLeaderboard::SetLocalScore(GcScoreData record) { Record("SetLocalScore(" + Describe(record) + ")"); }
void GcLeaderboard::SetMaxRange(Ref<brisol::Object> maxRange)
{
    // The range arrives as a boxed object. A null object and one that Unbox yields no uint32_t for
    // both end as "not a uint", while a boxed 25 gives "SetMaxRange(25)".
    const auto* value = maxRange ? brisol::Unbox<uint32_t>(maxRange.Get()) : nullptr;
    Record("SetMaxRange(" + (value ? std::to_string(*value) : std::string("not a uint")) + ")");
}
void GcLeaderboard::SetTitle(Ref<brisol::String> title) { Record("SetTitle(" + Text(title.Get()) + ")"); }

// Takes in every class that has a registration above. A new double needs both its registration and
// a place in this list; here bases stand before the classes derived from them.
void RegisterGameCenterDoubles()
{
    brisol::RegisterClasses<EngineObject, Texture, Texture2D, GcUserProfileData, GcAchievementData,
                            GcAchievementDescriptionData, GcScoreData, GameCenterPlatform, GcLeaderboard>();
}
} // namespace GameCenterDoubles
