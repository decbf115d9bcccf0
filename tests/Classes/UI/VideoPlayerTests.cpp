// The video player over our media stand-in on Mesa: readiness, frames as
// textures in step with the player's clock, errors and the aspect-fill rule.
#include "Classes/UI/VideoPlayer.h"
#include "MesaVideoFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include "platform/foundation/Clock.h"
#include "platform/media/AudioSession.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

namespace
{
// Counts the callbacks so that a test can tell "once" from "at least once".
struct RecordingDelegate : VideoPlayerDelegate
{
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
    void onPlayerError(const media::MediaError* error) override
    {
        // Copies the error instead of keeping its pointer, so the entry stays readable after the
        // callback. A null error becomes nullopt, which lets tests tell errors that came with an
        // object from those that came without one.
        errors.push_back(error ? std::optional<media::MediaError>(*error) : std::nullopt);
    }
    int ready = 0;
    int finished = 0;
    std::vector<std::optional<media::MediaError>> errors;
};

class VideoPlayerOnMesa : public MesaVideo
{
protected:
    // Loads a movie and turns the run loop until the player reports ready. The checks are EXPECTs
    // because gtest's ASSERT macros need a function returning void; after a failure the caller
    // therefore still gets a player, only one that is not ready.
    std::shared_ptr<VideoPlayer> ReadyPlayer(const std::string& url)
    {
        auto player = std::make_shared<VideoPlayer>();
        player->delegate = delegate;
        EXPECT_TRUE(player->loadVideo(url));
        EXPECT_FALSE(player->readyToPlay()) << "loading is asynchronous";
        EXPECT_TRUE(TurnUntil([&] { return player->readyToPlay(); })) << url;
        return player;
    }

