#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "tests/game/pluginbridges/gamecentre/GameCentreFrameFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gmock/gmock.h>

namespace
{
using Game::GameCenterBinding;
using Game::GameCenterManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Queues a message for the object named kObjectName and returns before anything is heard; the
// receiver runs during the next Frame. Messages queued in one frame are delivered in the order
// they were posted.
void Post(const char* method, const char* text)
{
    QueueNativeSendMessage(GameCenterManager::kObjectName, method, text);
}
} // namespace

BRISOL_REGISTER(GameCentreListener, "Tests", "Tests")
void GameCentreListener::Bind(brisol::ClassBuilder<GameCentreListener>& c)
{
    // A handler that a test passes to MakeDelegate is listed here as well, so a new one on the
    // listener needs its own line.
    c.Method<&GameCentreListener::OnText>("OnText");
    c.Method<&GameCentreListener::OnNotice>("OnNotice");
    c.Method<&GameCentreListener::OnCount>("OnCount");
    c.Method<&GameCentreListener::OnPlayers>("OnPlayers");
    c.Method<&GameCentreListener::OnScores>("OnScores");
}

namespace
{
TEST_F(GameCentreFrameTest, TheManagerTakesTheNameThePluginAddressesAndOutlivesSceneLoads)
{
    // The fixture creates these two objects as "Plugins" and "Matches", so the names read here
    // show that the components renamed their objects.
    EXPECT_EQ(brisol::StringToUTF8(m_Holder->get_name().Get()), "GameCenterManager");
    EXPECT_EQ(brisol::StringToUTF8(multiplayer->get_gameObject()->get_name().Get()),
              "GameCenterMultiplayerManager");
}

// The game's road: a score reported while signed out fails with its board
// id; the next sign-in sends it again and it finishes with the same id.
TEST_F(GameCentreFrameTest, AFailedScoreRaisesItsFailureAndFinishesAfterTheNextSignIn)
{
    // Failure and finish share one handler and write the same line, so the order of the lines is
    // what tells them apart: the failure before the notice, the finish after it.
    GameCenterManager::add_ReportScoreFailed(TextHandler());
    GameCenterManager::add_ReportScoreFinished(
        brisol::MakeDelegate<Game::GameCenterTextHandler, &GameCentreListener::OnText>(listener));
    GameCenterManager::add_PlayerAuthenticated(
        brisol::MakeDelegate<Game::PlayerAuthenticatedHandler, &GameCentreListener::OnNotice>(listener));
    gameCentre.SetAvailable(true);
    ASSERT_TRUE(GameCenterBinding::IsGameCenterAvailable());
    GameCenterBinding::AuthenticateLocalPlayer();
    GameCenterBinding::ReportScore(900, "bilm.score");
    EXPECT_THAT(listener->lines, IsEmpty()) << "answers come with the next frame";
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("text bilm.score"));

    // The argument holds the alias and then the player id, and PlayerId below returns "G:1".
    // Nothing reports the score again here: the last line comes from the score kept since the
    // failure.
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "authenticate", "Runner G:1"));
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("text bilm.score", "notice", "text bilm.score"));
    EXPECT_TRUE(GameCenterBinding::IsPlayerAuthenticated());
    EXPECT_EQ(brisol::StringToUTF8(GameCenterBinding::PlayerId().Get()), "G:1");
    // A score that fails is an event for the game, not an error in the log.
    EXPECT_EQ(TakeFailures(), 0);
}

TEST_F(GameCentreFrameTest, AHandlerAddedTwiceHearsTwiceUntilOneIsRemoved)
{
    // TextHandler makes a new delegate on each call. The two additions are therefore separate
    // objects with the same target and method, and both are kept.
    GameCenterManager::add_ReportScoreFinished(TextHandler());
    GameCenterManager::add_ReportScoreFinished(TextHandler());
    // One that was never added changes nothing.
    GameCenterManager::remove_ReportScoreFinished(
        brisol::MakeDelegate<Game::GameCenterTextHandler, &GameCentreListener::OnText>(
            brisol::New<GameCentreListener>()));
    Post("reportScoreDidFinish", "a");
    Frame(0.02);
    // Removal matches by target and method, as this delegate is yet another new object. It takes
    // away one of the two entries, so "a" is heard twice and "b" once.
    GameCenterManager::remove_ReportScoreFinished(TextHandler());
    Post("reportScoreDidFinish", "b");
    Frame(0.02);
    GameCenterManager::remove_ReportScoreFinished(TextHandler());
    // The call before this one removed the last entry. This one finds nothing to remove and must
    // do no harm, and "c" is then heard by nobody.
    GameCenterManager::remove_ReportScoreFinished(TextHandler());
    Post("reportScoreDidFinish", "c");
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("text a", "text a", "text b"));
}

