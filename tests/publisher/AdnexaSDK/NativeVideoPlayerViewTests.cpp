// The native video's player view: taps ask for full screen only inline, the
// progress bar follows the play position along the video's bottom, the
// shade shows only inline, the surface stays under the overlays.
#include "NativeVideoPlayerFixture.h"

#include "platform/media/Asset.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerView.h"

#include <memory>

namespace
{
using adnexa::ADNEXAPlayerView;

// Serves as delegate of both the view and the player, but records only what the view asks for. The
// player's callbacks do nothing, so playback never reaches the view by itself and the test has to
// pass it on.
class RecordingPlayerViewDelegate : public adnexa::ADNEXAPlayerViewDelegate, public adnexa::ADNEXAAVPlayerDelegate
{
public:
    void playerViewDidTapReplayButton(ADNEXAPlayerView&) override { events.push_back("replay"); }
    void playerViewWillShowReplayView(ADNEXAPlayerView&) override { events.push_back("will show replay"); }
    void playerViewWillEnterFullscreen(ADNEXAPlayerView&) override { events.push_back("full screen"); }
    void avPlayerPlaybackTimeDidProgress(adnexa::ADNEXAAVPlayer&, double) override {}
    void avPlayerDidStall(adnexa::ADNEXAAVPlayer&) override {}
    void avPlayerDidRecoverFromStall(adnexa::ADNEXAAVPlayer&) override {}
    void avPlayerDidFinishPlayback(adnexa::ADNEXAAVPlayer&) override {}
    void avPlayerDidErrorWithMessage(adnexa::ADNEXAAVPlayer&, const std::optional<media::MediaError>&,
                                     const std::string&) override
    {
    }
    // In order of arrival, so a list comparison checks both the sequence and that nothing was
    // repeated.
    std::vector<std::string> events;
};

TEST_F(SteppedVideoTest, ThePlayerViewShowsProgressAndShadeInlineAndAsksForFullScreenOnce)
{
    auto delegate = std::make_shared<RecordingPlayerViewDelegate>();
    const auto view = ADNEXAPlayerView::initWithFrameDelegate({0, 0, 320, 180}, delegate);
    view->setAvPlayer(nullptr);
    EXPECT_EQ(view->avView(), nullptr) << "no player, no surface";

    // A 30-second movie, so that the share played can be turned into a bar width below.
    auto item = std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL(WriteMovie(MovieOf(30))));
    const auto player = adnexa::ADNEXAAVPlayer::initWithDelegatePlayerItem(delegate, item);
    ASSERT_TRUE(TurnUntil([&] { return item->GetStatus() == media::PlayerItemStatus::ReadyToPlay; }));
    // The view's parts are created before the player is set, so the surface has to be slipped in
    // beneath overlays that are already there.
    view->createPlayerView();
    view->setAvPlayer(player);
    ASSERT_NE(view->avView(), nullptr);
    // The first subview is the one drawn lowest.
    EXPECT_EQ(view->GetSubviews().front(), view->avView()) << "the surface lies under the overlays";
    EXPECT_EQ(view->avView()->GetVideoGravity(), media::kLayerVideoGravityResizeAspectFill);
    EXPECT_EQ(view->avView()->GetPlayer(), player->player());

    player->play();
    // 7.5 of 30 seconds is a quarter, and a quarter of 320 is 80. The tolerance of half a point is
    // about 0.047 seconds of playback, nearly three turns.
    Play(7.5);
    // Called by hand, as a controller would on a progress report.
    view->playbackTimeDidProgress();
    const foundation::Rect bar = view->progressBar()->GetFrame();
    EXPECT_NEAR(bar.width, 80.0f, 0.5f) << "a quarter of the width at a quarter of the video";
    // The bar starts 4 points above the lower edge of the 180-point view; the shade, checked
    // below, starts 25 points above it.
    EXPECT_EQ(bar.y, 176.0f);
    EXPECT_EQ(view->progressBarBackground()->GetFrame().width, 320.0f);
    // The view is in no window here, so the test lays it out itself.
    view->LayoutSubviews();
    EXPECT_FALSE(view->gradientView()->hidden);
    EXPECT_EQ(view->gradientView()->GetFrame().y, 155.0f);

    // The first tap switches the display mode to 1, and it is this mode that makes the second tap
    // do nothing.
    view->fullscreenTap();
    view->fullscreenTap();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"full screen"}) << "taps in full screen do nothing";
    EXPECT_EQ(view->displayMode(), 1u);
    EXPECT_TRUE(view->gradientView()->hidden);

    // The end reported twice must show one replay view, which the single "will show replay" below
    // confirms.
    view->playbackDidFinish();
    view->playbackDidFinish();
    ASSERT_NE(view->replayView(), nullptr);
    EXPECT_NE(view->replayView()->overlayView(), nullptr) << "full screen dims the video";
    // The button both tells the delegate and takes the replay view away.
    view->replayView()->replayVideoButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"full screen", "will show replay", "replay"}));
    EXPECT_EQ(view->replayView(), nullptr);
    // This player was not made by the manager and the fixture does not know it, so the test has to
    // stop it.
    player->dispose();
}
} // namespace
