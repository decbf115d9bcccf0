// Full-screen movies in a running shell: the engine paused for the movie and
// resumed once at its end, however it ends; the scaling switch; the movie
// player kept playing across a route change; the player view controller
// presented and dismissed; and what happens without its framework.
#include "Classes/UI/AVKitVideoPlayback.h"
#include "Classes/UI/MPVideoPlayback.h"
#include "ShellRunFixture.h"
#include "tests/support/MovieFileWriter.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Touch.h"
#include "platform/media/AudioSession.h"

#include <cstdlib>

namespace
{
// Plays small generated movies inside a scripted shell run and judges each by the engine calls the
// recording engine logged. A step at 3 starts the playback, a later step acts on it or samples it,
// and most checks follow once Run returns. Values that an ending would destroy are therefore
// copied into locals during the steps. Pause switches are counted from a mark taken just before
// playback starts, so the shell's own start-up calls stay out. Tests with a case table rebuild the
// fixture for each case.
class FullScreenMovie : public ShellRun
{
protected:
    std::string Movie(const std::string& name, uint32_t width, uint32_t height, int64_t durationTicks = 30)
    {
        MovieFileShape shape;
        shape.width = width;
        shape.height = height;
        shape.durationTicks = durationTicks;
        // A single frame at time 0 is enough, because the movie's length is set by durationTicks
        // and not by its frames.
        shape.frameTimes = {0};
        const std::string path = home / name;
        // A failed write is recorded as a test failure but does not stop here, so the caller still
        // receives a URL, then of a file that may be absent.
        EXPECT_TRUE(WriteMovieFile(path, MovieBytes(shape)));
        return "file://" + path;
    }
    // The engine's pause switches since `mark` calls were recorded.
    static std::vector<std::string> PausesSince(size_t mark)
    {
        std::vector<std::string> pauses;
        const std::vector<std::string>& calls = recording_engine::GetCalls();
        // The log is append-only within a run, so an index serves as the mark; a mark equal to the
        // log's size gives an empty list. The rfind at position 0 is a prefix test that keeps the
        // argument, so "SetPlayerPaused 1" and "SetPlayerPaused 0" stay distinct.
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind("SetPlayerPaused", 0) == 0)
                pauses.push_back(calls[i]);
        return pauses;
    }
    static void LiftFinger(foundation::View& view)
    {
        view.TouchesEnded({}, foundation::TouchEvent{});
    }
    // A missing view or app controller counts as not shown, which turns a movie that never
    // appeared into a failed expectation and not a null dereference.
    static bool InRootView(const foundation::View* view)
    {
        OrvexAppController* app = GetAppController();
        return view != nullptr && app != nullptr && view->IsDescendantOf(app->GetRootView().get());
    }
};

// Compared as a whole list, so a missing resume, a second resume or a wrong order each fail.
const std::vector<std::string> kPausedThenResumed = {"SetPlayerPaused 1", "SetPlayerPaused 0"};