// List messages are parsed also with nobody listening, so a broken one is
// reported either way, and raises nothing; the next message is unaffected.
TEST_F(GameCentreFrameTest, ABrokenListMessageIsReportedRaisesNothingAndLeavesTheNextOneAlone)
{
    Post("loadPlayerDataDidLoad", "{\"not\":\"a list\"}");
    Frame(0.02);
    EXPECT_EQ(TakeFailures(), 1) << "nobody listens, yet the text is read";

    GameCenterManager::add_PlayerDataLoaded(
        brisol::MakeDelegate<Game::GameCenterPlayersHandler, &GameCentreListener::OnPlayers>(listener));
    GameCenterManager::add_ScoresLoaded(
        brisol::MakeDelegate<Game::GameCenterScoresHandler, &GameCentreListener::OnScores>(listener));
    // Two of these four messages fail: isFriend is a number instead of a boolean, and rank 2.5 is
    // no integer. The bad rank discards its whole list, so the value 5 before it is not heard
    // either. The other two give "players 0" and "scores 7 3", where the text "7" reads as a
    // number.
    Post("loadPlayerDataDidLoad", "[{\"isFriend\":1}]");
    Post("loadPlayerDataDidLoad", "[]");
    Post("retrieveScoresDidLoad", "[{\"value\":5},{\"rank\":2.5}]");
    Post("retrieveScoresDidLoad", "[{\"value\":\"7\"},{\"value\":3}]");
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("players 0", "scores 7 3"));
    EXPECT_EQ(TakeFailures(), 2);
}

TEST_F(GameCentreFrameTest, TextAndNoticeReceiversPassTheirTextOrNothing)
{
    GameCenterManager::add_PlayerAuthenticationFailed(
        brisol::MakeDelegate<Game::PlayerAuthenticationFailedHandler, &GameCentreListener::OnText>(listener));
    GameCenterManager::add_PlayerAuthenticated(
        brisol::MakeDelegate<Game::PlayerAuthenticatedHandler, &GameCentreListener::OnNotice>(listener));
    GameCenterManager::add_ResetAchievementsFinished(
        brisol::MakeDelegate<Game::GameCenterEventHandler, &GameCentreListener::OnNotice>(listener));
    GameCenterManager::add_ProfilePhotoLoaded(TextHandler());
    // Four receivers are tried in one frame. The two bound to OnNotice drop their text, so "Any
    // Alias" and "ignored" appear in no line.
    Post("playerAuthenticationFailed", "offline");
    Post("playerDidAuthenticate", "Any Alias");
    Post("resetAchievementsDidFinish", "ignored");
    Post("loadProfilePhotoDidLoad", "/home/Documents/G:1.png");
    // No receiver has this name. The message adds no line and does not disturb the four before it.
    Post("noSuchReceiver", "x");
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("text offline", "notice", "notice", "text /home/Documents/G:1.png"));
}

// A handler that takes the manager away while the event is raised: the
// handlers subscribed when the raise began still hear it, and a later
// message finds no receiver instead of a dead one.
TEST_F(GameCentreFrameTest, AHandlerThatDestroysTheManagerMidRaiseLetsTheOthersHearIt)
{
    const brisol::Ref<GameCentreListener> other = brisol::New<GameCentreListener>();
    listener->during = [this] {
        listener->during = nullptr;
        OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(m_Holder.Get()));
    };
    // The listener whose handler destroys the manager is added before the other one, so the
    // other's call is still to come when the manager goes.
    GameCenterManager::add_ReportAchievementFinished(TextHandler());
    GameCenterManager::add_ReportAchievementFinished(
        brisol::MakeDelegate<Game::GameCenterTextHandler, &GameCentreListener::OnText>(other));
    Post("reportAchievementDidFinish", "bilm.ach");
    Frame(0.02);
    // The manager's object no longer exists when this message is delivered, so "late" must be
    // missing from both lists.
    Post("reportAchievementDidFinish", "late");
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("text bilm.ach"));
    EXPECT_THAT(other->lines, ElementsAre("text bilm.ach"));
}

