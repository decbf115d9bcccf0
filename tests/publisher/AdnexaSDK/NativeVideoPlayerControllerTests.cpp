// The native video's player controller and the player manager over our
// movies on the virtual clock: loading, the log events, muting by display
// mode, stalls and their timer, pauses only the renderer may undo, the end
// and replay, and one player at a time.
#include "NativeVideoPlayerFixture.h"

#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerViewController.h"

#include <algorithm>
#include <memory>

namespace
{
using adnexa::ADNEXAPlayerManager;
using adnexa::ADNEXAPlayerViewController;

class NativeVideoPlayerControllerTest : public SteppedVideoTest
{
protected:
    // Runs before logEvents and screen are destroyed and before the base class takes its last
    // turns. The manager is shared and outlives the test, and the player's log callback points
    // into this object, so the player must go first.
    ~NativeVideoPlayerControllerTest() override { ADNEXAPlayerManager::sharedInstance().disposePlayerViewController(); }

    // Goes through the shared manager, as an ad would, so a second call in the same test disposes
    // the player from the first.
    std::shared_ptr<ADNEXAPlayerViewController> Controller(const std::string& mediaURL)
    {
        auto config = std::make_shared<adnexa::MPVideoConfig>(nullptr);
        config->mediaURL = mediaURL;
        const auto controller = ADNEXAPlayerManager::sharedInstance()
                                    .playerViewControllerWithVideoConfigNativeVideoAdConfigLogEventProperties(
                                        config,
                                        std::make_shared<adnexa::ADNEXANativeVideoAdConfigValues>(50, 10, 50, 2.0, 3.0),
                                        std::nullopt);
        // Set before anything is loaded, so the list starts with the first download event.
        controller->recordLogEvent = [this](adnexa::ADNEXANativeVideoEventType type) {
            logEvents.push_back(adnexa::ADNEXANativeVideoEventName(type));
        };
        controller->view->SetFrame({0, 0, 320, 180});
        screen.AddSubview(controller->view);
        return controller;
    }
    size_t Count(const std::string& name) const { return size_t(std::count(logEvents.begin(), logEvents.end(), name)); }
    // Asks the media player itself, so the tests see the sound's real state and not what the
    // button or the controller believes.
    static bool Muted(const ADNEXAPlayerViewController& controller)
    {
        return controller.avPlayer()->player()->IsMuted();
    }
    static double Time(const ADNEXAPlayerViewController& controller)
    {
        return controller.avPlayer()->currentPlaybackTime();
    }

    foundation::Window screen{{0, 0, 320, 480}};
    std::vector<std::string> logEvents;
};

TEST_F(NativeVideoPlayerControllerTest, ReadinessStartsThePlayerOnceAndTheDisplayModeDecidesTheSound)
{
    const auto controller = Controller(WriteMovie(MovieOf(30)));
    EXPECT_TRUE(controller->loadingIndicator()->IsAnimating()) << "waiting from the start";
    // Loading finishes on later turns, so playback has to be waited for rather than expected on
    // return.
    controller->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return controller->playing(); }));
    // Playback needs some turns to report progress, and the first report is what makes the mute
    // button and stops the indicator.
    Play(0.5);
    // Comparing the whole list also fixes the order and shows that no event came twice.
    EXPECT_EQ(logEvents, (std::vector<std::string>{"download_start", "download_video_ready", "download_finished"}));
    EXPECT_TRUE(controller->isReadyToPlay());
    EXPECT_FALSE(controller->loadingIndicator()->IsAnimating()) << "progress stopped it";
    ASSERT_NE(controller->muteButton(), nullptr) << "made at the first progress report";
    EXPECT_EQ(controller->muteButton()->GetFrame().x, 6);
    EXPECT_FLOAT_EQ(controller->videoAspectRatio(), 16.0f / 9.0f);

    EXPECT_TRUE(Muted(*controller)) << "inline is muted";
    // Sending the control event does what a finger on the button would do.
    controller->muteButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_FALSE(Muted(*controller)) << "the button unmutes";
    controller->willEnterFullscreen();
    EXPECT_FALSE(Muted(*controller));
    controller->muteButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_TRUE(Muted(*controller));
    // The button was used in both modes by now. Leaving full screen mutes and entering it again
    // unmutes, although the last press in full screen had muted: the mode change overrides the
    // button.
    controller->willExitFullscreen();
    EXPECT_TRUE(Muted(*controller)) << "inline, whatever the button said";
    controller->willEnterFullscreen();
    EXPECT_FALSE(Muted(*controller)) << "full screen, whatever the button said";
    // Counted last, after the mode changes, to show that none of them made the player become ready
    // again.
    EXPECT_EQ(Count("download_video_ready"), 1u);
}

TEST_F(NativeVideoPlayerControllerTest, WhatGivesNoPlayableAssetFailsToPlayAndStopsTheFullScreenTap)
{
    struct Case
    {
        const char* what;
        std::string url;
        std::vector<std::string> events;
    };
    // Text that gives no URL fails before a download begins, so only the error is logged. A
    // well-formed URL to a file that is not there does start one, then fails.
    const Case cases[] = {
        {"no URL at all", "no scheme here", {"error_failed_to_play"}},
        {"a missing file", "file://" + (folder / "gone.oxmv"), {"download_start", "error_failed_to_play"}},
    };
    for (const Case& c : cases)
    {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // events.
        logEvents.clear();
        const auto controller = Controller(c.url);
        controller->loadAndPlayVideo();
        // Playing is expected never to become true, so there is no condition to wait for; half a
        // virtual second gives the failure time to arrive.
        Play(0.5);
        EXPECT_EQ(logEvents, c.events) << c.what;
        EXPECT_FALSE(controller->playing()) << c.what;
        // Without its recognizer, a tap on the failed player can no longer ask for full screen.
        EXPECT_EQ(controller->playerView()->tapGestureRecognizer(), nullptr) << c.what;
        EXPECT_FALSE(controller->loadingIndicator()->IsAnimating()) << c.what;
    }
}

