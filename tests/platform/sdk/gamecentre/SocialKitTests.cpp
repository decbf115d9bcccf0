#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/gamecentre/SocialKit.h"
#include "tests/platform/sdk/gamecentre/GameCentreStandInFixture.h"

#include <gmock/gmock.h>

namespace
{
namespace kit = gamecentre::kit;
using testing::ElementsAre;

class SocialKitTest : public GameCentreStandInTest
{
protected:
    void SetUp() override
    {
        GameCentreStandInTest::SetUp();
        ASSERT_TRUE(gamecentre::Control("available", "1"));
    }
    void TearDown() override
    {
        Drain();
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        GameCentreStandInTest::TearDown();
    }

    static void Drain()
    {
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        for (int turn = 0; turn < 100 && loop.HasQueuedWork(); ++turn)
            loop.RunTurn();
    }

    // The scores a board answers, as "player:value#rank".
    static std::vector<std::string> Load(const kit::LeaderboardRef& board, kit::Error* error = nullptr)
    {
        std::vector<std::string> answered;
        kit::LoadScores(board, [&](std::optional<std::vector<kit::Score>> scores, kit::Error failure) {
            if (error != nullptr)
                *error = failure;
            for (const kit::Score& score : scores.value_or(std::vector<kit::Score>{}))
                answered.push_back(score.playerId.value_or("?") + ":" + std::to_string(score.value) + "#" +
                                   std::to_string(score.rank));
        });
        EXPECT_TRUE(board->loading) << "loading until the completion runs";
        Drain();
        EXPECT_FALSE(board->loading);
        return answered;
    }
};

TEST_F(SocialKitTest, TheFrameworkAndItsClassesFollowTheProfile)
{
    EXPECT_TRUE(kit::HasClass("GKLocalPlayer"));
    EXPECT_FALSE(kit::HasClass("GKTurnBasedMatch")) << "not one the engine looks up";
    const struct
    {
        const char* line;
        bool loads;
        bool accepted;
    } cases[] = {{"gameKit = no", false, true}, {"gameKit = yes", true, true}, {"gameKit = maybe", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        foundation::DeviceProfile profile;
        std::vector<std::string> problems;
        foundation::ParseDeviceProfile(c.line, profile, &problems);
        foundation::SetDeviceProfile(profile);
        EXPECT_EQ(problems.empty(), c.accepted);
        EXPECT_EQ(kit::FrameworkLoads(), c.loads);
        EXPECT_EQ(kit::HasClass("GKLocalPlayer"), c.loads);
    }
}

TEST_F(SocialKitTest, SelectorsAndHeldAnswersAreSwitchedByTheControl)
{
    const struct
    {
        const char* verb;
        const char* arguments;
        bool taken;
    } lines[] = {
        {"selector", "setAuthenticateHandler: 0", true}, {"selector", "setAuthenticateHandler:", false},
        {"selector", "x 2", false},                      {"hold", "1", true},
        {"hold", "yes", false},                          {"answer", "photo G:9", false},
    };
    for (const auto& line : lines)
        EXPECT_EQ(gamecentre::Control(line.verb, line.arguments), line.taken) << line.verb << " " << line.arguments;
    EXPECT_FALSE(kit::Answers("setAuthenticateHandler:"));
    EXPECT_TRUE(kit::Answers("loadFriendPlayersWithCompletionHandler:"));

    std::vector<int32_t> photos;
    for (const char* id : {"G:1", "G:2"})
        kit::LoadPhoto(id, [&photos](kit::ImageRef image, kit::Error) { photos.push_back(image ? image->width : 0); });
    Drain();
    EXPECT_TRUE(photos.empty()) << "held";
    ASSERT_TRUE(gamecentre::Control("answer", "photo G:2"));
    Drain();
    EXPECT_THAT(photos, ElementsAre(16));
    EXPECT_FALSE(gamecentre::Control("answer", "photo G:2")) << "answered once";
}

TEST_F(SocialKitTest, ABoardRanksEachPlayersBestWithinItsScopeAndRange)
{
    for (const char* line : {"G:2 1 Ann", "G:3 0 Bob"})
        ASSERT_TRUE(gamecentre::Control("player", line));
    for (const char* line : {"bilm.best G:3 40", "bilm.best G:2 10", "bilm.best G:2 30", "bilm.best G:1 20",
                             "bilm.other G:1 99"})
        ASSERT_TRUE(gamecentre::Control("score", line));
    ASSERT_TRUE(gamecentre::Control("leaderboard", "bilm.best Best"));
    ASSERT_TRUE(gamecentre::Control("authenticate", "Runner G:1"));

    auto board = std::make_shared<kit::Leaderboard>();
    board->identifier = "bilm.best";
    EXPECT_THAT(Load(board), ElementsAre("G:3:40#1", "G:2:30#2", "G:1:20#3"));
    EXPECT_EQ(board->maxRange, 3u);
    EXPECT_EQ(board->title, "Best");
    ASSERT_TRUE(board->localPlayerScore);
    EXPECT_EQ(board->localPlayerScore->rank, 3);

    board->playerScope = 1;
    EXPECT_THAT(Load(board), ElementsAre("G:2:30#1", "G:1:20#2")) << "friends and the player";
    board->playerScope = 0;
    board->rangeStart = 2;
    board->rangeLength = 1;
    EXPECT_THAT(Load(board), ElementsAre("G:2:30#2"));
    board->rangeStart = 1;
    board->rangeLength = 10;
    board->playerIds = std::vector<std::string>{"G:3"};
    EXPECT_THAT(Load(board), ElementsAre("G:3:40#1"));

    ASSERT_TRUE(gamecentre::Control("logout", ""));
    kit::Error error;
    EXPECT_THAT(Load(board, &error), testing::IsEmpty());
    EXPECT_TRUE(error.has_value()) << "a signed-out player loads nothing";
}
} // namespace
