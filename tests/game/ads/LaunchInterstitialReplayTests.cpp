// The launch ad as a returning player meets it: tests/game/ads/
// launch-interstitial.input on a home that has launched once (a first launch
// greets with the welcome and asks for no ad). The launch's request gets an
// HTML interstitial from the loopback ad server; its page finishes loading
// at once and closes itself two seconds later. The ad covers a paused
// player, counts one impression, and the intro starts on its dismissal.

#include "game/gameplay/RunController.h"
#include "game/services/AdProvider.h"
#include "tests/game/ads/AdReplay.h"
#include "tests/support/ShotPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace
{
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kLaunchUnit[] = "launch-from-server";
constexpr long kFrames = 240;

std::string Creative()
{
    std::ifstream file(ORVEX_TEST_FIXTURES "/adnexa/launch-interstitial.html");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct LaunchPlay
{
    LoopbackHttpServer server;
    AdReplay replay;
    // Per frame: the controller's intro had started.
    std::vector<bool> introStarted;
};

class LaunchInterstitialReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Play = std::make_unique<LaunchPlay>();
        LaunchPlay& play = *s_Play;
        play.server.Answer("/m/ad", LoopbackReply{200,
                                                  "OK",
                                                  {{"X-Adtype", "interstitial"},
                                                   {"X-Fulladtype", "html"},
                                                   {"X-Imptracker", play.server.Url("/imp")},
                                                   {"X-Clickthrough", play.server.Url("/click")}},
                                                  Creative()});
        play.server.Answer("/imp", LoopbackReply{200, "OK", {}, ""});
        AdReplay& replay = play.replay;
        replay.info = {{"AdnexaAdServerHost", play.server.Url("").substr(7)}};
        replay.config = {{Game::AdProvider::kPhonePlacement0Key, kLaunchUnit}};
        replay.input = AD_REPLAYS "/launch-interstitial.input";
        replay.frames = kFrames;
        for (long frame = 1; frame <= kFrames; ++frame)
            replay.actions[frame] = []
            {
                const brisol::Ref<Game::GameController> controller = Game::GameController::get_Instance();
                s_Play->introStarted.push_back(controller && controller->introStarted);
            };
        replay.Play({{"launch_count", 1}, {"launch_gift_marker", 0}});
    }
    static void TearDownTestSuite() { s_Play.reset(); }

    static inline std::unique_ptr<LaunchPlay> s_Play;
};

TEST_F(LaunchInterstitialReplay, OneRequestForTheLaunchUnitAndOneImpression)
{
    ASSERT_EQ(s_Play->replay.status, 0);
    int adRequests = 0, impressions = 0;
    for (const LoopbackRequest& request : s_Play->server.Requests())
    {
        if (request.Path() == "/m/ad")
        {
            ++adRequests;
            EXPECT_THAT(request.target, HasSubstr(std::string("id=") + kLaunchUnit));
        }
        impressions += request.Path() == "/imp";
    }
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(impressions, 1) << "the HTML interstitial counts its own at did-appear";
}

TEST_F(LaunchInterstitialReplay, TheLogHasTheLoadThenTheDismissalAndNoFailure)
{
    const AdReplay& replay = s_Play->replay;
    const uint64_t loaded = replay.FrameOf(std::string("Interstitial loaded: ") + kLaunchUnit);
    const uint64_t dismissed = replay.FrameOf(std::string("Interstitial dismissed: ") + kLaunchUnit);
    ASSERT_NE(loaded, 0u) << ::testing::PrintToString(replay.Lines());
    ASSERT_NE(dismissed, 0u) << ::testing::PrintToString(replay.Lines());
    EXPECT_LT(loaded, dismissed);
    for (const std::string& line : replay.Lines())
    {
        EXPECT_THAT(line, Not(HasSubstr("Interstitial failed")));
        EXPECT_THAT(line, Not(HasSubstr("xception")));
    }
}

// From the bridge's will-appear to its dismissal the player is paused and
// presents no frame, while display-link frames go on; the ad shows for its
// two seconds of display-link time.
TEST_F(LaunchInterstitialReplay, ThePlayerIsPausedAndPresentsNothingExactlyWhileTheAdShows)
{
    const AdReplay& replay = s_Play->replay;
    const uint64_t appeared = replay.FrameOf(std::string("interstitialWillAppear: ") + kLaunchUnit);
    const uint64_t dismissed = replay.FrameOf(std::string("interstitialDidDismiss: ") + kLaunchUnit);
    ASSERT_NE(appeared, 0u) << ::testing::PrintToString(replay.Lines());
    ASSERT_NE(dismissed, 0u);
    EXPECT_GE(dismissed - appeared, 55u) << "two seconds at thirty frames a second";
    for (const ReplayFrame& frame : replay.timeline)
    {
        const bool covered = frame.frame >= appeared && frame.frame < dismissed;
        EXPECT_EQ(frame.paused, covered) << "frame " << frame.frame;
        if (covered && frame.frame > appeared)
        {
            EXPECT_EQ(frame.presented, replay.At(appeared).presented) << "frame " << frame.frame;
        }
    }
    EXPECT_GT(replay.timeline.back().presented, replay.At(dismissed).presented)
        << "presenting again after it";
}

// The intro waits for the ad: it starts on the dismissal, not at the end of
// the configured wait, which runs in game time and so stood still with the
// player.
TEST_F(LaunchInterstitialReplay, TheIntroStartsOnTheDismissal)
{
    const AdReplay& replay = s_Play->replay;
    const uint64_t dismissed = replay.FrameOf(std::string("Interstitial dismissed: ") + kLaunchUnit);
    ASSERT_NE(dismissed, 0u);
    const std::vector<bool>& started = s_Play->introStarted;
    ASSERT_EQ(started.size(), static_cast<size_t>(kFrames));
    EXPECT_FALSE(started[dismissed - 2]) << "not before the dismissal";
    EXPECT_TRUE(started[dismissed - 1]) << "on it";
    EXPECT_THAT(replay.Lines(), Contains("launch ad answered"));
}

TEST_F(LaunchInterstitialReplay, TheFramesBeforeAndAfterTheAdAreWrittenAndDiffer)
{
    const std::string folder = s_Play->replay.shots.Path();
    const Picture before = ReadPicture(folder + "/frame-00002-before-ad.png");
    const Picture after = ReadPicture(folder + "/frame-00060-after-ad.png");
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(after.width, 640);
    EXPECT_NE(before.rgba, after.rgba);
}
} // namespace
