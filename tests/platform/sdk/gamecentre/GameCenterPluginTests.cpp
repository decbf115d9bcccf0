#include "platform/foundation/DeviceProfile.h"
#include "platform/sdk/gamecentre/FailedScoreArchive.h"
#include "tests/platform/sdk/gamecentre/GameCentreStandInFixture.h"
#include "tests/support/ShotPicture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <thread>
#include <fstream>
#include <sstream>

namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(GameCentreStandInTest, WithoutTheServiceQueriesAnswerNothingAndRequestsGoNowhere)
{
    gamecentre::Control("authenticate", "Runner G:1");
    EXPECT_FALSE(GameCenterPluginIsAvailable());
    EXPECT_FALSE(GameCenterPluginIsPlayerAuthenticated());
    EXPECT_EQ(Taken(GameCenterPluginPlayerId()), "(null)");
    EXPECT_EQ(Taken(GameCenterPluginPlayerAlias()), "(null)");
    GameCenterPluginAuthenticateLocalPlayer();
    GameCenterPluginReportScore(5, "bilm.score");
    GameCenterPluginReportAchievement("bilm.ach", 100.0f);
    GameCenterPluginShowLeaderboard(2, nullptr);
    GameCenterPluginGetAchievements();
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_THAT(Pauses(), IsEmpty());
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(gamecentre::FailedScoresPath()));
}

TEST_F(GameCentreStandInTest, SignInAnswersFollowTheServiceAlsoWithoutANewRequest)
{
    MakeAvailable();
    EXPECT_EQ(Taken(GameCenterPluginPlayerId()), "(null)") << "the platform holds no id yet";
    ASSERT_TRUE(gamecentre::Control("deny", "The Internet connection appears to be offline."));
    EXPECT_FALSE(gamecentre::Control("deny", "twice")) << "no sign-in is waiting any more";
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:77"));
    EXPECT_TRUE(GameCenterPluginIsPlayerAuthenticated());
    EXPECT_EQ(Taken(GameCenterPluginPlayerId()), "G:77");
    EXPECT_EQ(Taken(GameCenterPluginPlayerAlias()), "Runner");
    ASSERT_TRUE(gamecentre::Control("logout", ""));
    EXPECT_FALSE(GameCenterPluginIsPlayerAuthenticated());
    EXPECT_THAT(TakeSent(),
                ElementsAre("GameCenterManager.playerAuthenticationFailed(The Internet connection appears to be "
                            "offline.)",
                            "GameCenterManager.playerDidAuthenticate(Runner)",
                            "GameCenterManager.achievementsDidLoad([])", "GameCenterManager.playerDidLogOut()"));
}

// A score that fails is kept on disk; the next sign-in sends it again and,
// once it went, the archive no longer holds it.
TEST_F(GameCentreStandInTest, AFailedScoreIsKeptAndSentAgainAfterTheNextSignIn)
{
    MakeAvailable();
    GameCenterPluginReportScore(900, "bilm.score");
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterManager.reportScoreDidFail(bilm.score)"));
    EXPECT_EQ(gamecentre::DecodeFailedScores(FileBytes(gamecentre::FailedScoresPath())),
              (std::vector<gamecentre::KeptScore>{{900, "bilm.score"}}));

    ASSERT_TRUE(gamecentre::Control("fail", "report The network connection was lost."));
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    ASSERT_TRUE(gamecentre::Control("logout", ""));
    EXPECT_THAT(LogLines(), Contains("retry of failed score failed again"));
    EXPECT_EQ(gamecentre::DecodeFailedScores(FileBytes(gamecentre::FailedScoresPath())).size(), 1u);
    TakeSent();

    ASSERT_TRUE(gamecentre::Control("succeed", "report"));
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterManager.playerDidAuthenticate(Runner)",
                                        "GameCenterManager.achievementsDidLoad([])",
                                        "GameCenterManager.reportScoreDidFinish(bilm.score)"));
    EXPECT_TRUE(gamecentre::DecodeFailedScores(FileBytes(gamecentre::FailedScoresPath())).empty());
    ASSERT_EQ(gamecentre::ReportedScores().size(), 1u);
    EXPECT_EQ(gamecentre::ReportedScores()[0].value, 900);
}

