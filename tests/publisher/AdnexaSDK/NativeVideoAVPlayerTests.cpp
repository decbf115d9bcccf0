// The native video's player over our movies: progress by the 0.1-second
// poll, one stall and one recovery for a download that lags, the network
// watch, errors and the end.
#include "NativeVideoPlayerFixture.h"

#include "platform/media/Asset.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAAVPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using adnexa::ADNEXAAVPlayer;

// Keeps the time reports apart from the other events, so a test can compare the whole list of
// events without the many polls in between.
class RecordingPlayerDelegate : public adnexa::ADNEXAAVPlayerDelegate
{
public:
    void avPlayerPlaybackTimeDidProgress(ADNEXAAVPlayer&, double time) override { times.push_back(time); }
    void avPlayerDidStall(ADNEXAAVPlayer&) override { events.push_back("stall"); }
    void avPlayerDidRecoverFromStall(ADNEXAAVPlayer&) override { events.push_back("recover"); }
    void avPlayerDidFinishPlayback(ADNEXAAVPlayer&) override { events.push_back("finish"); }
    void avPlayerDidErrorWithMessage(ADNEXAAVPlayer&, const std::optional<media::MediaError>& error,
                                     const std::string& message) override
    {
        // The prefix tells the two failures apart: "error: " when the player hands over a media
        // error, "no item: " when it has only a message.
        events.push_back(std::string(error ? "error: " : "no item: ") + message);
    }
    std::vector<double> times;
    std::vector<std::string> events;
};

class AVPlayerTest : public SteppedVideoTest
{
protected:
    std::shared_ptr<ADNEXAAVPlayer> ReadyPlayer(const std::string& url)
    {
        auto item = std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL(url));
        auto player = ADNEXAAVPlayer::initWithDelegatePlayerItem(delegate, item);
        // The player's message about a missing item quotes this address, so it is set before any
        // test plays.
        player->mediaURL = url;
        // Waits for the status to leave Unknown, which a failed item does too; a test that needs a
        // playable item has to check for ReadyToPlay itself.
        EXPECT_TRUE(TurnUntil([&] { return item->GetStatus() != media::PlayerItemStatus::Unknown; }));
        return player;
    }
    std::shared_ptr<RecordingPlayerDelegate> delegate = std::make_shared<RecordingPlayerDelegate>();
};

TEST_F(AVPlayerTest, ProgressFollowsThePollAndTheEndIsReportedOnceAfterAPauseAndAPlay)
{
    const auto player = ReadyPlayer(WriteMovie(MovieOf(2)));
    EXPECT_EQ(ADNEXAAVPlayer::initWithDelegatePlayerItem(nullptr, player->currentItem()), nullptr);
    EXPECT_EQ(ADNEXAAVPlayer::initWithDelegatePlayerItem(delegate, nullptr), nullptr);
    EXPECT_DOUBLE_EQ(player->currentItemDuration(), 2.0);

    player->play();
    Play(1.0);
    // One second at a poll of 0.1 seconds gives about ten reports; 8 to 11 leaves room for where
    // the first and last poll fall.
    ASSERT_GE(delegate->times.size(), 8u);
    EXPECT_LE(delegate->times.size(), 11u) << "about ten reports a second";
    EXPECT_TRUE(std::is_sorted(delegate->times.begin(), delegate->times.end()));
    player->pause();
    const size_t whilePlaying = delegate->times.size();
    Play(1.0);
    EXPECT_EQ(delegate->times.size(), whilePlaying) << "no reports while paused";
    player->play();
    // One second of the two was played before the pause, so this runs a second past the end and
    // would show a second finish report.
    Play(2.0);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"finish"});
    // The last poll may come up to one interval before the end, at about 1.9.
    EXPECT_NEAR(delegate->times.back(), 2.0, 0.11);
}

TEST_F(AVPlayerTest, ADownloadThatLagsIsOneStallAndOneRecoveryHoweverLongItLasts)
{
    // The movie has six frames of five seconds each. Two are served at first, so the clock can run
    // to 2 x 5 = 10 seconds and must wait there.
    const auto player = ReadyPlayer(ServeFed(MovieOf(30), 2));
    ASSERT_EQ(player->currentItem()->GetStatus(), media::PlayerItemStatus::ReadyToPlay);
    player->play();
    // Two seconds longer than the served frames last, time for some twenty polls that could each
    // repeat the stall.
    Play(12.0);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"stall"}) << "the clock stood still at 10 s";
    EXPECT_NEAR(delegate->times.back(), 10.0, 1e-9);
    FeedRest();
    ASSERT_TRUE(TurnUntil([&] { return delegate->events.size() == 2; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"stall", "recover"}));
    Play(1.0);
    EXPECT_GT(delegate->times.back(), 10.5) << "playing on from where it stood";
    EXPECT_EQ(delegate->events.size(), 2u);
}

