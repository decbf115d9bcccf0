/*
 * Tests how the run controller shows a video ad, falls silent for it and recovers, with a provider
 * whose events the tests raise by hand. What the ad manager asks of the provider lands in m_Calls,
 * while the controller's static handlers report closes to m_Closed and ends to m_Finished. Playing
 * effects and the music volume, compared with the volume noted in set-up, show whether the game is
 * silent.
 */
#include "game/gameplay/RunController.h"
#include "game/services/AdManager.h"
#include "game/services/GameAudio.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/ScriptedAdProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using testing::HasSubstr;

// A provider that records what the ad manager asks of it; its video ad is
// ready when the test says so.
class RecordingAdProvider final : public ScriptedAdProvider
{
public:
    // The list belongs to the fixture and is held by reference, so it has to outlive the last call
    // made to the provider.
    explicit RecordingAdProvider(std::vector<std::string>& calls) : m_Calls(calls) {}

    // Every ad index gets the same id, so a request reads "request unit" whichever ad was asked
    // for.
    std::optional<std::string> GetAdUnitId(int32_t) override { return std::string("unit"); }
    void ShowInterstitial(const std::string& unit) override
    {
        m_Calls.push_back("show interstitial " + unit);
    }
    void RequestInterstitial(const std::string& unit, const std::string&) override
    {
        m_Calls.push_back("request " + unit);
    }
    bool IsRewardedVideoReady() override { return ready; }
    // Records the call and raises no event: the video goes on "showing" until a test raises its
    // end, close or failure.
    void ShowRewardedVideo() override { m_Calls.push_back("show video"); }

    bool ready = false;

private:
    std::vector<std::string>& m_Calls;
};

class InterstitialTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        MenuScreensTest::SetUp();
        RecordedAudio::Install();
        m_Provider = new RecordingAdProvider(m_Calls);
        // The manager takes ownership. The plain pointer stays behind for setting readiness and
        // raising events, and must not be used once another instance has replaced this one.
        Game::AdManager::CreateInstance(std::unique_ptr<Game::IAdProvider>(m_Provider));
        m_Audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        // The component's own frame update is kept out of the tests, so the music state is applied
        // by the direct call that follows.
        m_Audio->set_enabled(false);
        m_Audio->RefreshMusicMute();
        m_MusicVolume = MusicVolume();
        // With a starting volume of zero, silence and sound could not be told apart in the tests.
        ASSERT_GT(m_MusicVolume, 0.0f);
        Game::GameController::AdClosedHandler = [this](int32_t value) { m_Closed.push_back(value); };
        Game::GameController::AdFinishedHandler = [this]() { ++m_Finished; };
        m_Log.Take();
    }

    void TearDown() override
    {
        // The handlers are static and capture this fixture, so left in place they would write into
        // a destroyed object.
        Game::GameController::AdClosedHandler = nullptr;
        Game::GameController::AdFinishedHandler = nullptr;
        MenuScreensTest::TearDown();
    }

    bool EffectsPlaying() { return m_Audio->effectsSource->get_isPlaying(); }
    float MusicVolume() { return m_Audio->musicSource->get_volume(); }

    std::vector<std::string> m_Calls;
    RecordingAdProvider* m_Provider = nullptr;
    Ref<Game::GameAudio> m_Audio;
    std::vector<int32_t> m_Closed;
    int m_Finished = 0;
    float m_MusicVolume = 0.0f;
};

TEST_F(InterstitialTest, WithoutAReadyAdNothingIsShownAndThePendingFlagIsLeftAsItWas)
{
    for (const bool pending : {false, true})
    {
        // Set beforehand, so the false below shows that the failed attempt cleared the flag and
        // did not merely leave it.
        m_Controller->adShowing = true;
        m_Controller->adPending = pending;
        EXPECT_FALSE(m_Controller->ShowInterstitial());
        EXPECT_FALSE(m_Controller->IsAdShowing());
        EXPECT_EQ(m_Controller->adPending, pending);
    }
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_FLOAT_EQ(MusicVolume(), m_MusicVolume);
    // The shipped provider has no ad network: offline or not, no ad is ever
    // ready.
    Game::AdManager::CreateInstance(std::make_unique<Game::AdProvider>());
    EXPECT_FALSE(m_Controller->ShowInterstitial());
    EXPECT_FALSE(m_Controller->IsAdShowing());
}