TEST_F(GameCentreStandInTest, KeptScoresSurviveTheProcessAndADamagedArchiveStartsEmptyWithOneWarning)
{
    WriteFile(gamecentre::FailedScoresPath(), gamecentre::EncodeFailedScores({{7, "bilm.distance"}}));
    MakeAvailable();
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    EXPECT_THAT(TakeSent(), Contains("GameCenterManager.reportScoreDidFinish(bilm.distance)"));

    gamecentre::ResetStandIn();
    const std::string whole = gamecentre::EncodeFailedScores({{7, "bilm.distance"}, {8, "bilm.score"}});
    WriteFile(gamecentre::FailedScoresPath(), whole.substr(0, whole.size() - 3));
    MakeAvailable();
    EXPECT_TRUE(GameCenterPluginIsAvailable());
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    int warnings = 0;
    for (const std::string& line : LogLines())
        warnings += line.find("damaged") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_THAT(LogLines(), Contains("retrying send of 0 failed scores"));
    EXPECT_THAT(TakeSent(), Not(Contains(testing::HasSubstr("reportScoreDidFinish"))));
}

// The views pause the player until the user closes the last one; closing
// with none open changes nothing.
TEST_F(GameCentreStandInTest, AGameCentreViewPausesThePlayerUntilItIsClosed)
{
    MakeAvailable();
    EXPECT_FALSE(gamecentre::Control("close", ""));
    GameCenterPluginShowLeaderboard(2, nullptr);
    EXPECT_THAT(Pauses(), ElementsAre(true));
    GameCenterPluginShowAchievements();
    EXPECT_EQ(gamecentre::OpenViewCount(), 2);
    ASSERT_TRUE(gamecentre::Control("close", ""));
    EXPECT_THAT(Pauses(), ElementsAre(true));
    ASSERT_TRUE(gamecentre::Control("close", ""));
    EXPECT_THAT(Pauses(), ElementsAre(true, false));
    EXPECT_FALSE(gamecentre::Control("close", ""));
    EXPECT_THAT(gamecentre::ShownViews(), ElementsAre("leaderboard 2", "achievements"));
    EXPECT_THAT(TakeSent(), IsEmpty()) << "nothing goes to the scripts";
}

TEST_F(GameCentreStandInTest, APhotoIsOnePngInDocumentsNamedSafelyAndIsNotFetchedTwice)
{
    MakeAvailable();
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner ../../G:1"));
    TakeSent();
    GameCenterPluginLoadProfilePhotoForLocalPlayer();
    const std::string path = m_Home.Path() + "/Documents/%2E%2E%2F.%2E%2FG:1.png";
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterManager.loadProfilePhotoDidLoad(" + path + ")"));
    const Picture picture = ReadPicture(path);
    EXPECT_GT(picture.width, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Home.Path() + "/Documents"),
                            std::filesystem::directory_iterator()),
              1);

    ASSERT_TRUE(gamecentre::Control("fail", "photo The photo cannot be loaded."));
    GameCenterPluginLoadProfilePhotoForLocalPlayer();
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterManager.loadProfilePhotoDidLoad(" + path + ")"));
    EXPECT_THAT(LogLines(), Contains("profile image already exists on disk. not redownloading it"));
}

TEST_F(GameCentreStandInTest, ScoreListsAnswerAsTheirFailuresSay)
{
    MakeAvailable();
    ASSERT_TRUE(gamecentre::Control("fail", "retrieve The request timed out."));
    GameCenterPluginRetrieveScoresForPlayerId("G:2", nullptr);
    GameCenterPluginRetrieveScores(false, 2, 1, 10, nullptr);
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterManager.retrieveScoresForPlayerIdDidFail(The request timed out.)",
                                        "GameCenterManager.retrieveScoresForPlayerIdDidLoad([])",
                                        "GameCenterManager.retrieveScoresDidFail(The request timed out.)"));
}