TEST_F(AVPlayerTest, TheNetworkPausesOnlyAStandingPlayerAndItsReturnPlaysOnlyWhatItsLossPaused)
{
    struct Case
    {
        const char* what;
        std::function<void(ADNEXAAVPlayer&)> before;
        bool fed;
        std::vector<std::string> eventsAfterLoss;
        float rateAfterRegain;
    };
    // The first player has its whole file and is left running. The second was paused by hand, so
    // the loss is reported as a stall, but the return leaves it at rate 0. The third stalls at 10
    // seconds for want of bytes and again at the loss, and since the loss paused it, the return
    // sets its rate back to 1 even though the rest was never fed.
    const Case cases[] = {
        {"playing from the buffer", [](ADNEXAAVPlayer& p) { p.play(); }, false, {}, 1.0f},
        {"paused for another reason", [](ADNEXAAVPlayer& p) { p.play(), Play(0.5), p.pause(); }, false, {"stall"}, 0.0f},
        {"waiting for bytes", [](ADNEXAAVPlayer& p) { p.play(), Play(11.0); }, true, {"stall", "stall"}, 1.0f},
    };
    for (const Case& c : cases)
    {
        // A new recorder for each case, made before ReadyPlayer hands it to the player, so that
        // events of the case before are not counted.
        delegate = std::make_shared<RecordingPlayerDelegate>();
        SetNetwork(foundation::NetworkConnection::LocalArea);
        const auto player = ReadyPlayer(c.fed ? ServeFed(MovieOf(30), 2) : WriteMovie(MovieOf(30)));
        c.before(*player);
        // Read after the case's own steps, so that "left alone" is measured against the state just
        // before the loss.
        const float rateBefore = player->rate();
        SetNetwork(foundation::NetworkConnection::Offline);
        Play(0.5);
        EXPECT_EQ(delegate->events, c.eventsAfterLoss) << c.what;
        if (c.eventsAfterLoss.empty())
            EXPECT_EQ(player->rate(), rateBefore) << c.what << ": left alone";
        else
            EXPECT_EQ(player->rate(), 0.0f) << c.what << ": paused";
        SetNetwork(foundation::NetworkConnection::LocalArea);
        Play(0.5);
        EXPECT_EQ(player->rate(), c.rateAfterRegain) << c.what;
    }
}

TEST_F(AVPlayerTest, AFailedOrMissingItemIsReportedOnceAndStopsThePoll)
{
    const std::string missing = "file://" + (folder / "gone.oxmv");
    const auto failed = ReadyPlayer(missing);
    failed->play();
    Play(1.0);
    // A second of playing covers about ten polls, so a poll that went on after the failure would
    // show as further errors.
    ASSERT_EQ(delegate->events.size(), 1u);
    EXPECT_EQ(delegate->events[0].rfind("error: ", 0), 0u) << delegate->events[0];

    delegate = std::make_shared<RecordingPlayerDelegate>();
    const auto player = ReadyPlayer(WriteMovie(MovieOf(30)));
    // Differs from the address of the file just loaded, which shows that the message takes its
    // text from this field and not from the item.
    player->mediaURL = "http://cdn.example/video.oxmv";
    player->player()->ReplaceCurrentItem(nullptr);
    player->play();
    Play(1.0);
    EXPECT_EQ(delegate->events,
              std::vector<std::string>{"no item: Loading player item at http://cdn.example/video.oxmv failed."});
    EXPECT_TRUE(std::isnan(player->currentItemDuration()));
}
TEST_F(AVPlayerTest, ADownloadThatEndsBeforeTheLastFramePlaysWhatCameThenReportsAnError)
{
    // Two of six five-second frames, then the server closes.
    const MovieFileShape shape = MovieOf(30);
    const std::vector<uint8_t> whole = MovieBytes(shape);
    LoopbackReply reply;
    // Cuts the body after the header and two frames of width x height pixels at four bytes each,
    // which is 10 of the 30 seconds.
    reply.body.assign(whole.begin(),
                      whole.begin() + long(MovieHeaderBytes(shape).size() + 2 * size_t(shape.width) * shape.height * 4));
    // With no length announced, the client cannot tell from the reply's headers that bytes are
    // lacking.
    reply.sendContentLength = false;
    server.Answer("/short.oxmv", reply);
    const auto player = ReadyPlayer(server.Url("/short.oxmv"));
    // Playing starts only once the break is known, so the result does not depend on how fast the
    // download ran.
    ASSERT_TRUE(TurnUntil([&] { return player->currentItem()->GetAsset()->GetBrokenOff().has_value(); }));

    player->play();
    Play(12.0);
    ASSERT_FALSE(delegate->events.empty());
    EXPECT_EQ(delegate->events.back().rfind("error: ", 0), 0u) << delegate->events.back();
    // Only errors are counted, because other events may come before the error.
    EXPECT_EQ(std::count_if(delegate->events.begin(), delegate->events.end(),
                            [](const std::string& event) { return event.rfind("error: ", 0) == 0; }),
              1)
        << "reported once";
    // The end where the bytes stop and the 0.1-second poll may fall in one
    // turn in either order, so the last report is that poll or the one before.
    EXPECT_LE(delegate->times.back(), 10.0 + 1e-9) << "played no further than the bytes";
    EXPECT_GE(delegate->times.back(), 9.9 - 1e-9) << "played up to where the bytes stop";
}
} // namespace
