// The script side of the game-centre platform over recording internal calls:
// refused requests, the answers the engine calls by name, and the records
// they turn into social data.
#include "Runtime/GameCenter/GameCenterRecordFields.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameCenterPlatform.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
namespace gc = OrvexEngine::SocialPlatforms::GameCenter;
namespace social = OrvexEngine::SocialPlatforms;
using testing::ElementsAre;
using testing::IsEmpty;

// What the fakes share with the tests: the sign-in state they report, and the names of the
// requests that got through, in order.
struct Service
{
    bool authenticated = false;
    std::vector<std::string> calls;
};

// The returned reference stays valid for the whole run, so SetUp can assign a fresh Service and
// the fakes, which are plain functions without a context, see it at once.
Service& TheService()
{
    static Service service;
    return service;
}

void Called(const char* name)
{
    TheService().calls.push_back(name);
}

int32_t FakeAuthenticated()
{
    return TheService().authenticated ? 1 : 0;
}
Ref<brisol::String> FakeUserName()
{
    return brisol::NewStringFromUTF8("Runner");
}
Ref<brisol::String> FakeUserId()
{
    return brisol::NewStringFromUTF8("G:1");
}
int32_t FakeUnderage()
{
    return 0;
}
// A null image stands for a user without a picture.
Ref<brisol::Object> FakeUserImage()
{
    return nullptr;
}
void FakeReportScore(int64_t, brisol::String*)
{
    Called("ReportScore");
}
void FakeReportProgress(brisol::String*, double)
{
    Called("ReportProgress");
}
// Registered for Authenticate, LoadAchievements and LoadAchievementDescriptions alike, so the
// recorded "request" does not tell which of them was made.
void FakeNoArguments()
{
    Called("request");
}
void FakeLoadScores(brisol::String*)
{
    Called("LoadScores");
}
void FakeLoadUsers(brisol::Array*)
{
    Called("LoadUsers");
}
void FakeTextureCreate(brisol::Object*, int32_t, int32_t, int32_t, int32_t, int32_t, intptr_t) {}
// The diagnostic lines go nowhere (another test may have bound the log first).
void FakeLog(int32_t, brisol::String*, brisol::Object*) {}

// Results the callbacks were handed, as text.
std::vector<std::string>& Answers()
{
    static std::vector<std::string> answers;
    return answers;
}

// Its static methods are the targets of the script callbacks. Each turns its result into one line
// of text, so a test can check both the values and the order of calls with a single matcher.
class Receiver : public brisol::Object
{
    BRISOL_CLASS(Receiver, brisol::Object)

public:
    static void Bool(bool result) { Answers().push_back(result ? "true" : "false"); }
    // Reads the array without a null check, so a refused request has to pass an empty array; that
    // gives "scores:" with nothing after it.
    static void Scores(Ref<brisol::ArrayOf<social::SocialScore>> scores)
    {
        std::string text = "scores:";
        for (size_t i = 0; i < scores->GetLength(); ++i)
            text += " " + std::to_string(brisol::RefCast<social::SocialScore>(scores->GetObject(i))->m_Value);
        Answers().push_back(text);
    }
    // Takes the untyped array so that the three typed callbacks below can share it.
    static void Count(Ref<brisol::Array> items) { Answers().push_back("count " + std::to_string(items->GetLength())); }
    static void Achievements(Ref<brisol::ArrayOf<social::SocialAchievement>> items) { Count(items); }
    static void Descriptions(Ref<brisol::ArrayOf<social::SocialAchievementDescription>> items) { Count(items); }
    static void Profiles(Ref<brisol::ArrayOf<social::SocialUserProfile>> items) { Count(items); }
};
} // namespace

BRISOL_REGISTER_NAMED(Receiver, "Bilm", "Game", "GameCenterReceiver")
void Receiver::Bind(brisol::ClassBuilder<Receiver>& c)
{
    c.Method<&Receiver::Bool>("Bool");
    c.Method<&Receiver::Scores>("Scores");
    c.Method<&Receiver::Achievements>("Achievements");
    c.Method<&Receiver::Descriptions>("Descriptions");
    c.Method<&Receiver::Profiles>("Profiles");
}