TEST_F(GameCentreStandInTest, ScoresComeBestFirstInTheRangeWithTheirPlayersMerged)
{
    MakeAvailable();
    for (const char* line : {"bilm.score G:2 50", "bilm.score G:3 70", "bilm.score G:4 60", "other G:2 999"})
        ASSERT_TRUE(gamecentre::Control("score", line));
    ASSERT_TRUE(gamecentre::Control("player", "G:3 1 Cy"));
    ASSERT_TRUE(gamecentre::Control("leaderboard", "bilm.score Best run"));
    GameCenterPluginRetrieveScores(false, 2, 1, 2, nullptr);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "GameCenterManager.retrieveScoresDidLoad([{\"alias\":\"Cy\",\"category\":\"bilm.score\","
                       "\"date\":0,\"formattedValue\":\"70\",\"isFriend\":true,\"maxRange\":3,\"playerId\":"
                       "\"G:3\",\"rank\":1,\"value\":70},{\"category\":\"bilm.score\",\"date\":0,"
                       "\"formattedValue\":\"60\",\"maxRange\":3,\"playerId\":\"G:4\",\"rank\":2,\"value\":60}])");
}

TEST_F(GameCentreStandInTest, PlayersLoadByTheCommaSeparatedIdsTheServiceKnows)
{
    MakeAvailable();
    ASSERT_TRUE(gamecentre::Control("player", "G:2 0 Ann"));
    ASSERT_TRUE(gamecentre::Control("player", "G:3 1 Bob"));
    GameCenterPluginLoadPlayerData("G:3,,G:9,G:2", false);
    GameCenterPluginLoadPlayerData(nullptr, false);
    GameCenterPluginRetrieveFriends(false);
    EXPECT_THAT(TakeSent(),
                ElementsAre("GameCenterManager.loadPlayerDataDidLoad([{\"alias\":\"Bob\",\"isFriend\":true,"
                            "\"playerId\":\"G:3\"},{\"alias\":\"Ann\",\"isFriend\":false,\"playerId\":\"G:2\"}])",
                            "GameCenterManager.loadPlayerDataDidLoad([])"))
        << "friends need a signed-in player";
}

TEST_F(GameCentreStandInTest, AchievementsReportToTheCacheAndResetEmptiesIt)
{
    MakeAvailable();
    GameCenterPluginReportAchievement("bilm.ach.first", 100.0f);
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    TakeSent();
    GameCenterPluginReportAchievement("", 100.0f);
    GameCenterPluginReportAchievement("bilm.ach.first", 100.0f);
    GameCenterPluginReportAchievement("bilm.ach.first", 40.0f);
    EXPECT_EQ(gamecentre::ReportedPercent("bilm.ach.first"), 100.0f) << "the service keeps the best";
    GameCenterPluginResetAchievements();
    GameCenterPluginGetAchievements();
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_THAT(sent[0], testing::StartsWith("GameCenterManager.reportAchievementDidFail("));
    EXPECT_EQ(sent[1], "GameCenterManager.reportAchievementDidFinish(bilm.ach.first)");
    EXPECT_EQ(sent[3], "GameCenterManager.resetAchievementsDidFinish()");
    EXPECT_EQ(sent[4], "GameCenterManager.achievementsDidLoad([])");
    EXPECT_EQ(gamecentre::ReportedPercent("bilm.ach.first"), -1.0f);
}

TEST_F(GameCentreStandInTest, TheCompletionBannerCannotBeTurnedOff)
{
    MakeAvailable();
    EXPECT_FALSE(gamecentre::CompletionBannerShown());
    GameCenterPluginShowCompletionBannerForAchievements();
    GameCenterPluginShowCompletionBannerForAchievements();
    EXPECT_TRUE(gamecentre::CompletionBannerShown());
}

