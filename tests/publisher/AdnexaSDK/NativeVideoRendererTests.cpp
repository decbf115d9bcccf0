// The native video renderer over our movies on the virtual clock: the
// inline player in the host's video area, playback by the visible share,
// the video impression, one player across ads, and full screen.
#include "NativeVideoPlayerFixture.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Screen.h"
#include "publisher/AdnexaSDK/ADNEXANativeVideoAdRenderer.h"

#include <memory>

namespace
{
using adnexa::ADNEXANativeVideoAdAdapter;
using adnexa::ADNEXANativeVideoAdRenderer;

// The host's ad view: 320 x 180, all of it the video area.
class VideoAdCell : public foundation::View, public adnexa::MPNativeAdRendering
{
public:
    // Member initializers run before the constructor's body, so the video area already exists here
    // although it is declared further down.
    VideoAdCell() : View({0, 0, 320, 180}) { AddSubview(video); }
    // The renderer puts the player's view inside the view returned here.
    std::optional<std::shared_ptr<foundation::View>> nativeVideoView() override { return video; }
    std::shared_ptr<foundation::View> video = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 180});
};

class RecordingNativeAd : public adnexa::MPNativeAdAdapterDelegate
{
public:
    // The controller that full screen is presented from. The fixture replaces it with the window's
    // root, so the tests can look for the presentation there.
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return root; }
    void nativeAdWillPresentModalForAdapter(adnexa::MPNativeAdAdapter&) override { events.push_back("present"); }
    void nativeAdDidDismissModalForAdapter(adnexa::MPNativeAdAdapter&) override { events.push_back("dismiss"); }
    void nativeAdWillLeaveApplicationFromAdapter(adnexa::MPNativeAdAdapter&) override { events.push_back("leave"); }
    // True lets the impression count. The tests read the recorded events to see how often it was
    // asked for.
    bool nativeAdWillLogImpression(adnexa::MPNativeAdAdapter&) override
    {
        events.push_back("impression");
        return true;
    }
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::vector<std::string> events;
};

class NativeVideoRendererTest : public SteppedVideoTest
{
protected:
    // The root gets its view before the window takes it, and the recorder shares the same root so
    // that a presentation lands in this window.
    NativeVideoRendererTest()
    {
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 568});
        window.SetRootViewController(root);
        ad->root = root;
    }
    // Disposes the shared manager's player while the window, the root and the recording delegate
    // still exist; they are destroyed after this body.
    ~NativeVideoRendererTest() override { adnexa::ADNEXAPlayerManager::sharedInstance().disposePlayerViewController(); }

    // `movie` is only the file's name; the length is always 30 seconds. Two ads in one test need
    // two names, or the second would overwrite the first's file.
    std::shared_ptr<ADNEXANativeVideoAdAdapter> Adapter(const std::string& movie)
    {
        adnexa::ADNEXANativeVideoAdParts parts;
        auto config = std::make_shared<adnexa::MPVideoConfig>(nullptr);
        config->mediaURL = WriteMovie(MovieOf(30), movie);
        parts.videoConfig = config;
        parts.nativeVideoAdConfig = std::make_shared<adnexa::ADNEXANativeVideoAdConfigValues>(50, 10, 50, 2.0, 3.0);
        // The trackers point at the loopback host. No text for the call to action is given, so the
        // full-screen test sees the default title.
        const auto adapter = ADNEXANativeVideoAdAdapter::initWithAdProperties(
            {{"title", "Orbit Run"},
             {"imptracker", foundation::Array{foundation::Value("http://127.0.0.1:9/imp")}},
             {"clktracker", "http://127.0.0.1:9/click"},
             {"clk", "http://advertiser.example/"}},
            parts);
        adapter->setDelegate(ad);
        return adapter;
    }
    // The settings carry the cell's class, not an instance: the renderer creates the cell, and the
    // tests cast the returned view back to reach its video area.
    std::shared_ptr<ADNEXANativeVideoAdRenderer> Renderer()
    {
        auto settings = std::make_shared<adnexa::ADNEXANativeVideoAdRendererSettings>();
        settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<VideoAdCell>();
        return ADNEXANativeVideoAdRenderer::initWithRendererSettings(settings);
    }
    // The ad's view at `top` in the 568-point window.
    void Place(const std::shared_ptr<foundation::View>& view, float top)
    {
        // Moves the view if it is already in the window and adds it if not, so it also serves to
        // bring back a view that was removed. At top 0 all 180 points show; at 514 only 54 do,
        // which is 30 %.
        view->SetFrame({0, top, 320, 180});
        if (view->GetSuperview() == nullptr)
            window.AddSubview(view);
    }

    foundation::Window window{{0, 0, 320, 568}};
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::shared_ptr<RecordingNativeAd> ad = std::make_shared<RecordingNativeAd>();
};

