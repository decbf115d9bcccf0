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

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/AdProvider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "tests/game/ads/AdReplay.h"
#include "tests/support/ShotPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace
{
using brisol::Ref;

constexpr char kVideoUnit[] = "revive-video-from-server";
// The prompt is up from a few frames after the death on; the replay taps
// its video option on frame 15890.
constexpr uint64_t kPromptFrame = 15885;
// Well after the game-over screen came up.
constexpr uint64_t kInterstitialFrame = 16900;
constexpr long kFrames = 17150;

// The probes of the 640 x 1136 frames: the HUD's pause button (white) and
// the revive prompt's bar, as the main road's checks use them, the prompt's
// video option left of its caption, and the game-over screen's play-again.
struct Probe
{
    int x, y;
    std::array<int, 4> colour;
    int tolerance;
};
constexpr Probe kPauseButton{575, 58, {255, 255, 255, 255}, 20};
constexpr Probe kReviveBar{160, 550, {255, 204, 25, 255}, 3};
constexpr Probe kVideoOption{280, 756, {230, 153, 51, 255}, 3};
constexpr Probe kPlayAgain{420, 568, {0xD8, 0x34, 0x3C, 255}, 3};

bool Lit(const Picture& picture, const Probe& probe)
{
    const uint8_t* pixel = picture.Pixel(probe.x, probe.y);
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - probe.colour[channel]) > probe.tolerance)
            return false;
    return true;
}

// What the game showed in a frame of the replay.
struct GameFrame
{
    bool dead = false;
    bool promptUp = false;
    bool videoOffered = false;
    bool videoReady = false;
    int32_t videoRevivesLeft = -1;
};

Ref<Game::RevivePrompt> Prompt()
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    return manager && manager->runHud ? manager->runHud->revivePrompt : nullptr;
}

GameFrame Look()
{
    GameFrame look;
    const Ref<Game::PlayerCharacter> runner = Game::PlayerCharacter::get_Instance();
    const Ref<Game::RevivePrompt> prompt = Prompt();
    look.dead = runner && runner->IsDead;
    look.videoRevivesLeft = runner ? runner->get_VideoRevivesLeft() : -1;
    look.videoReady = Game::AdManager::get_Instance().IsAdReady();
    if (prompt && prompt->panel)
    {
        look.promptUp = prompt->panel->get_gameObject()->get_active();
        const Ref<OrvexEngine::Transform> video = prompt->panel->Find(brisol::NewStringFromUTF8("Video"));
        look.videoOffered = look.promptUp && video && video->get_gameObject()->get_active();
    }
    return look;
}

std::string Creative()
{
    std::ifstream file(ORVEX_TEST_FIXTURES "/adnexa/revive-video.html");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct VideoPlay
{
    explicit VideoPlay(bool withAdServer)
    {
        if (withAdServer)
        {
            server.Answer("/m/ad", LoopbackReply{200,
                                                 "OK",
                                                 {{"X-Adtype", "rewarded_video"},
                                                  {"X-Rewarded-Video-Currency-Name", "revive"},
                                                  {"X-Rewarded-Video-Currency-Amount", "1"},
                                                  {"X-Imptracker", server.Url("/imp")}},
                                                 Creative()});
            server.Answer("/imp", LoopbackReply{200, "OK", {}, ""});
            replay.info = {{"AdnexaAdServerHost", server.Url("").substr(7)}};
        }
        replay.config = {{Game::AdProvider::kPhoneRewardedKey, kVideoUnit},
                         {Game::PlayerCharacter::kVideoRevivesKey, "1"}};
        replay.input = AD_REPLAYS "/video-revive.input";
        replay.frames = kFrames;
        for (long frame = 1; frame <= kFrames; ++frame)
            replay.actions[frame] = [this, frame] { Watch(static_cast<uint64_t>(frame)); };
    }

    void Watch(uint64_t frame)
    {
        Game::AdManager& ads = Game::AdManager::get_Instance();
        const Ref<Game::GameController> controller = Game::GameController::get_Instance();
        // The game asks for no video itself: the test asks as the prompt's
        // owner would, once the ad manager is there and after a revive.
        if (frame == 20)
            ads.RequestRewardedVideo();
        if (frame == kPromptFrame)
        {
            // A prompt woken twice still hears each reward once.
            if (const Ref<Game::RevivePrompt> prompt = Prompt())
                prompt->Awake();
            if (!ads.IsAdReady() && controller)
                shownWithoutVideo = controller->ShowReviveVideo();
        }
        if (frame == kInterstitialFrame && controller)
        {
            ads.SubscribeRewardEvent([this](const std::string&) { ++laterRewards; });
            interstitialShown = controller->ShowInterstitial();
        }
        const GameFrame look = Look();
        if (!frames.empty() && look.videoRevivesLeft >= 0 && look.videoRevivesLeft < frames.back().videoRevivesLeft)
            ads.RequestRewardedVideo();
        frames.push_back(look);
    }

    const GameFrame& At(uint64_t frame) const { return frames.at(frame - 1); }
    Picture Shot(const char* label) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(replay.shots.Path()))
            if (entry.path().filename().string().find(std::string("-") + label + ".png") != std::string::npos)
                return ReadPicture(entry.path().string());
        return {};
    }
    int Requests(const char* path) const
    {
        const std::vector<LoopbackRequest> requests = server.Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const LoopbackRequest& r) { return r.Path() == path; }));
    }

    LoopbackHttpServer server;
    AdReplay replay;
    std::vector<GameFrame> frames;
    std::optional<bool> shownWithoutVideo;
    bool interstitialShown = false;
    int laterRewards = 0;
};

std::string Line(const char* receiver)
{
    return std::string(receiver) + ": " + kVideoUnit;
}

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
        appeared += static_cast<int>(std::count(lines.begin(), lines.end(), Line("rewardedVideoAdWillAppear")));
    }
    EXPECT_EQ(appeared, 1);
}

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