    // gtest builds a new fixture for each test, so the counts start at zero every time.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(VideoPlayerOnMesa, FramesBecomeTexturesAsThePlayersTimePassesThemThenNone)
{
    MovieFileShape shape;
    shape.durationTicks = 30;  // one second; frames at 0, 1/3 and 2/3
    shape.frameTimes = {0, 10, 20};
    const auto player = ReadyPlayer(WriteMovie(shape));
    EXPECT_EQ(delegate->ready, 1);
    EXPECT_EQ(player->durationSeconds(), 1.0f);
    EXPECT_EQ(player->curFrameTexture(), 0) << "not playing into textures yet";
    ASSERT_TRUE(player->playToTexture());
    EXPECT_TRUE(player->isPlaying());

    // The reader keeps the first frame not yet due: at time 0 that is the one at 1/3.
    const intptr_t first = player->curFrameTexture();
    // Stops here on a zero handle, since the texel reads below need a real texture.
    ASSERT_NE(first, 0);
    EXPECT_EQ(FirstTexel(first), FrameTexel(1));
    EXPECT_EQ(player->videoSize().width, 4.0f);
    EXPECT_EQ(player->curFrameTexture(), first) << "the same time decodes nothing new";
    EXPECT_EQ(FirstTexel(first), FrameTexel(1));

    foundation::AdvanceVirtualClock(0.1);
    EXPECT_EQ(player->curFrameTexture(), first) << "no frame came due";
    // The clock now stands at 0.35 s. That passes the frame at 1/3, so the first one not yet due
    // is the frame at 2/3, index 2.
    foundation::AdvanceVirtualClock(0.25);
    const intptr_t second = player->curFrameTexture();
    ASSERT_NE(second, 0);
    EXPECT_EQ(FirstTexel(second), FrameTexel(2));

    // 0.1 + 0.25 + 0.34 makes 0.69 s, just beyond the last frame at 2/3. No later frame is left to
    // keep, so the handle drops to 0 although the movie itself runs to 1 s.
    foundation::AdvanceVirtualClock(0.34);
    EXPECT_EQ(player->curFrameTexture(), 0) << "past the last sample";
    foundation::AdvanceVirtualClock(0.1);
    EXPECT_EQ(player->curFrameTexture(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VideoPlayerOnMesa, TheEndOfTheMovieReachesTheDelegateOnce)
{
    MovieFileShape shape;
    shape.durationTicks = 3;  // a tenth of a second
    const auto player = ReadyPlayer(WriteMovie(shape));
    VideoPlayerView view;
    ASSERT_TRUE(player->playToView(view));
    EXPECT_EQ(view.player(), player->player()) << "the view shows the player";
    // The turns have to carry playback past the end at 0.1 s. As the count is compared with
    // exactly one, an end reported again in a later turn would fail too.
    Turns(12);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerOnMesa, SeekingAndRewindingShowTheFrameAfterTheNewTime)
{
    MovieFileShape shape;
    shape.durationTicks = 60;
    // At 30 ticks a second the frames lie at 0, 1/3, 2/3, 1 and 4/3 s in a movie of 2 s.
    shape.frameTimes = {0, 10, 20, 30, 40};
    const auto player = ReadyPlayer(WriteMovie(shape));
    ASSERT_TRUE(player->playToTexture());
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    // The frame at exactly 1 s, index 3, counts as already due, so the fetch moves on to index 4.
    // The player is paused here, which shows that a seek alone is enough to change the frame.
    player->seekTo(1.0f);
    EXPECT_EQ(FirstTexel(player->curFrameTexture()), FrameTexel(4)) << "the frame at 4/3 follows 1 s";
    player->resume();
    EXPECT_TRUE(player->isPlaying());
    // Paused again so that the exact comparisons below read the target of each seek and not
    // playback progress.
    player->pause();

    // Whole seconds only; what no time holds lands at an end.
    struct Case
    {
        float seconds;
        double playerTime;
    };
    const float huge = 1e30f;
    // 1.7 loses its fraction and becomes 1. The huge values do not fit a 64-bit integer, where a
    // plain float conversion is undefined in C++, so they must be clamped to 0 and to the movie's
    // end at 2 s. NaN goes to the start.
    const Case cases[] = {{1.7f, 1.0}, {-huge, 0.0}, {huge, 2.0}, {std::nanf(""), 0.0}};
    for (const Case& c : cases)
    {
        player->seekTo(c.seconds);
        EXPECT_EQ(player->player()->GetCurrentTime().Seconds(), c.playerTime) << c.seconds;
    }
    player->rewind();
    EXPECT_EQ(player->player()->GetCurrentTime().Seconds(), 0.0);
}

TEST_F(VideoPlayerOnMesa, AStreamedMovieNeverPlaysIntoATexture)
{
    const std::vector<uint8_t> movie = MovieBytes(MovieFileShape{});
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        LoopbackReply reply;
        reply.body.assign(movie.begin(), movie.end());
        return reply;
    });
    auto player = std::make_shared<VideoPlayer>();
    player->delegate = delegate;
    ASSERT_TRUE(player->loadVideo(server.Url("/clip.oxmv")));
    // The reply comes over a real socket, so the loop leaves stepped mode and the wait is bounded
    // by the wall clock, ten seconds at most.
    foundation::RunLoop::Main().SetStepped(false);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!player->readyToPlay() && std::chrono::steady_clock::now() < limit)
        foundation::RunLoop::Main().RunTurn();
    // Restored before the assertion: a failed ASSERT leaves the test at once and would keep the
    // shared main loop unstepped for the tests after it.
    foundation::RunLoop::Main().SetStepped(true);
    ASSERT_TRUE(player->readyToPlay());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(player->playToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_FALSE(delegate->errors[0].has_value()) << "an error told as text has no error object";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->playVideoPlayer()) << "it still plays on screen";
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture(server.Url("/clip.oxmv")));
}

TEST_F(VideoPlayerOnMesa, WhatCannotBePlayedReachesTheDelegatesErrorAndNeverGetsReady)
{
    {
        std::ofstream(folder / "notes.txt") << "not a movie";
    }
    struct Case
    {
        std::string url;
        std::string printed;
        bool errorObject;
    };
    // Both URLs are well formed and name a local file, so the failure can only show once the asset
    // is examined. The absent file yields an error object, the text file only a printed message.
    const Case cases[] = {
        {"file://" + (folder / "absent.oxmv"),
         "[prepareAsset]Error: The operation could not be completed\nno movie file at " + (folder / "absent.oxmv") + "\n",
         true},
        {"file://" + (folder / "notes.txt"), "[prepareAsset]Error: Item cannot be played\n", false},
    };
    for (const Case& c : cases)
    {
        auto errors = std::make_shared<RecordingDelegate>();
        auto player = std::make_shared<VideoPlayer>();
        player->delegate = errors;
        // Loading is accepted even for these files; the return value says only that the load has
        // begun.
        ASSERT_TRUE(player->loadVideo(c.url));
        // Capture begins after loadVideo has returned, so the expected text has to be printed
        // during the turns that follow.
        testing::internal::CaptureStdout();
        Turns(6);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.url;
        ASSERT_EQ(errors->errors.size(), 1u) << c.url;
        EXPECT_EQ(errors->errors[0].has_value(), c.errorObject) << c.url;
        EXPECT_FALSE(player->readyToPlay());
        EXPECT_FALSE(player->playToTexture());
        EXPECT_FALSE(player->setAudioVolume(0.5f)) << "not ready";
    }
    // Without a scheme the URL is refused at once, with no turn of the loop needed.
    EXPECT_FALSE(std::make_shared<VideoPlayer>()->loadVideo("no scheme"));
}