// Inside a running, active application (the poll starts only such an
// application's player): each stage waits, a turn at a time, for its
// condition, then acts. A stage never met ends the run after ten real
// seconds, as transfers run on their own workers.
class StagedApplication : public foundation::ApplicationDelegate
{
public:
    // `awaited` is asked again turn after turn and should only look; `then` runs once, when it
    // first answers true.
    struct Stage
    {
        std::function<bool()> awaited;
        std::function<void()> then;
    };
    explicit StagedApplication(std::vector<Stage> stages) : m_Stages(std::move(stages)) {}

    void DidBecomeActive() override
    {
        // Becoming active again must not start a second chain of waits, which would run the stages
        // twice as fast and act on them out of turn.
        if (m_Started)
            return;
        m_Started = true;
        Await(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    }
    // How many stages have been met; it is also the index of the one being awaited.
    size_t reached = 0;

private:
    // Handles at most one stage per call, then queues itself again. Returning to the main loop in
    // between is what lets timers, playback and layout move on.
    void Await(std::chrono::steady_clock::time_point limit)
    {
        if (reached < m_Stages.size() && m_Stages[reached].awaited())
        {
            m_Stages[reached].then();
            ++reached;
            // Meeting a stage grants a fresh ten seconds, so the limit applies to a single wait
            // and not to the whole run.
            limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        }
        // Ends the run both when all stages are done and when one took too long. The test tells
        // the two apart by what the stages recorded.
        if (reached == m_Stages.size() || std::chrono::steady_clock::now() > limit)
        {
            foundation::Application::Shared().InjectTerminate();
            return;
        }
        // The queued call holds a plain `this`, so the object must outlive the run. Once
        // termination is injected nothing more is queued.
        foundation::RunLoop::Main().PerformOnMainQueue([this, limit] { Await(limit); });
    }

    std::vector<Stage> m_Stages;
    bool m_Started = false;
};

TEST_F(NativeVideoRendererTest, ThePollStartsTheVideoOnScreenPausesItOffScreenAndResumesItBackOnScreen)
{
    const auto renderer = Renderer();
    const auto view = renderer->retrieveViewWithAdapterError(Adapter("a.oxmv"), nullptr);
    // The renderer's poll, which measures the visible share and starts, pauses and resumes the
    // player.
    ASSERT_NE(renderer->autoPlayTimer(), nullptr);
    const auto player = renderer->videoController();
    std::vector<std::string> seen;
    // The stages refer to locals of this test, which is fine because Run returns before they go.
    // The first needs no condition: it puts the view on screen once the application is active.
    StagedApplication application({
        {[] { return true; }, [&] { Place(view, 0); }},
        {[&] { return player->playing(); },
         [&]
         {
             seen.push_back("started");
             // Taking the view out of the window leaves nothing visible, so the next poll should
             // pause. The test itself never calls play or pause.
             view->RemoveFromSuperview();
         }},
        {[&] { return player->paused(); },
         [&]
         {
             seen.push_back("paused");
             Place(view, 0);
         }},
        {[&] { return player->playing(); }, [&] { seen.push_back("resumed"); }},
    });
    // Blocks until the last stage is met or one times out.
    foundation::Application::Shared().Run(application);
    // The delegate is a local object, so the shared application must let go of it before the test
    // returns.
    foundation::Application::Shared().SetDelegate(nullptr);
    // A stage never met leaves the list short, and so fails here with the point it got to.
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "paused", "resumed"}));
}

TEST_F(NativeVideoRendererTest, BetweenThePlayAndPauseSharesTheVideoKeepsWhatItDidAndOffScreenItPauses)
{
    const auto renderer = Renderer();
    const auto view = renderer->retrieveViewWithAdapterError(Adapter("a.oxmv"), nullptr);
    ASSERT_NE(view, nullptr);
    const auto player = renderer->videoController();
    ASSERT_NE(player, nullptr);
    // The player's view sits directly in the video area of the cell the renderer made.
    EXPECT_EQ(player->view->GetSuperview(), dynamic_cast<VideoAdCell&>(*view).video.get());
    Place(view, 0);
    // The poll starts only an active application's player; start it as it would.
    player->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return player->playing(); }));

    // 568 - 54 = 514 leaves 54 of 180 points on screen. That is over the pause share of 10 % and
    // under the play share of 50 %, so a playing video goes on.
    Place(view, 568 - 54); // 30 % on screen
    Play(1.0);
    EXPECT_TRUE(player->playing()) << "between 10 % and 50 %: no change";
    view->RemoveFromSuperview();
    Play(0.5);
    EXPECT_TRUE(player->paused()) << "no window: nothing on screen";
    // The same 30 % as before, but now the player is paused and stays so. The gap between the two
    // shares keeps a view near a limit from flickering between play and pause.
    Place(view, 568 - 54);
    Play(1.0);
    EXPECT_TRUE(player->paused()) << "30 % does not resume it";
}