TEST_F(GameCentreFrameTest, LoadPlayerDataJoinsTheIdsAndRefusesANullList)
{
    // The null list is refused by an exception in the call itself, even before the game centre is
    // made available.
    EXPECT_EQ(CatchRaised([] { GameCenterBinding::LoadPlayerData(nullptr, false); }).exceptionClass,
              brisol::ClassOf<brisol::ArgumentNullException>());
    gameCentre.SetAvailable(true);
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "player", "G:2 1 Ann"));
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "player", "G:3 0 Bob"));
    GameCenterManager::add_PlayerDataLoaded(
        brisol::MakeDelegate<Game::GameCenterPlayersHandler, &GameCentreListener::OnPlayers>(listener));
    const brisol::Ref<brisol::Array> ids = brisol::NewArray(brisol::ClassOf<brisol::String>(), 3);
    ids->SetObject(0, Text("G:3").Get());
    ids->SetObject(2, Text("G:2").Get());
    GameCenterBinding::LoadPlayerData(ids, false);
    // An empty list of ids is a valid request and gets its own answer, "players 0".
    GameCenterBinding::LoadPlayerData(brisol::NewArray(brisol::ClassOf<brisol::String>(), 0), false);
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("players 2", "players 0"));
}

TEST_F(GameCentreFrameTest, ALeaderboardViewPausesThePlayerUntilTheUserClosesIt)
{
    gameCentre.SetAvailable(true);
    // The pause is recorded before a frame has run, because it comes from the call and not through
    // the message queue. Closing the view resumes the player in the same direct way.
    GameCenterBinding::ShowLeaderboardWithTimeScope(Game::kTimeScopeAllTime);
    EXPECT_THAT(Pauses(), ElementsAre(true));
    Frame(0.02);
    EXPECT_THAT(Pauses(), ElementsAre(true));
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "close", ""));
    EXPECT_THAT(Pauses(), ElementsAre(true, false));
}

TEST_F(GameCentreFrameTest, CountMessagesReadDecimalIntegersOrFailWithNothingRaised)
{
    using Game::GameCenterMultiplayerManager;
    // Shadows nothing but differs from Post above in its target: these messages go to the
    // multiplayer manager's object.
    const auto post = [](const char* method, const char* text) {
        QueueNativeSendMessage(GameCenterMultiplayerManager::kObjectName, method, text);
    };
    post("findAllActivityFinished", "");
    Frame(0.02);
    EXPECT_EQ(TakeFailures(), 1) << "also with nobody listening";

    GameCenterMultiplayerManager::add_MatchmakerFoundMatch(CountHandler());
    GameCenterMultiplayerManager::add_FindAllActivityFinished(CountHandler());
    GameCenterMultiplayerManager::add_PlayerIsSpeaking(TextHandler());
    post("matchmakerFoundMatchWithExpectedPlayerCount", "1");
    // Spaces around the number are ignored, so this reads as -12.
    post("findAllActivityFinished", " -12 ");
    // Each text breaks the rule in its own way: empty, a fraction, a hexadecimal prefix, one more
    // than the largest 32-bit integer 2147483647, trailing words, a doubled sign. Six texts give
    // the six failures counted below, and the good message queued after them still arrives.
    for (const char* bad : {"", "1.5", "0x10", "2147483648", "7 players", "--1"})
        post("findAllActivityFinished", bad);
    post("playerIsSpeaking", "G:2");
    Frame(0.02);
    EXPECT_THAT(listener->lines, ElementsAre("count 1", "count -12", "text G:2"));
    EXPECT_EQ(TakeFailures(), 6);
}
} // namespace