TEST_F(VideoPlayerOnMesa, ASecondMovieSwitchesTheExistingPlayerToItsItem)
{
    const auto player = ReadyPlayer(WriteMovie(MovieFileShape{}, "first.oxmv"));
    // Holding this pointer keeps the first player alive, so the equality below cannot come from a
    // new player placed at a freed address.
    const std::shared_ptr<media::Player> first = player->player();
    const std::string second = WriteMovie(MovieFileShape{}, "second.oxmv");
    ASSERT_TRUE(player->loadVideo(second));
    // The switch is asynchronous, so the wait watches the current item's URL, which tells the two
    // movies apart.
    ASSERT_TRUE(TurnUntil([&] { return player->player()->GetCurrentItem()->GetAsset()->GetURL() == second; }));
    EXPECT_EQ(player->player(), first) << "the same player";
    Turns(3);
    EXPECT_EQ(player->player()->GetCurrentItem()->GetStatus(), media::PlayerItemStatus::ReadyToPlay);
}

TEST_F(VideoPlayerOnMesa, TheVolumeMixesEveryAudioTrackAndUnloadingForgetsAll)
{
    MovieFileShape shape;
    shape.hasAudio = true;
    const auto player = ReadyPlayer(WriteMovie(shape));
    ASSERT_TRUE(player->setAudioVolume(0.25f));
    const media::AudioMix& mix = player->player()->GetCurrentItem()->GetAudioMix();
    // The one entry belongs to the audio track, whose ID is 2; the video track gets none.
    ASSERT_EQ(mix.size(), 1u);
    EXPECT_EQ(mix[0].trackID, 2);
    EXPECT_EQ(mix[0].volume, 0.25f);

    ASSERT_TRUE(player->playToTexture());
    // Makes sure that a texture exists, so the 0 after unloading shows that it was given up.
    EXPECT_NE(player->curFrameTexture(), 0);
    player->unloadPlayer();
    EXPECT_FALSE(player->readyToPlay());
    EXPECT_EQ(player->player(), nullptr);
    EXPECT_EQ(player->curFrameTexture(), 0);
    EXPECT_EQ(player->videoSize().width, 0.0f);
    EXPECT_EQ(player->durationSeconds(), 0.0f);
}

TEST_F(VideoPlayerOnMesa, AfterARouteChangeAFetchRestartsAPausedPlayer)
{
    const auto player = ReadyPlayer(WriteMovie(MovieFileShape{}));
    ASSERT_TRUE(player->playToTexture());
    player->pause();
    foundation::AdvanceVirtualClock(0.5);
    player->curFrameTexture();
    // The flag is process-wide and stays: only a process that saw no route
    // change yet keeps a paused player paused.
    media::AudioSession::Shared().ChangeRoute(media::kAudioRouteChangeReasonOldDeviceUnavailable);
    // The restart happens inside the fetch, so its return value is dropped and only the playing
    // state is read.
    player->curFrameTexture();
    EXPECT_TRUE(player->isPlaying());
}

TEST(VideoScaling, AspectFillOnlyWhenTheAspectsAgreeToAPixelAndTheVideoIsNoWider)
{
    struct Case
    {
        VideoSize video, screen;
        bool fill;
    };
    // In the first row the video scaled to height 750 is 1333.3 wide against 1334, less than a
    // pixel short, so it fills. In the fourth row it would be 853 wide against 1136, far too
    // narrow. Upright, 720/1280 is 0.5625 against 0.5622, so the video is the wider one and does
    // not fill.
    const Case cases[] = {
        {{1280, 720}, {1334, 750}, true},
        {{1920, 1080}, {1920, 1080}, true},
        {{1920, 1080}, {1136, 640}, false},  // 0.16 % wider than the screen
        {{640, 480}, {1136, 640}, false},
        {{720, 1280}, {750, 1334}, false},  // upright, the same pair is a hair wider
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoPlayer::CheckScalingModeAspectFill(c.video, c.screen), c.fill)
            << c.video.width << "x" << c.video.height << " on " << c.screen.width << "x" << c.screen.height;
}

TEST(VideoScaling, OnlyFileURLsPlayIntoTextures)
{
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///data/clip.oxmv"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://cdn.example/clip.oxmv"));
    // A bare name is refused just like an http URL: a local movie has to be given as a full file
    // URL.
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("clip.oxmv"));
}
} // namespace