TEST_F(NativeVideoRendererTest, TheVideoImpressionFiresOnceAfterTwoVisibleSecondsOfPlayback)
{
    const auto renderer = Renderer();
    const auto adapter = Adapter("a.oxmv");
    const auto view = renderer->retrieveViewWithAdapterError(adapter, nullptr);
    // Attaching starts the timer for the plain impression rule, which the video's own rule
    // replaces once playback is under way.
    adapter->willAttachToView(view);
    ASSERT_NE(adapter->staticImpressionTimer(), nullptr);
    Place(view, 0);
    const auto player = renderer->videoController();
    player->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return player->playing(); }));
    // One second of playback is short of the two required; with the 1.5 seconds that follow it
    // comes to 2.5, past them.
    Play(1.0);
    EXPECT_EQ(adapter->staticImpressionTimer(), nullptr) << "the video's rule took over";
    EXPECT_FALSE(renderer->trackingImpressionFired());
    Play(1.5);
    EXPECT_TRUE(renderer->trackingImpressionFired());
    // Three more visible seconds would be enough for another impression, so the single event shows
    // that it fires once.
    Play(3.0);
    EXPECT_EQ(ad->events, std::vector<std::string>{"impression"});
}

TEST_F(NativeVideoRendererTest, ASecondAdsViewDisposesTheFirstsPlayerWhichGetsANewOneWithItsTracking)
{
    const auto first = Renderer();
    const auto firstAdapter = Adapter("a.oxmv");
    // The returned cell is not needed here; what matters is that retrieving it made the renderer's
    // player.
    first->retrieveViewWithAdapterError(firstAdapter, nullptr);
    const auto firstPlayer = first->videoController();
    const auto tracking = first->vastTracking();
    const auto second = Renderer();
    // Retrieving the second ad's view is enough to dispose the first player, as there is one
    // player at a time.
    second->retrieveViewWithAdapterError(Adapter("b.oxmv"), nullptr);
    EXPECT_TRUE(firstPlayer->disposed());

    // Asking the first renderer again with the same adapter has to notice the disposed player and
    // build another.
    const auto again = first->retrieveViewWithAdapterError(firstAdapter, nullptr);
    ASSERT_NE(first->videoController(), nullptr);
    EXPECT_NE(first->videoController(), firstPlayer);
    // The new player gets the old tracking object, so what was already tracked for this ad is not
    // started afresh.
    EXPECT_EQ(first->vastTracking(), tracking) << "one tracking object per renderer";
    EXPECT_EQ(first->videoController()->vastTracking, tracking);
    EXPECT_EQ(first->videoController()->view->GetSuperview(), dynamic_cast<VideoAdCell&>(*again).video.get());
}

TEST_F(NativeVideoRendererTest, FullScreenOnAPortraitScreenShowsTheVideoAcrossItsWidthAndTheCallToActionBelow)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.screenWidth = 320;
    profile.screenHeight = 568;
    // The profile is set before the screens are reset so that they take the new size. The base
    // class restores both at the end.
    foundation::SetDeviceProfile(profile);
    foundation::ResetScreens();
    const auto renderer = Renderer();
    const auto view = renderer->retrieveViewWithAdapterError(Adapter("a.oxmv"), nullptr);
    Place(view, 0);
    const auto player = renderer->videoController();
    player->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return player->playing(); }));
    // Paused beforehand, so that playing after the tap can only come from opening full screen.
    player->pause();

    player->playerView()->fullscreenTap();
    // Gives the presentation queued by the tap time to happen.
    Turns(2);
    const auto fullscreen =
        std::dynamic_pointer_cast<adnexa::ADNEXAFullscreenPlayerViewController>(root->PresentedViewController());
    ASSERT_NE(fullscreen, nullptr);
    EXPECT_EQ(ad->events, std::vector<std::string>{"present"});
    EXPECT_FALSE(player->paused()) << "opening full screen resumes";
    EXPECT_FALSE(player->avPlayer()->player()->IsMuted()) << "with sound";
    // Layout is asked for directly, so the frames below do not depend on when the loop would do
    // it.
    fullscreen->viewWillLayoutSubviews();
    const foundation::Rect video = player->playerView()->GetFrame();
    // At 16 : 9 a width of 320 gives a height of 180, and (568 - 180) / 2 = 194 centres it. The
    // button follows 15 points below, at 194 + 180 + 15 = 389.
    EXPECT_EQ(video.width, 320.0f);
    EXPECT_EQ(video.height, 180.0f);
    EXPECT_EQ(video.y, 194.0f) << "centred";
    EXPECT_EQ(fullscreen->ctaButton()->GetFrame().y, video.y + video.height + 15);
    EXPECT_EQ(fullscreen->ctaButton()->GetTitle(foundation::kControlStateNormal), "Learn More");

    fullscreen->closeButton()->SendActions(foundation::kControlEventTouchUpInside);
    Turns(2);

    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_EQ(ad->events, (std::vector<std::string>{"present", "dismiss"}));
    // 0 is inline and 1 is full screen.
    EXPECT_EQ(player->displayMode(), 0u);
    EXPECT_TRUE(player->avPlayer()->player()->IsMuted()) << "inline again, muted";
    // Full screen borrows the player view from its controller. Closing must give it back, or the
    // inline cell would be left without a picture.
    EXPECT_EQ(player->playerView()->GetSuperview(), player->view.get()) << "handed back";
}