namespace
{
// Joins adjacent string literals, so the argument has to be a literal and not a variable.
#define GC_CALL(name) "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name

class GameCenterPlatformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<Receiver>();
        // Class statics such as s_LocalUser and s_Friends outlive a test; without the reset, one
        // test would start with the user or friends of another.
        brisol::ResetClassStatics();
        // Also signs the user out: a test that needs the service sets authenticated itself.
        TheService() = Service();
        Answers().clear();
        // A name has to match the one the script class asks for, and the fake's signature the one
        // it is called with; the text key ties them together only at run time.
        RegisterInternalCall(GC_CALL("Internal_Authenticated"), &FakeAuthenticated);
        RegisterInternalCall(GC_CALL("Internal_UserName"), &FakeUserName);
        RegisterInternalCall(GC_CALL("Internal_UserID"), &FakeUserId);
        RegisterInternalCall(GC_CALL("Internal_Underage"), &FakeUnderage);
        RegisterInternalCall(GC_CALL("Internal_UserImage"), &FakeUserImage);
        RegisterInternalCall(GC_CALL("Internal_Authenticate"), &FakeNoArguments);
        RegisterInternalCall(GC_CALL("Internal_LoadAchievementDescriptions"), &FakeNoArguments);
        RegisterInternalCall(GC_CALL("Internal_LoadAchievements"), &FakeNoArguments);
        RegisterInternalCall(GC_CALL("Internal_ReportScore"), &FakeReportScore);
        RegisterInternalCall(GC_CALL("Internal_ReportProgress"), &FakeReportProgress);
        RegisterInternalCall(GC_CALL("Internal_LoadScores"), &FakeLoadScores);
        RegisterInternalCall(GC_CALL("Internal_LoadUsers"), &FakeLoadUsers);
        RegisterInternalCall("OrvexEngine.Texture2D::Internal_Create", &FakeTextureCreate);
        RegisterInternalCall("OrvexEngine.DebugLogHandler::Internal_Log", &FakeLog);
    }
    void TearDown() override { brisol::ResetClassStatics(); }

    // The method is a template argument, so each callback is fixed at compile time and needs no
    // receiver object.
    template <typename Delegate, auto Method>
    static Ref<Delegate> Callback()
    {
        return brisol::MakeStaticDelegate<Delegate, Method>(Receiver::StaticClass());
    }

    // An answer called by name, as the engine calls it; the exception it raised, if any.
    static Ref<brisol::Exception> Answer(const char* method, std::vector<Ref<brisol::Object>> arguments)
    {
        // Stays null when the method returns normally, which is why the tests compare the result
        // with nullptr. The vector is taken by value and keeps the arguments alive during the
        // call.
        Ref<brisol::Exception> exception;
        brisol::InvokeStaticByName(gc::GameCenterPlatform::StaticClass(), method, arguments.data(),
                                   static_cast<int>(arguments.size()), &exception);
        return exception;
    }

    static Ref<brisol::Object> Int(int32_t value) { return brisol::Box<int32_t>(value); }
    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }

    // Built with the fixture object, which gtest constructs before it calls SetUp, so the platform
    // exists before the statics are reset.
    Ref<gc::GameCenterPlatform> platform = brisol::New<gc::GameCenterPlatform>();
};

