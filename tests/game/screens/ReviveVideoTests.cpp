// The revive prompt's rewarded video through the ad bridge, answered by the
// recording native bridge: the offer follows the bridge's readiness, and one
// reward revives the runner once, however often the prompt woke.

#include "game/data/GameConfig.h"
#include "game/sdkclients/ads/AdBridgeManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdProvider.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/screens/HudFrameFixture.h"
#include "tests/support/RecordingAdBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// The configuration layer that both the ad unit id and the revive count are written to.
constexpr int32_t kDebugLayer = 5;

class ReviveVideoTest : public HudFrameTest
{
protected:
    // The id "video" stored here is the string the tests later expect in the bridge's recorded
    // calls, so the two have to change together.
    void SetUp() override
    {
        HudFrameTest::SetUp();
        Game::GameConfig::SetString(Game::AdProvider::kPhoneRewardedKey, "video", kDebugLayer);
        Make("Ads")->AddComponent<Game::AdBridgeManager>();
        Game::AdManager::CreateInstance(std::make_unique<Game::AdProvider>());
        Frame(kFrame);
    }
    void TearDown() override
    {
        Frame(kFrame);
        HudFrameTest::TearDown();
    }

    // Sets up a finished run by hand instead of playing up to one. The runner stands on a piece
    // whose two points lie 2 units apart along z, 10 to 12. The prompt is opened last, once the
    // dead runner and the ended run are in place.
    void Die()
    {
        StartRun();
        piece.points = {OrvexEngine::Vector3(0.0f, 0.0f, 10.0f), OrvexEngine::Vector3(0.0f, 0.0f, 12.0f)};
        runner->CurrentPiece = &piece;
        runner->IsDead = true;
        controller->runOver = true;
        controller->runOverHandled = true;
        hud->revivePrompt->Open(1.0f);
    }
    bool VideoOffered() { return Active(hud->revivePrompt->panel->Find(Text("Video"))->get_gameObject()); }

    RecordingAdBridge bridge;
    FixturePiece piece;
};

TEST_F(ReviveVideoTest, TheVideoIsOfferedOnlyOnceTheBridgeHasOneReady)
{
    EXPECT_FALSE(controller->IsReviveVideoReady());
    EXPECT_TRUE(controller->adPending) << "the miss is remembered";
    EXPECT_THAT(bridge.CallsOf("AdBridgeIsRewardedVideoReady"), testing::ElementsAre("video"));
    Die();
    EXPECT_FALSE(VideoOffered());

    // The recording bridge has a video as soon as it is asked for one, with no frame in between.
    // The prompt is then opened again, because its first opening was made with no video ready.
    Game::AdManager::get_Instance().RequestRewardedVideo();
    EXPECT_TRUE(controller->IsReviveVideoReady());
    hud->revivePrompt->Open(1.0f);
    EXPECT_TRUE(VideoOffered());
}

TEST_F(ReviveVideoTest, ARewardRevivesOnceForFreeEvenWithThePromptWokenTwice)
{
    // Setup reads this count, so it runs again after the write. Starting from 2 leaves room to see
    // a double revive: one reward leaves 1, two would leave 0.
    Game::GameConfig::SetInt(Game::PlayerCharacter::kVideoRevivesKey, 2, kDebugLayer);
    runner->Setup();
    ASSERT_EQ(runner->get_VideoRevivesLeft(), 2);
    record->Gems = 0;
    Game::AdManager::get_Instance().RequestRewardedVideo();
    Die();
    // A second waking must not make the prompt answer the same reward twice.
    hud->revivePrompt->Awake();

    hud->revivePrompt->OnVideoButton();
    EXPECT_THAT(bridge.CallsOf("AdBridgeShowRewardedVideo"), testing::ElementsAre("video"));
    EXPECT_TRUE(controller->IsAdShowing());
    bridge.FinishRewardedVideo(true);
    Frame(kFrame);

    EXPECT_FALSE(runner->IsDead);
    EXPECT_FALSE(controller->runOver);
    EXPECT_EQ(runner->get_VideoRevivesLeft(), 1);
    EXPECT_EQ(record->Gems, 0) << "the video paid";
    EXPECT_FALSE(controller->IsAdShowing()) << "the close was heard";

    // The flow is over: a stray reward later revives nothing more.
    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "video");
    Frame(kFrame);
    EXPECT_EQ(runner->get_VideoRevivesLeft(), 1);
}

TEST_F(ReviveVideoTest, AVideoThatFailsToPlayLetsTheBarRunOnWithoutARevive)
{
    Game::AdManager::get_Instance().RequestRewardedVideo();
    Die();
    hud->revivePrompt->OnVideoButton();
    // The True in the closing message comes with a failed play and a runner still dead, so it
    // cannot be read as a sign of a reward.
    RecordingAdBridge::Post("rewardedVideoAdDidFailToPlay", "video");
    Frame(kFrame);
    EXPECT_FALSE(controller->IsAdShowing());
    EXPECT_TRUE(runner->IsDead);
    EXPECT_THAT(m_Log.TakeMessages(), testing::Contains("Revive video closed: True"));
}

TEST_F(ReviveVideoTest, WithoutTheConfigurationOneVideoReviveARun)
{
    // Cleared first, so that the default found afterwards must have been written by Setup.
    runner->VideoRevivesLeft = 0;
    runner->Setup();
    EXPECT_EQ(runner->get_VideoRevivesLeft(), Game::PlayerCharacter::kDefaultVideoRevives);
    // Used twice on purpose: with a default of one, the second use finds nothing left and the
    // count has to stay at 0.
    runner->UseVideoRevive();
    runner->UseVideoRevive();
    EXPECT_EQ(runner->get_VideoRevivesLeft(), 0) << "never below none";
}
// The controller's interstitial is the provider's rewarded video: ready
// once the bridge has loaded one, shown through it, and closed by it.
TEST_F(ReviveVideoTest, TheControllersInterstitialIsTheBridgesRewardedVideo)
{
    EXPECT_FALSE(controller->ShowInterstitial());
    Game::AdManager::get_Instance().RequestRewardedVideo();
    Frame(kFrame);
    ASSERT_TRUE(controller->ShowInterstitial());
    EXPECT_TRUE(controller->IsAdShowing());
    EXPECT_THAT(bridge.CallsOf("AdBridgeShowRewardedVideo"), testing::ElementsAre("video"));
    // Closed without a reward, the video still has to end the showing state.
    bridge.FinishRewardedVideo(false);
    Frame(kFrame);
    EXPECT_FALSE(controller->IsAdShowing());
}
} // namespace