TEST_F(NativeVideoPlayerControllerTest, ALaggingDownloadIsOneStallWhoseTimerResumesAPlayingAdOnly)
{
    // Six frames over 30 seconds stand at 0, 5, 10, 15, 20 and 25. Two are served at once, so
    // playback runs dry at 10 seconds, when the third is due.
    const auto controller = Controller(ServeFed(MovieOf(30), 2));
    controller->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return controller->playing(); }));
    // Runs four seconds past the stall, long enough for its timer to act while the data is still
    // missing.
    Play(14.0);
    EXPECT_EQ(Count("download_buffering"), 1u) << "one stall at 10 s";
    EXPECT_TRUE(controller->loadingIndicator() && controller->loadingIndicator()->IsAnimating());
    // This is the controller's state, not the picture's: the ad counts as playing while the
    // indicator turns and no new frame can come.
    EXPECT_TRUE(controller->playing()) << "the stall's timer resumed it";
    EXPECT_EQ(Count("download_finished"), 0u);
    FeedRest();
    // A position beyond 11 can only be reached with the frames just fed. The wait is bounded in
    // real time because the transfer runs on its own worker.
    ASSERT_TRUE(TurnUntil([&] { return Time(*controller) > 11.0; }));
    EXPECT_EQ(controller->loadingIndicator(), nullptr) << "removed at the recovery";
    Play(5.0);
    // Five more seconds of playback add no second stall, and the download finishes once now that
    // the whole body has arrived.
    EXPECT_EQ(Count("download_buffering"), 1u);
    EXPECT_EQ(Count("download_finished"), 1u);
}

TEST_F(NativeVideoPlayerControllerTest, APlayerPausedOffScreenStaysPausedThroughANetworkRegainAndAStallsTimer)
{
    const auto controller = Controller(WriteMovie(MovieOf(30)));
    controller->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return controller->playing(); }));
    Play(2.0);
    // An explicit pause, which neither the regained network nor the stall's timer may undo.
    controller->pause(); // scrolled off screen
    const double pausedAt = Time(*controller);
    // The movie is a local file, so losing the network takes no data away; the stall is logged all
    // the same, even while paused.
    SetNetwork(foundation::NetworkConnection::Offline);
    Play(1.0);
    EXPECT_EQ(Count("download_buffering"), 1u) << "a lost network is a stall";
    SetNetwork(foundation::NetworkConnection::LocalArea);
    // The lagging download above shows the stall's timer acting within four seconds, so this wait
    // leaves it ample time to resume the player wrongly.
    Play(5.0);
    EXPECT_TRUE(controller->paused());
    // The rate comes from the player underneath, so a paused flag over a running player would be
    // caught.
    EXPECT_EQ(controller->avPlayer()->rate(), 0.0f);
    EXPECT_DOUBLE_EQ(Time(*controller), pausedAt) << "no frame played: no quartile tracker could fire";

    // The same player must still start again when asked outright, which shows that the pause held
    // it and not the stall.
    controller->resume(); // back on screen
    Play(1.0);
    EXPECT_GT(Time(*controller), pausedAt);
}

TEST_F(NativeVideoPlayerControllerTest, TheEndOffersReplayWhichPlaysFromTheStart)
{
    const auto controller = Controller(WriteMovie(MovieOf(2)));
    controller->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return controller->playing(); }));
    // One second longer than the two-second movie, so the end is certainly passed.
    Play(3.0);
    EXPECT_TRUE(controller->finishedPlaying());
    const auto replay = controller->playerView()->replayView();
    ASSERT_NE(replay, nullptr);
    // The mute button gives way while replay is offered and returns once replay starts.
    EXPECT_TRUE(controller->muteButton()->hidden);
    EXPECT_EQ(replay->overlayView(), nullptr) << "inline: no overlay";
    replay->replayVideoButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_EQ(controller->playerView()->replayView(), nullptr);
    EXPECT_FALSE(controller->finishedPlaying());
    EXPECT_FALSE(controller->muteButton()->hidden);
    Play(1.0);
    // One second after the replay the position must be near 1.0. Still being at the end would give
    // about 2, and not having started would give 0.
    EXPECT_GT(Time(*controller), 0.5);
    EXPECT_LT(Time(*controller), 1.5) << "from the start";
}

TEST_F(NativeVideoPlayerControllerTest, ASecondAdsPlayerDisposesTheFirst)
{
    // The two movies need different names: both go into the same folder, and the default name
    // would overwrite the first.
    const auto first = Controller(WriteMovie(MovieOf(30), "first.oxmv"));
    first->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return first->playing(); }));
    const std::shared_ptr<media::Player> firstPlayer = first->avPlayer()->player();
    // Making the second controller is enough; it need not load or play for the first to be
    // disposed.
    const auto second = Controller(WriteMovie(MovieOf(30), "second.oxmv"));
    EXPECT_EQ(ADNEXAPlayerManager::sharedInstance().currentPlayerViewController(), second);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(first->avPlayer(), nullptr);
    EXPECT_EQ(first->view->GetSuperview(), nullptr) << "its view left the screen";
    EXPECT_FALSE(second->disposed());
}
} // namespace