TEST_F(GameCenterPlatformTest, RequestsBeforeAuthenticationAreRefusedAtOnceWithoutReachingTheService)
{
    // No Answer call follows these requests: every callback has to run inside the request itself.
    platform->ReportScore(5, Text("bilm.best"), Callback<gc::BoolCallback, &Receiver::Bool>());
    platform->ReportProgress(Text("bilm.run"), 50.0, Callback<gc::BoolCallback, &Receiver::Bool>());
    platform->LoadScores(brisol::New<social::SocialLeaderboard>(), Callback<gc::BoolCallback, &Receiver::Bool>());
    platform->LoadScores(Text("bilm.best"), Callback<gc::ScoresCallback, &Receiver::Scores>());
    platform->LoadAchievements(Callback<gc::AchievementsCallback, &Receiver::Achievements>());
    platform->LoadAchievementDescriptions(Callback<gc::DescriptionsCallback, &Receiver::Descriptions>());
    // One slot, left unset; the refusal comes before any id matters.
    platform->LoadUsers(Ref<brisol::ArrayOf<brisol::String>>(brisol::NewArray(brisol::ClassOf<brisol::String>(), 1)),
                        Callback<gc::ProfilesCallback, &Receiver::Profiles>());
    // The order follows the seven requests above. The three with a BoolCallback get false, the
    // others an empty array.
    EXPECT_THAT(Answers(), ElementsAre("false", "false", "false", "scores:", "count 0", "count 0", "count 0"));
    EXPECT_THAT(TheService().calls, IsEmpty());
    EXPECT_FALSE(platform->IsLeaderboardLoading(brisol::New<social::SocialLeaderboard>()));
}

TEST_F(GameCenterPlatformTest, ARequestAfterSignInReachesTheServiceAndItsAnswerTheCallback)
{
    TheService().authenticated = true;
    platform->ReportScore(5, Text("bilm.best"), Callback<gc::BoolCallback, &Receiver::Bool>());
    EXPECT_THAT(TheService().calls, ElementsAre("ReportScore"));
    // The request only passes on to the service. The callback waits until the engine answers
    // through the wrapper, so nothing is recorded yet.
    EXPECT_THAT(Answers(), IsEmpty());
    EXPECT_EQ(Answer("ScoreCallbackWrapper", {Int(1)}), nullptr);
    EXPECT_THAT(Answers(), ElementsAre("true"));
}

TEST_F(GameCenterPlatformTest, TheEngineMayAnswerBeforeAnyScriptReadTheLocalUser)
{
    // Both work on the local user, made on demand.
    TheService().authenticated = true;
    // Nothing has called get_localUser yet, so the wrapper itself has to create the user before
    // filling it from the fakes.
    EXPECT_EQ(Answer("AuthenticateCallbackWrapper", {Int(1)}), nullptr);
    Ref<social::SocialLocalUser> user = platform->get_localUser();
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(brisol::StringToUTF8(user->get_userName().Get()), "Runner");
    // Puts the platform back to having no local user, so that the second wrapper also has to make
    // one.
    gc::GameCenterPlatform::s_LocalUser = nullptr;
    EXPECT_EQ(Answer("TriggerFriendsCallbackWrapper", {Int(1)}), nullptr);
    EXPECT_EQ(platform->get_localUser()->get_friends()->GetLength(), 0u);
}

TEST_F(GameCenterPlatformTest, OnlyTheLastAuthenticateCallbackIsCalledAndOnlyOnce)
{
    // Replaced by the next call before any answer arrives, so "true" must never show up in the
    // answers.
    platform->Authenticate(nullptr, Callback<gc::BoolCallback, &Receiver::Bool>());
    platform->Authenticate(nullptr, brisol::MakeClosure<gc::BoolCallback>([](bool) { Answers().push_back("second"); }));
    EXPECT_EQ(Answer("AuthenticateCallbackWrapper", {Int(1)}), nullptr);
    // The first answer used up the callback. This one finds none, and has to return without
    // raising and without a second entry.
    EXPECT_EQ(Answer("AuthenticateCallbackWrapper", {Int(1)}), nullptr);
    EXPECT_THAT(Answers(), ElementsAre("second"));
}

