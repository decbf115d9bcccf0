// The revive prompt's video as a new player meets it: tests/game/ads/
// video-revive.input plays the main road to its first revive prompt and taps
// the prompt's video option. With the loopback ad server's MRAID rewarded
// video loaded, the prompt offers it, the tap plays it over a paused player,
// its end rewards once (the prompt woke twice) and the runner is revived
// with one video revive fewer; at the next death the run's video revives are
// used, and that prompt hides the option although another video is ready.
// Once the game is over, the controller's interstitial is the next loaded
// video. The same replay with no ad server hides the option, and the bar's
// end shows the game-over screen.

#include "tests/game/ads/VideoRevivePlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace video_revive;

class VideoReviveReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Play = std::make_unique<VideoPlay>(true);
        s_Play->replay.Play();
        const AdReplay& replay = s_Play->replay;
        s_Appeared = replay.FrameOf(Line("rewardedVideoAdWillAppear"));
        s_Gone = replay.FrameOf(Line("rewardedVideoAdDidDisappear"));
    }
    static void TearDownTestSuite() { s_Play.reset(); }

    static inline std::unique_ptr<VideoPlay> s_Play;
    static inline uint64_t s_Appeared = 0;
    static inline uint64_t s_Gone = 0;
};

TEST_F(VideoReviveReplay, ThePromptOffersTheLoadedVideoAndItsTapPlaysItOverAPausedPlayer)
{
    const VideoPlay& play = *s_Play;
    ASSERT_EQ(play.replay.status, 0);
    const GameFrame& prompt = play.At(kPromptFrame);
    EXPECT_TRUE(prompt.promptUp);
    EXPECT_TRUE(prompt.videoReady);
    EXPECT_TRUE(prompt.videoOffered);
    EXPECT_TRUE(Lit(play.Shot("prompt"), kVideoOption));

    ASSERT_GT(s_Appeared, kPromptFrame) << ::testing::PrintToString(play.replay.Lines());
    ASSERT_GT(s_Gone, s_Appeared);
    EXPECT_GE(s_Gone - s_Appeared, 120u) << "the movie's two seconds";
    for (uint64_t frame = kPromptFrame; frame < kInterstitialFrame; ++frame)
    {
        const ReplayFrame& noted = play.replay.At(frame);
        const bool covered = frame >= s_Appeared && frame < s_Gone;
        EXPECT_EQ(noted.paused, covered) << "frame " << frame;
        if (covered && frame > s_Appeared)
        {
            EXPECT_EQ(noted.presented, play.replay.At(s_Appeared).presented) << "frame " << frame;
        }
    }
}

// The reward reaches the prompt once although it woke twice; the runner is
// revived for free with one video revive fewer, and the run goes on: the
// pause button is back and the prompt's bar gone.
TEST_F(VideoReviveReplay, TheVideosEndRewardsOnceAndTheRunnerIsRevivedWithOneVideoReviveFewer)
{
    const VideoPlay& play = *s_Play;
    ASSERT_NE(s_Gone, 0u);
    int rewards = 0;
    for (uint64_t frame = 1; frame < kInterstitialFrame; ++frame)
    {
        const std::vector<std::string>& lines = play.replay.At(frame).lines;
        rewards += static_cast<int>(std::count(lines.begin(), lines.end(), "Revive video rewarded"));
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(play.At(s_Gone - 1).videoRevivesLeft, 1);
    EXPECT_EQ(play.At(s_Gone).videoRevivesLeft, 0);
    EXPECT_FALSE(play.At(s_Gone).dead);
    EXPECT_FALSE(play.At(s_Gone).promptUp);
    const Picture after = play.Shot("after-reward");
    ASSERT_EQ(after.width, 640);
    EXPECT_TRUE(Lit(after, kPauseButton));
    EXPECT_FALSE(Lit(after, kReviveBar));
    EXPECT_EQ(play.Requests("/imp"), 2) << "one impression per shown video";
}

TEST_F(VideoReviveReplay, TheNextDeathsPromptHidesTheOptionThoughAVideoIsReady)
{
    const VideoPlay& play = *s_Play;
    ASSERT_NE(s_Gone, 0u);
    uint64_t next = 0;
    for (uint64_t frame = s_Gone; frame < kInterstitialFrame && next == 0; ++frame)
        if (play.At(frame).promptUp)
            next = frame;
    ASSERT_NE(next, 0u) << "the revived run dies again";
    EXPECT_TRUE(play.At(next).dead);
    EXPECT_TRUE(play.At(next).videoReady);
    EXPECT_EQ(play.At(next).videoRevivesLeft, 0);
    EXPECT_FALSE(play.At(next).videoOffered);
    const Picture shot = play.Shot("next-prompt");
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(Lit(shot, kReviveBar));
    EXPECT_FALSE(Lit(shot, kVideoOption));
}

// The controller's interstitial is the provider's rewarded video: on the
// loaded video it answers true, the video shows, and its end reaches the
// game's reward event.
TEST_F(VideoReviveReplay, ShowInterstitialAnswersTrueOnTheLoadedVideoAndItsEndReachesTheRewardEvent)
{
    const VideoPlay& play = *s_Play;
    EXPECT_TRUE(play.interstitialShown);
    EXPECT_EQ(play.laterRewards, 1);
    int appeared = 0;
    for (uint64_t frame = kInterstitialFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
    {
        const std::vector<std::string>& lines = play.replay.At(frame).lines;
        appeared +=
            static_cast<int>(std::count(lines.begin(), lines.end(), Line("rewardedVideoAdWillAppear")));
    }
    EXPECT_EQ(appeared, 1);
}

} // namespace
