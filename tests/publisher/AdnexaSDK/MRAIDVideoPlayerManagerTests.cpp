// The "playVideo" player: presented over the creative, and over only when
// its own player ends.
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MRVideoPlayerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace adnexa;

namespace
{
// Stands for one creative, with a window and a presenting view controller of its own, so that two
// of them can show videos side by side without sharing a presenter.
class RecordingVideoDelegate : public MRVideoPlayerManagerDelegate
{
public:
    RecordingVideoDelegate()
    {
        presenter->view = std::make_shared<foundation::View>();
        window.AddSubview(presenter->view);
    }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingVideoPlayer() override { return presenter; }
    void videoPlayerManagerWillPresentVideo(MRVideoPlayerManager&) override { events.push_back("will present"); }
    void videoPlayerManagerDidDismissVideo(MRVideoPlayerManager&) override { events.push_back("did dismiss"); }
    void videoPlayerManagerDidFailToPlayVideoWithErrorMessage(MRVideoPlayerManager&, const std::string& message) override
    {
        events.push_back("failed: " + message);
    }

    // Null when nothing is presented, and also when the presented controller is not a movie
    // player.
    std::shared_ptr<media::MoviePlayerViewController> Player() const
    {
        return std::dynamic_pointer_cast<media::MoviePlayerViewController>(presenter->PresentedViewController());
    }

    foundation::Window window{foundation::Rect{0, 0, 375, 667}};
    std::shared_ptr<foundation::ViewController> presenter = std::make_shared<foundation::ViewController>();
    std::vector<std::string> events;
};

class MRAIDVideoPlayerManagerTest : public ::testing::Test
{
protected:
    // In stepped mode queued work waits for RunTurn, so a test decides when a presentation goes
    // ahead.
    MRAIDVideoPlayerManagerTest() { foundation::RunLoop::Main().SetStepped(true); }
    ~MRAIDVideoPlayerManagerTest() override
    {
        // Running one turn may queue more work, hence the loop. It has to finish here, while the
        // fixture's delegates and managers still exist and before the loop leaves stepped mode for
        // the next test.
        while (foundation::RunLoop::Main().HasQueuedWork())
            foundation::RunLoop::Main().RunTurn();
        foundation::RunLoop::Main().SetStepped(false);
    }

    // The delegates are declared before the managers because the managers' initialisers use them;
    // for the same reason the managers are destroyed first.
    std::shared_ptr<RecordingVideoDelegate> first = std::make_shared<RecordingVideoDelegate>();
    std::shared_ptr<RecordingVideoDelegate> second = std::make_shared<RecordingVideoDelegate>();
    std::shared_ptr<MRVideoPlayerManager> firstManager =
        MPInstanceProvider::sharedProvider().buildMRVideoPlayerManagerWithDelegate(first);
    std::shared_ptr<MRVideoPlayerManager> secondManager =
        MPInstanceProvider::sharedProvider().buildMRVideoPlayerManagerWithDelegate(second);
};
} // namespace

TEST_F(MRAIDVideoPlayerManagerTest, WithoutAURLNothingIsShownAndTheCreativeHearsWhy)
{
    firstManager->playVideo(std::nullopt);
    foundation::RunLoop::Main().RunTurn();
    // The failure is the sole event: a request without an address must not announce a presentation
    // first.
    EXPECT_EQ(first->events, std::vector<std::string>{"failed: URI was not valid."});
    EXPECT_EQ(first->presenter->PresentedViewController(), nullptr);
}

TEST_F(MRAIDVideoPlayerManagerTest, OnlyItsOwnPlayersEndDismissesTheVideo)
{
    firstManager->playVideo("http://v.example/first.mp4");
    secondManager->playVideo("http://v.example/second.mp4");
    // Both videos were asked for before this turn, so both players are up at once and each manager
    // could mistake the other's end for its own.
    foundation::RunLoop::Main().RunTurn();
    ASSERT_NE(first->Player(), nullptr);
    ASSERT_NE(second->Player(), nullptr);
    EXPECT_EQ(first->Player()->GetContentURL(), "http://v.example/first.mp4");

    // Another creative's player, and one the application shows itself.
    ASSERT_TRUE(second->Player()->FinishPlayback(media::kMovieFinishReasonPlaybackEnded));
    // The same notification with the fixture as its sender, which is no player of either manager.
    // A manager that went by the notification's name without looking at the sender would dismiss
    // its video here.
    foundation::NotificationCenter::Default().Post(media::kMoviePlayerPlaybackDidFinishNotification, this);
    EXPECT_EQ(first->events, std::vector<std::string>{"will present"});
    EXPECT_EQ(second->events, (std::vector<std::string>{"will present", "did dismiss"}));

    // A viewer leaving early counts as an end just like a video played to its last frame; both
    // lead to the same dismissal.
    ASSERT_TRUE(first->Player()->FinishPlayback(media::kMovieFinishReasonUserExited));
    EXPECT_EQ(first->events, (std::vector<std::string>{"will present", "did dismiss"}));
}

TEST_F(MRAIDVideoPlayerManagerTest, ASecondVideoReplacesTheFirstOnesWatch)
{
    firstManager->playVideo("http://v.example/a.mp4");
    foundation::RunLoop::Main().RunTurn();
    // Holds the first player itself, since Player() looks up whatever is presented at the moment
    // and will return the second one later.
    const std::shared_ptr<media::MoviePlayerViewController> earlier = first->Player();
    ASSERT_TRUE(earlier->FinishPlayback(media::kMovieFinishReasonPlaybackEnded));
    // Lets the work queued by the dismissal run before the same presenter is asked to show the
    // next video.
    foundation::RunLoop::Main().RunTurn();
    firstManager->playVideo("http://v.example/b.mp4");
    foundation::RunLoop::Main().RunTurn();
    ASSERT_NE(first->Player(), nullptr);
    ASSERT_TRUE(first->Player()->FinishPlayback(media::kMovieFinishReasonPlaybackEnded));
    // One pair for each video: the second end is heard, and neither end is heard twice.
    EXPECT_EQ(first->events, (std::vector<std::string>{"will present", "did dismiss", "will present", "did dismiss"}));
}

TEST_F(MRAIDVideoPlayerManagerTest, AManagerGoneHearsNoEnd)
{
    firstManager->playVideo("http://v.example/a.mp4");
    foundation::RunLoop::Main().RunTurn();
    // The player is taken before the manager goes, so that it can still be ended afterwards.
    const std::shared_ptr<media::MoviePlayerViewController> player = first->Player();
    firstManager.reset();
    // Playback still ends normally, but the end must reach no one: the delegate is alive and would
    // have recorded a dismissal.
    ASSERT_TRUE(player->FinishPlayback(media::kMovieFinishReasonPlaybackEnded));
    EXPECT_EQ(first->events, std::vector<std::string>{"will present"});
}