TEST_F(GameCenterPlatformTest, OutOfRangeIndicesLogAndChangeNothing)
{
    // Makes a friends array of three empty slots, valid indices 0 to 2. The second call with 3
    // must keep that array, so the local reference goes on showing what later calls store.
    EXPECT_EQ(Answer("ClearFriends", {Int(3)}), nullptr);
    Ref<brisol::Array> friends = *gc::GameCenterPlatform::s_Friends;
    EXPECT_EQ(Answer("ClearFriends", {Int(3)}), nullptr);
    EXPECT_EQ(gc::GameCenterPlatform::s_Friends->Get(), friends.Get()) << "the same length keeps the array";

    gc::GcUserProfileData record;
    record.m_UserName = Text("Ann");
    // Neither 0 nor 1, to show that the flag is compared with 1 and not merely tested for
    // non-zero.
    record.m_IsFriend = 2;
    const auto boxed = brisol::Box<gc::GcUserProfileData>(record);
    EXPECT_EQ(Answer("SetFriends", {boxed, Int(5)}), nullptr);
    // The negative side of the range check; index 5 above covered the upper side.
    EXPECT_EQ(Answer("SetFriendImage", {nullptr, Int(-1)}), nullptr);
    EXPECT_EQ(Answer("ClearAchievementDescriptions", {Int(1)}), nullptr);
    gc::GcAchievementDescriptionData description;
    // One description was allocated, so index 1 is the first one past the end.
    EXPECT_EQ(Answer("SetAchievementDescription", {brisol::Box<gc::GcAchievementDescriptionData>(description), Int(1)}),
              nullptr)
        << "logged like its siblings, not raised";
    for (size_t i = 0; i < friends->GetLength(); ++i)
        EXPECT_EQ(friends->GetObject(i), nullptr);

    // The same boxed record with a valid index is stored, so the earlier call failed on its index
    // and not on the record.
    EXPECT_EQ(Answer("SetFriends", {boxed, Int(0)}), nullptr);
    auto profile = brisol::RefCast<social::SocialUserProfile>(friends->GetObject(0));
    ASSERT_TRUE(profile);
    EXPECT_EQ(brisol::StringToUTF8(profile->get_userName().Get()), "Ann");
    EXPECT_FALSE(profile->get_isFriend()) << "only 1 marks a friend";
}

// A 64-bit score arrives as two signed 32-bit halves. The low half must be widened as unsigned
// before the halves are joined; otherwise its sign would spill into the high half.
TEST_F(GameCenterPlatformTest, ScoreRecordsReadTheirLowWordUnsigned)
{
    // For {-1294967296, 0} the low word read unsigned is 4294967296 - 1294967296 = 3000000000. For
    // {5, 2} the score is 2 * 4294967296 + 5 = 8589934597. The high word keeps its sign, so {-1,
    // -1} gives -4294967296 + 4294967295 = -1.
    const struct
    {
        int32_t low;
        int32_t high;
        int64_t value;
    } cases[] = {
        {-1294967296, 0, 3000000000},
        {-1, 0, 4294967295},
        {5, 1, 4294967301},
        {5, 2, 8589934597},
        {-1, -1, -1},
    };
    for (const auto& c : cases)
    {
        gc::GcScoreData record;
        record.m_ValueLow = c.low;
        record.m_ValueHigh = c.high;
        EXPECT_EQ(record.ToScore()->m_Value, c.value) << c.low << " " << c.high;
    }
}

TEST_F(GameCenterPlatformTest, RecordsBecomeDataWithDatesFrom1970)
{
    gc::GcAchievementData achievement;
    achievement.m_Identifier = Text("bilm.run");
    // Seconds since the start of 1970: 86400 is exactly one day, hence 2 January below.
    achievement.m_LastReportedDate = 86400;
    achievement.m_Completed = 1;
    Ref<social::SocialAchievement> converted = achievement.ToAchievement();
    EXPECT_EQ(converted->m_LastReportedDate.ticks, brisol::DateTime::FromParts(1970, 1, 2).ticks);
    EXPECT_TRUE(converted->m_Completed);

    Ref<social::SocialLeaderboard> board = brisol::New<social::SocialLeaderboard>();
    // A new board has usable defaults without any setter: ten scores starting at rank 1, and a
    // user filter that is empty and not null.
    EXPECT_EQ(board->m_Range.from, 1);
    EXPECT_EQ(board->m_Range.count, 10);
    EXPECT_EQ(board->m_TimeScope, 2);
    EXPECT_EQ(board->GetUserFilter()->GetLength(), 0u);
}

