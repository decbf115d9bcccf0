// The revive prompt's video replay with no ad server: the prompt hides the
// video option, and the bar's end shows the game-over screen.

#include "tests/game/ads/VideoRevivePlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace video_revive;

class VideoReviveWithoutAdServerReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Play = std::make_unique<VideoPlay>(false);
        s_Play->replay.Play();
    }
    static void TearDownTestSuite() { s_Play.reset(); }
    static inline std::unique_ptr<VideoPlay> s_Play;
};

TEST_F(VideoReviveWithoutAdServerReplay, ThePromptHidesTheVideoOptionAndShowingTheVideoAnswersFalse)
{
    const VideoPlay& play = *s_Play;
    ASSERT_EQ(play.replay.status, 0);
    const GameFrame& prompt = play.At(kPromptFrame);
    EXPECT_TRUE(prompt.promptUp);
    EXPECT_FALSE(prompt.videoReady);
    EXPECT_FALSE(prompt.videoOffered);
    ASSERT_TRUE(play.shownWithoutVideo.has_value());
    EXPECT_FALSE(*play.shownWithoutVideo);
    EXPECT_FALSE(play.interstitialShown);
    const Picture shot = play.Shot("prompt");
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(Lit(shot, kReviveBar));
    EXPECT_FALSE(Lit(shot, kVideoOption));
}

// The tap on the hidden option meets nothing: the bar runs out, the run ends
// and the game-over screen's play-again comes up; the player never paused.
TEST_F(VideoReviveWithoutAdServerReplay, TheBarRunsOutIntoTheGameOverScreen)
{
    const VideoPlay& play = *s_Play;
    for (const ReplayFrame& frame : play.replay.timeline)
        ASSERT_FALSE(frame.paused) << "frame " << frame.frame;
    EXPECT_TRUE(play.frames.back().dead);
    EXPECT_EQ(play.frames.back().videoRevivesLeft, 1);
    const std::vector<std::string> lines = play.replay.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Revive video rewarded"), 0);
    const Picture end = play.Shot("end");
    ASSERT_EQ(end.width, 640);
    EXPECT_TRUE(Lit(end, kPlayAgain));
}
} // namespace