// Full screen gets a listener that ignores what it is told, since the landscape test looks at
// layout and spinners alone.
class RecordingFullscreenDelegate : public adnexa::ADNEXAFullscreenPlayerViewControllerDelegate
{
public:
    void fullscreenPlayerDidProgressToTime(double) override {}
    void ctaTapped(adnexa::ADNEXAFullscreenPlayerViewController&) override {}
    void fullscreenPlayerWillLeaveApplication(adnexa::ADNEXAFullscreenPlayerViewController&) override {}
};

TEST_F(NativeVideoRendererTest, InLandscapeTheVideoFillsTheScreenAndAStallsSpinnerComesBackForTheNext)
{
    const auto renderer = Renderer();
    const auto view = renderer->retrieveViewWithAdapterError(Adapter("a.oxmv"), nullptr);
    Place(view, 0);
    const auto player = renderer->videoController();
    player->loadAndPlayVideo();
    ASSERT_TRUE(TurnUntil([&] { return player->playing(); }));
    // Built directly instead of through a tap, so nothing is presented and there is no block to
    // run on dismissal.
    const auto fullscreen = adnexa::ADNEXAFullscreenPlayerViewController::initWithVideoPlayerDismissBlock(player, nullptr);
    // Held in a local so that the delegate lives as long as the controller under test.
    const auto listener = std::make_shared<RecordingFullscreenDelegate>();
    fullscreen->delegate = listener;
    EXPECT_EQ(fullscreen->playerNotReadySpinner(), nullptr) << "the player had started";

    // Must come before the layout and before the bounds are read, as both follow the orientation.
    // The base class turns it back.
    foundation::SetStatusBarOrientation(3);
    fullscreen->viewWillLayoutSubviews();
    const foundation::Rect screen = adnexa::MPOrientedScreenBounds();
    const foundation::Rect video = player->playerView()->GetFrame();
    EXPECT_EQ(video.width, screen.width);
    EXPECT_EQ(video.height, screen.height);
    const foundation::Rect cta = fullscreen->ctaButton()->GetFrame();
    // The button's right and lower edges lie 15 points inside the video's, so in landscape it sits
    // over the picture instead of below it.
    EXPECT_EQ(cta.x + cta.width, video.x + video.width - 15);
    EXPECT_EQ(cta.y + cta.height, video.y + video.height - 15);
    EXPECT_FALSE(fullscreen->gradientView()->hidden) << "the top shade shows in landscape";

    // The stall is reported by hand with the real player, which avoids having to starve a
    // download.
    fullscreen->playerViewControllerDidStall(*player, *player->avPlayer());
    const auto spinner = fullscreen->stallSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    fullscreen->playerViewControllerDidRecoverFromStall(*player, *player->avPlayer());
    // Recovery takes the spinner off the screen and stops it but keeps the object, so the next
    // stall must both add it again and restart it.
    EXPECT_EQ(spinner->GetSuperview(), nullptr);
    EXPECT_FALSE(spinner->isAnimating());
    fullscreen->playerViewControllerDidStall(*player, *player->avPlayer());
    EXPECT_EQ(fullscreen->stallSpinner(), spinner) << "the same spinner";
    EXPECT_EQ(spinner->GetSuperview(), fullscreen->view.get());
    EXPECT_TRUE(spinner->isAnimating());

    // Showing replay rearranges what lies on top. The last subview is the topmost, so the privacy
    // button must end up there to stay within reach.
    fullscreen->playerViewControllerWillShowReplayView(*player, *player->playerView());
    EXPECT_EQ(fullscreen->view->GetSubviews().back(), fullscreen->daaButton()) << "privacy stays on top";
}
} // namespace