TEST_F(GameCenterPlatformTest, TheScoreLoaderHandsConvertedScores)
{
    TheService().authenticated = true;
    platform->LoadScores(Text("bilm.best"), Callback<gc::ScoresCallback, &Receiver::Scores>());
    Ref<brisol::Array> records = brisol::NewArray(gc::GcScoreData::StaticClass(), 1);
    // The array holds the records themselves, not references, so the element address can be
    // written in place. The low word is one that would come out negative if its sign were kept.
    static_cast<gc::GcScoreData*>(records->GetElementAddress(0))->m_ValueLow = -1294967296;
    EXPECT_EQ(Answer("ScoreLoaderCallbackWrapper", {records}), nullptr);
    EXPECT_THAT(Answers(), ElementsAre("scores: 3000000000"));
}
// The engine fills these records by field name, so a field renamed or dropped on the script side
// would only show at run time. Taking the names from the engine's own constants keeps both sides
// in step.
TEST_F(GameCenterPlatformTest, EveryRecordFieldTheEngineWritesIsDeclared)
{
    namespace f = GameCenterRecordFields;
    const struct
    {
        const char* record;
        std::vector<const char*> fields;
    } records[] = {
        {f::kUserProfileData, {f::kUserName, f::kUserID, f::kIsFriend, f::kImage}},
        {f::kAchievementData, {f::kIdentifier, f::kPercentCompleted, f::kCompleted, f::kHidden, f::kLastReportedDate}},
        {f::kAchievementDescriptionData,
         {f::kIdentifier, f::kTitle, f::kImage, f::kAchievedDescription, f::kUnachievedDescription, f::kHidden,
          f::kPoints}},
        {f::kScoreData, {f::kCategory, f::kValueLow, f::kValueHigh, f::kDate, f::kFormattedValue, f::kPlayerID, f::kRank}},
    };
    for (const auto& record : records)
    {
        const brisol::Class* klass =
            brisol::FindClassInAnyImage("OrvexEngine.SocialPlatforms.GameCenter", record.record);
        // Fatal, because the field loop below goes through this pointer.
        ASSERT_NE(klass, nullptr) << record.record;
        for (const char* field : record.fields)
            EXPECT_NE(klass->FindField(field), nullptr) << record.record << "." << field;
    }
}
TEST_F(GameCenterPlatformTest, DataTextsCarryTheirValuesInOrder)
{
    gc::GcScoreData score;
    score.m_Category = Text("bilm.best");
    score.m_ValueLow = 5;
    score.m_ValueHigh = 2;
    score.m_PlayerID = Text("G:2");
    score.m_Rank = 4;
    score.m_Date = 86400;
    const std::string scoreText = brisol::StringToUTF8(score.ToScore()->ToString().Get());
    // Each search starts where the last part was found, so the parts must appear in this order,
    // whatever text stands between them.
    size_t at = 0;
    for (const char* part : {"4", "8589934597", "bilm.best", "G:2", "1970"})
    {
        const size_t found = scoreText.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in " << scoreText;
        at = found;
    }
    gc::GcUserProfileData profile;
    profile.m_UserName = Text("Ann");
    profile.m_UserID = Text("G:2");
    profile.m_IsFriend = 1;
    // The friend flag 1 prints as True. The closing 3 is not set by this test; it comes from the
    // conversion.
    EXPECT_EQ(brisol::StringToUTF8(profile.ToUserProfile()->ToString().Get()), "G:2 - Ann - True - 3");
}
} // namespace