TEST_F(GameCentreStandInTest, AnInvitationOpensTheMatchmakerAndAMatchReportsItsPlayers)
{
    MakeAvailable();
    EXPECT_FALSE(gamecentre::Control("invite", "")) << "no multiplayer object before a sign-in";
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));
    TakeSent();
    EXPECT_FALSE(gamecentre::Control("connect", "G:2")) << "no match yet";
    ASSERT_TRUE(gamecentre::Control("invite", ""));
    EXPECT_THAT(Pauses(), ElementsAre(true));
    ASSERT_TRUE(gamecentre::Control("matched", "1"));
    ASSERT_TRUE(gamecentre::Control("connect", "G:2"));
    ASSERT_TRUE(gamecentre::Control("invite", ""));
    ASSERT_TRUE(gamecentre::Control("close", ""));
    EXPECT_THAT(Pauses(), ElementsAre(true, false, true, false));
    EXPECT_THAT(TakeSent(), ElementsAre("GameCenterMultiplayerManager.inviteRequestReceived()",
                                        "GameCenterMultiplayerManager.matchmakerFoundMatchWithExpectedPlayerCount(1)",
                                        "GameCenterMultiplayerManager.playerDidConnectToMatch(G:2)",
                                        "GameCenterMultiplayerManager.inviteRequestReceived()",
                                        "GameCenterMultiplayerManager.matchmakerWasCancelled()"));
}

TEST_F(GameCentreStandInTest, TheControlRefusesVerbsWhoseArgumentsDoNotRead)
{
    const std::pair<const char*, const char*> refused[] = {
        {"available", "yes"}, {"authenticate", "OnlyAnAlias"}, {"player", "G:1 2 Ann"},
        {"player", "G:1 1"},  {"score", "board G:1 12x"},      {"score", "board G:1"},
        {"description", "a b 0 T"}, {"fail", "everything broke"}, {"fail", "report"},
        {"succeed", "nothing"}, {"matched", "1"},              {"jump", ""},
    };
    for (const auto& [verb, arguments] : refused)
        EXPECT_FALSE(gamecentre::Control(verb, arguments)) << verb << " " << arguments;
    EXPECT_TRUE(foundation::DriveStandIn("gamecentre", "available", "1"));
    EXPECT_TRUE(GameCenterPluginIsAvailable());
}

// An engine hook that asks the plugin again while a message goes out must
// not wait on the plugin's own lock.
TEST_F(GameCentreStandInTest, AHookCallingBackIntoThePluginWhileAMessageGoesOutDoesNotDeadlock)
{
    MakeAvailable();
    OnSend() = [] {
        OnSend() = nullptr;
        GameCenterPluginReportScore(1, "again");
    };
    GameCenterPluginGetAchievements();
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "GameCenterManager.reportScoreDidFail(again)");
}
} // namespace

namespace
{
TEST_F(GameCentreStandInTest, ASystemBelowTheServicesFirstVersionHasNoGameCentre)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    ASSERT_TRUE(gamecentre::Control("available", "1"));
    for (const auto& [version, available] :
         {std::pair<const char*, bool>{"4.0.2", false}, {"4.1", true}, {"10.0", true}, {"", false}})
    {
        foundation::DeviceProfile profile = saved;
        profile.systemVersion = *version != '\0' ? std::optional<std::string>(version) : std::nullopt;
        foundation::SetDeviceProfile(profile);
        EXPECT_EQ(GameCenterPluginIsAvailable(), available) << version;
    }
    foundation::SetDeviceProfile(saved);
}

// The control is driven from another thread while the game asks on its own:
// every score the worker added is there once both are done.
TEST_F(GameCentreStandInTest, TheControlAndTheGameMayCallFromTwoThreads)
{
    MakeAvailable();
    std::thread worker([] {
        for (int index = 0; index < 1000; ++index)
            gamecentre::Control("score", "bilm.score G:" + std::to_string(index) + " " + std::to_string(index));
    });
    for (int index = 0; index < 200; ++index)
        GameCenterPluginRetrieveScores(false, 2, 1, 1, "bilm.score");
    worker.join();
    TakeSent();
    GameCenterPluginRetrieveScores(false, 2, 1, 1, "bilm.score");
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"maxRange\":1000"), std::string::npos);
    EXPECT_NE(sent[0].find("\"value\":999"), std::string::npos);
}
} // namespace