TEST_F(InterstitialTest, AShownAdSilencesTheGameUntilItClosesAndItsEndDropsThePendingAd)
{
    m_Provider->ready = true;
    // Something has to be playing first, or the silence after the ad opens would prove nothing.
    m_Audio->effectsSource->Play();
    ASSERT_TRUE(EffectsPlaying());
    EXPECT_TRUE(m_Controller->ShowInterstitial());
    EXPECT_EQ(m_Calls, std::vector<std::string>{"show video"});
    EXPECT_TRUE(m_Controller->IsAdShowing());
    EXPECT_TRUE(m_Controller->adPending);
    EXPECT_FALSE(EffectsPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_THAT(m_Log.TakeMessages(), testing::Contains(HasSubstr("AdShown")));

    // The video ends while it still shows: an interstitial requested before
    // that loads afterwards is dropped and shows nothing, and the game stays
    // silent until the close.
    Game::AdManager::get_Instance().RequestAd(0);
    ScriptedAdProvider::Raise(m_Provider->RewardedVideoRewarded, "unit");
    EXPECT_EQ(m_Finished, 1);
    EXPECT_FALSE(m_Controller->adPending);
    ScriptedAdProvider::Raise(m_Provider->InterstitialLoaded, "late");
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"show video", "request unit"}));
    EXPECT_TRUE(m_Controller->IsAdShowing());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);

    ScriptedAdProvider::Raise(m_Provider->RewardedVideoClosed, "closed");
    EXPECT_FALSE(m_Controller->IsAdShowing());
    EXPECT_FLOAT_EQ(MusicVolume(), m_MusicVolume);
    EXPECT_EQ(m_Closed, std::vector<int32_t>{1});

    // Both handlers are gone once the flow has ended.
    ScriptedAdProvider::Raise(m_Provider->RewardedVideoClosed, "again");
    ScriptedAdProvider::Raise(m_Provider->RewardedVideoRewarded, "unit");
    EXPECT_EQ(m_Closed.size(), 1u);
    EXPECT_EQ(m_Finished, 1);
}

TEST_F(InterstitialTest, ShowingTwiceListensOnceAndAClosedAdHearsNoMoreOfItsEvents)
{
    m_Provider->ready = true;
    // Two shows and one close must give a single entry in m_Closed; a second subscription would
    // give two. The volume check matters as well: had the second show noted the already muted
    // volume, the close would restore 0.
    ASSERT_TRUE(m_Controller->ShowInterstitial());
    ASSERT_TRUE(m_Controller->ShowInterstitial());
    ScriptedAdProvider::Raise(m_Provider->RewardedVideoClosed, "closed");
    EXPECT_EQ(m_Closed, std::vector<int32_t>{1});
    EXPECT_FLOAT_EQ(MusicVolume(), m_MusicVolume);

    ScriptedAdProvider::Raise(m_Provider->RewardedVideoFailed, "late");
    EXPECT_EQ(m_Closed, std::vector<int32_t>{1});

    // A video that fails to play closes the flow as a closed one does.
    ASSERT_TRUE(m_Controller->ShowInterstitial());
    EXPECT_TRUE(m_Controller->IsAdShowing());
    ScriptedAdProvider::Raise(m_Provider->RewardedVideoFailed, "no fill");
    EXPECT_FALSE(m_Controller->IsAdShowing());
    // The first 1 is from the close above, the second from this failure.
    EXPECT_EQ(m_Closed, (std::vector<int32_t>{1, 1}));
    EXPECT_FLOAT_EQ(MusicVolume(), m_MusicVolume);
}

TEST_F(InterstitialTest, AnAdAskedForBeforeARunIsDroppedWhenTheRunIsPrepared)
{
    // Asking for an ad that is not ready has a side effect: it marks one as pending. The same
    // question with a ready ad, at the end of this test, leaves the flag clear.
    EXPECT_FALSE(m_Controller->IsInterstitialReady());
    EXPECT_TRUE(m_Controller->adPending);
    Game::AdManager::get_Instance().RequestAd(0);
    m_Controller->PrepareRun();
    EXPECT_FALSE(m_Controller->adPending);
    ScriptedAdProvider::Raise(m_Provider->InterstitialLoaded, "late");
    // An ad still pending would have added a "show interstitial" entry when the late one loaded.
    EXPECT_EQ(m_Calls, std::vector<std::string>{"request unit"});

    m_Provider->ready = true;
    EXPECT_TRUE(m_Controller->IsInterstitialReady());
    EXPECT_FALSE(m_Controller->adPending);
}
} // namespace