TEST_F(FullScreenMovie, EveryEndOfAMovieResumesTheEngineOnceAndTakesTheMovieAway)
{
    // The 3-tick movie has to finish by itself before the step at 30 samples the log. The
    // 3000-tick one is a thousand times longer, so within the run only the case's own action can
    // end it.
    const std::string tenthOfASecond = Movie("short.oxmv", 320, 240, 3);
    const std::string long_ = Movie("long.oxmv", 320, 240, 3000);
    // Nothing is written under this name, so opening the movie fails and playback takes its error
    // path.
    const std::string missing = "file://" + (home / "absent.oxmv");
    struct Case
    {
        const char* how;
        std::string url;
        bool cancelOnTouch;
        // Done to the playing movie; none waits for its end.
        std::function<void(MPVideoPlayback&)> end;
        // False means the action must leave the movie playing, and the test then finishes it by
        // hand.
        bool ends;
    };
    const Case cases[] = {
        {"the movie's end", tenthOfASecond, false, nullptr, true},
        {"an error", missing, false, nullptr, true},
        {"leaving full screen", long_, false, [](MPVideoPlayback& p) { p.moviePlayer()->ExitFullscreen(); }, true},
        {"a lifted finger", long_, true, [](MPVideoPlayback& p) { LiftFinger(*p.cancelOnTouchView()); }, true},
        {"a cancelled touch", long_, true,
         [](MPVideoPlayback& p) { p.cancelOnTouchView()->TouchesCancelled({}, foundation::TouchEvent{}); }, false},
        {"a lifted finger without cancel-on-touch", long_, false, [](MPVideoPlayback& p) {
             // With cancel-on-touch off there is no touch view to lift a finger from, so the
             // action only checks its absence and the movie plays on.
             EXPECT_EQ(p.cancelOnTouchView(), nullptr);
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        // The test framework sets the fixture up once per test, not per case. Tearing down first
        // undoes that set-up, or the previous case's, and the framework's final TearDown pairs
        // with the last SetUp here.
        TearDown();
        SetUp();
        BilmAppController controller;
        size_t mark = 0;
        std::shared_ptr<MPVideoPlayback> playback;
        std::weak_ptr<media::MoviePlayerController> player;
        bool shownWhilePlaying = false;
        bool pausedAtOnce = false;
        std::vector<std::string> pausesBefore;
        Run(controller, 40,
            {{3,
              [&] {
                  // Must come before initAndPlay, which pauses the engine immediately; a later
                  // mark would miss the first switch.
                  mark = recording_engine::GetCalls().size();
                  playback = MPVideoPlayback::initAndPlay(c.url, {0, 0, 0, 1}, media::kMovieControlStyleNone,
                                                          media::kMovieScalingModeAspectFit, c.cancelOnTouch);
                  // Read in the same step as the start: the engine is already paused although the
                  // movie player does not exist yet.
                  pausedAtOnce = IsPlayerPaused();
                  EXPECT_EQ(playback->moviePlayer(), nullptr) << "the movie starts a turn later";
              }},
             {5,
              [&] {
                  // Held weakly so the test itself does not keep the player alive, which would
                  // defeat the expiry check at the end.
                  player = playback->moviePlayer();
                  // Sampled before the case's action, since an ending takes the view away. For the
                  // missing file the player may already be gone, hence the null check.
                  shownWhilePlaying = playback->moviePlayer() && InRootView(playback->moviePlayer()->GetView().get());
                  if (c.end)
                      c.end(*playback);
              }},
             {30, [&] { pausesBefore = PausesSince(mark); }}});
        EXPECT_TRUE(pausedAtOnce);
        // A movie that cannot be opened need not have been on screen by step 5, so only this check
        // is skipped for it.
        if (c.url != missing)
        {
            EXPECT_TRUE(shownWhilePlaying);
        }
        if (c.ends)
        {
            // This copy was taken at step 30, inside the run, so the resume it holds came from the
            // movie's ending and not from the run closing down.
            EXPECT_EQ(pausesBefore, kPausedThenResumed);
            EXPECT_EQ(MPVideoPlayback::Current(), nullptr);
            EXPECT_EQ(playback->moviePlayer(), nullptr);
        }
        else
        {
            EXPECT_EQ(pausesBefore, std::vector<std::string>{"SetPlayerPaused 1"}) << "still playing";
            EXPECT_EQ(MPVideoPlayback::Current(), playback);
            // Ending the surviving movie by hand brings both branches to the same state, one pause
            // and one resume, before the shared checks below.
            playback->finish();
            EXPECT_EQ(PausesSince(mark), kPausedThenResumed);
        }
        // The test's own reference goes first; a player still alive after this would be held by
        // something else.
        playback = nullptr;
        EXPECT_TRUE(player.expired()) << "the movie player is let go";
        EXPECT_EQ(PausesSince(mark).size(), 2u) << "releasing an ended playback resumes nothing more";
    }
}

TEST_F(FullScreenMovie, AnEndedMovieResumesBeforeItsPlaybackIsReleased)
{
    BilmAppController controller;
    size_t mark = 0;
    std::shared_ptr<MPVideoPlayback> playback;
    std::vector<std::string> pausesAtEnd;
    const std::string url = Movie("short.oxmv", 320, 240, 3);
    Run(controller, 30,
        {{3,
          [&] {
              mark = recording_engine::GetCalls().size();
              playback = MPVideoPlayback::initAndPlay(url, {0, 0, 0, 1}, 0, 1, false);
          }},
         {25, [&] { pausesAtEnd = PausesSince(mark); }}});
    EXPECT_EQ(pausesAtEnd, kPausedThenResumed);
    // Stops the test if the step at 3 never ran, because the playback is dereferenced next.
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(playback->moviePlayer(), nullptr);
    playback->finish();
    EXPECT_EQ(PausesSince(mark), kPausedThenResumed) << "a second finish finds the engine running";
}

TEST_F(FullScreenMovie, AspectFitBecomesFillOnlyWhenTheMovieMatchesTheScreen)
{
    // The default profile's root view: 375 x 667 points.
    struct Case
    {
        uint32_t width, height;
        int scaling, expected;
    };
    // A 375 x 667 movie has the screen's shape, so aspect fit turns into aspect fill. 640 x 480
    // has a ratio of 1.33 against the screen's 0.56 and keeps aspect fit. The last case matches
    // the screen but asks for plain fill, which must pass through unchanged.
    const Case cases[] = {
        {375, 667, media::kMovieScalingModeAspectFit, media::kMovieScalingModeAspectFill},
        {640, 480, media::kMovieScalingModeAspectFit, media::kMovieScalingModeAspectFit},
        {375, 667, media::kMovieScalingModeFill, media::kMovieScalingModeFill},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TearDown();
        SetUp();
        BilmAppController controller;
        std::shared_ptr<MPVideoPlayback> playback;
        int scaling = -1;
        const std::string url = Movie("movie.oxmv", c.width, c.height, 3000);
        Run(controller, 12,
            {{3, [&] { playback = MPVideoPlayback::initAndPlay(url, {0, 0, 0, 1}, 0, c.scaling, false); }},
             {10,
              [&] {
                  // Read before finish, after which the playback no longer has a movie player.
                  scaling = playback->moviePlayer()->GetScalingMode();
                  playback->finish();
              }}});
        EXPECT_EQ(scaling, c.expected);
    }
}

TEST_F(FullScreenMovie, PullingOutTheHeadphonesLeavesTheMoviePlaying)
{
    BilmAppController controller;
    std::shared_ptr<MPVideoPlayback> playback;
    bool playingAfter = false;
    const std::string url = Movie("movie.oxmv", 320, 240, 3000);
    Run(controller, 12,
        {{3, [&] { playback = MPVideoPlayback::initAndPlay(url, {0, 0, 0, 1}, 0, 1, false); }},
         {8,
          [&] {
              // A failed assertion leaves only this step, not the test; playingAfter then stays
              // false and the final check fails as well.
              ASSERT_TRUE(playback->moviePlayer()->IsPlaying());
              media::AudioSession::Shared().ChangeRoute(media::kAudioRouteChangeReasonOldDeviceUnavailable);
              playingAfter = playback->moviePlayer()->IsPlaying();
              playback->finish();
          }}});
    EXPECT_TRUE(playingAfter);
}

TEST_F(FullScreenMovie, ThePlayerViewControllerIsPresentedWhenReadyAndItsEndsDismissIt)
{
    const std::string url = Movie("movie.oxmv", 375, 667, 3000);
    struct Case
    {
        const char* how;
        std::function<void(AVKitVideoPlayback&)> end;
    };
    const Case cases[] = {
        {"the user's dismissal", [](AVKitVideoPlayback& p) { p.videoViewController()->DismissByUser(); }},
        {"a lifted finger", [](AVKitVideoPlayback& p) {
             // Guards the back() below, which is undefined on an empty list. The last subview is
             // the topmost one, so it is the one that receives the finger.
             ASSERT_FALSE(p.videoViewController()->view->GetSubviews().empty());
             LiftFinger(*p.videoViewController()->view->GetSubviews().back());
         }},
        {"an ended tap", [](AVKitVideoPlayback& p) { p.handleTap(3); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        BilmAppController controller;
        ASSERT_TRUE(AVKitVideoPlayback::IsSupported());
        size_t mark = 0;
        std::shared_ptr<AVKitVideoPlayback> playback;
        std::shared_ptr<media::PlayerViewController> presented;
        std::string gravity;
        bool topWhilePlaying = false;
        Run(controller, 24,
            {{3,
              [&] {
                  mark = recording_engine::GetCalls().size();
                  playback = AVKitVideoPlayback::initAndPlay(url, {0, 0, 0, 1}, true,
                                                             media::kLayerVideoGravityResizeAspect, true);
              }},
             {10,
              [&] {
                  // The strong reference keeps the controller alive after its dismissal, so the
                  // later comparison with the topmost controller cannot match a new object at a
                  // reused address.
                  presented = playback->videoViewController();
                  ASSERT_NE(presented, nullptr);
                  topWhilePlaying = controller.TopMostController() == presented.get();
                  gravity = presented->GetVideoGravity();
                  EXPECT_TRUE(playback->videoPlayer()->isPlaying());
                  // The presented controller must allow the same orientations as the root, or
                  // presenting it could turn the screen.
                  EXPECT_EQ(presented->SupportedInterfaceOrientations(),
                            GetAppRootViewController()->SupportedInterfaceOrientations());
                  c.end(*playback);
              }}});
        EXPECT_TRUE(topWhilePlaying);
        // Plain aspect was requested; the 375 x 667 movie matches the root view, so the same
        // switch to fill applies here as for the other player.
        EXPECT_EQ(gravity, media::kLayerVideoGravityResizeAspectFill) << "the movie matches the screen";
        EXPECT_EQ(PausesSince(mark), kPausedThenResumed);
        EXPECT_NE(controller.TopMostController(), presented.get()) << "dismissed";
        EXPECT_EQ(playback->videoPlayer(), nullptr);
        EXPECT_EQ(AVKitVideoPlayback::Current(), nullptr);
    }
}

// A process of its own: the framework is loaded once per process.
TEST(PlayerViewControllerFramework, WithoutItNothingIsSupportedAndTheBundleIsUnloaded)
{
    // The threadsafe style runs the test binary afresh for the child, so no earlier test has
    // loaded the framework there. The child exits with 0 only if support is denied and the bundle
    // object exists but is not loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            foundation::DeviceProfile profile = foundation::GetDeviceProfile();
            profile.avKit = false;
            foundation::SetDeviceProfile(profile);
            const bool supported = AVKitVideoPlayback::IsSupported();
            const auto bundle = AVKitVideoPlayback::LoadedFramework();
            std::exit(!supported && bundle && !bundle->IsLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
