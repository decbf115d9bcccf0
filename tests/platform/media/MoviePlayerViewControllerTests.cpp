/*
 * Follows a presented movie player from the start of its playback to the one notification of its
 * end and its dismissal. The main run loop is stepped by hand, so presenting and dismissing take
 * effect in the turns a test runs, while the end is posted inside FinishPlayback. The fixture
 * records the sender and reason of each end, and the tests compare that list with the state of the
 * presenter before and after a turn.
 */
#include "platform/media/MoviePlayerViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace foundation;

class MoviePlayer : public ::testing::Test
{
protected:
    MoviePlayer()
    {
        RunLoop::Main().SetStepped(true);
        presenter->view = std::make_shared<View>();
        // The presenter has to be in a window, since the presented player's view is expected to
        // land in that same window.
        window.AddSubview(presenter->view);
        NotificationCenter::Default().AddObserver(this, media::kMoviePlayerPlaybackDidFinishNotification,
                                                  [this](const Notification& finished) { Record(finished); });
    }
    ~MoviePlayer() override
    {
        NotificationCenter::Default().RemoveObserver(this);
        // The main loop is shared by all tests, so work still queued is run off here and not left
        // to the next one. The observer is removed first, so an end posted meanwhile is not
        // recorded.
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
        RunLoop::Main().SetStepped(false);
    }
    void Record(const Notification& finished)
    {
        const Value* reason = finished.userInfo.Find(media::kMoviePlayerPlaybackDidFinishReasonKey);
        // A reason that is absent or no number is recorded as -1 and fails the comparison, where
        // reading it would dereference null.
        const Number* number = reason ? reason->As<Number>() : nullptr;
        ends.push_back({finished.object, number ? number->AsInteger() : -1});
    }
    struct End
    {
        const void* sender;
        int64_t reason;
        bool operator==(const End&) const = default;
    };

    Window window{Rect{0, 0, 375, 667}};
    std::shared_ptr<ViewController> presenter = std::make_shared<ViewController>();
    std::vector<End> ends;
};

TEST_F(MoviePlayer, PlaysOncePresentedAndItsEndNamesItselfThenDismissesIt)
{
    auto player = std::make_shared<media::MoviePlayerViewController>("http://ads.example/clip.mp4");
    // A refused finish must also post nothing: the list compared further down holds the later end
    // alone.
    EXPECT_FALSE(player->FinishPlayback(media::kMovieFinishReasonPlaybackEnded)) << "not on screen yet";
    presenter->PresentViewController(player, true, nullptr);
    RunLoop::Main().RunTurn();
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->view->GetWindow(), &window);

    EXPECT_TRUE(player->FinishPlayback(media::kMovieFinishReasonUserExited));
    EXPECT_EQ(ends, (std::vector<End>{{player.get(), media::kMovieFinishReasonUserExited}}));
    EXPECT_FALSE(player->FinishPlayback(media::kMovieFinishReasonPlaybackEnded)) << "a playback ends once";
    RunLoop::Main().RunTurn();
    EXPECT_EQ(presenter->PresentedViewController(), nullptr);
    EXPECT_EQ(player->view->GetWindow(), nullptr);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(MoviePlayer, AnObserverReleasingThePlayerOnItsEndIsSafe)
{
    auto player = std::make_shared<media::MoviePlayerViewController>("http://ads.example/clip.mp4");
    presenter->PresentViewController(player, false, nullptr);
    RunLoop::Main().RunTurn();
    // Watches the player without keeping it alive, so the last checks can tell whether it was
    // destroyed.
    std::weak_ptr<media::MoviePlayerViewController> watched = player;
    int observer = 0;
    NotificationCenter::Default().AddObserver(&observer, media::kMoviePlayerPlaybackDidFinishNotification,
                                              [&](const Notification&) { player.reset(); });
    // The observer drops the test's own pointer in the middle of this call. The temporary from
    // lock() holds the player until the call has returned.
    watched.lock()->FinishPlayback(media::kMovieFinishReasonPlaybackEnded);
    // The callback refers to locals of this test, so it must go before they do. Its own key leaves
    // the fixture's observer in place.
    NotificationCenter::Default().RemoveObserver(&observer);
    RunLoop::Main().RunTurn();
    EXPECT_TRUE(watched.expired()) << "dismissed, nobody holds it";
    EXPECT_EQ(presenter->PresentedViewController(), nullptr);
}
} // namespace
