// The ad server's own rewarded video: an MRAID creative answered by the
// loopback server, played through the shipped MRAID script, rewarded on the
// creative's "rewardedVideoEnded" and gated when the creative is marked.

#include "platform/foundation/Application.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "tests/publisher/AdnexaSDK/MraidAdServerFixture.h"
#include "tests/publisher/AdnexaSDK/RecordingRewardedDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using adnexa::MPRewardedVideo;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kGateMarker = "<RavixParentalGate>show</RavixParentalGate>";

class AdnexaRewardedVideoTest : public MraidAdServerTest
{
protected:
    AdnexaRewardedVideoTest() { delegate->Take(); }
    ~AdnexaRewardedVideoTest() override
    {
        delegate->onCall = nullptr;
        MPRewardedVideo::setParentalGateType(0);
        MPRewardedVideo::setParentalGateEnabled(false);
    }

    static std::string FreshUnit()
    {
        static int count = 0;
        return "adnexa-video-" + std::to_string(++count);
    }

    // Loads `unit` from a rewarded-video answer whose page adds `body`.
    void Load(const std::string& body = "")
    {
        server.Answer("/m/ad", MraidAd({{"X-Adtype", "rewarded_video"},
                                        {"X-Rewarded-Video-Currency-Name", "coins"},
                                        {"X-Rewarded-Video-Currency-Amount", "5"}},
                                       body));
        MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
        Settle();
    }
    // Presents `unit` and answers the video's view controller once it shows.
    std::shared_ptr<adnexa::MPMRAIDInterstitialViewController> Present()
    {
        MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
        Settle();
        return std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(
            root->PresentedViewController());
    }
    static webview::WebView& Page(adnexa::MPMRAIDInterstitialViewController& shown)
    {
        return *shown.mraidController()->mraidBridge()->webView();
    }
    // The creative sends an "adnexa" command as a creative does: by navigating.
    static void Send(webview::WebView& page, const std::string& command)
    {
        page.EvaluateScript("window.location = 'adnexa://" + command + "';");
        Settle();
    }

    std::shared_ptr<RecordingRewardedDelegate> delegate = RecordingRewardedDelegate::Shared();
    const std::string unit = FreshUnit();
};

TEST_F(AdnexaRewardedVideoTest, ItLoadsPlaysRewardsOnceOnTheCreativesEndAndIsGoneOnceItDisappears)
{
    Load();
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")"));
    EXPECT_TRUE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    EXPECT_THAT(Paths(), ElementsAre("/m/ad")) << "nothing counted before it shows";

    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    EXPECT_THAT(delegate->Take(), ElementsAre("willAppear(" + unit + ")", "didAppear(" + unit + ")"));
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
    EXPECT_EQ(shown->closeButtonStyle(), adnexa::MPInterstitialCloseButtonStyleAlwaysHidden)
        << "the creative closes itself";
    EXPECT_EQ(Heard(Page(*shown)), "state default, ready interstitial");

    Send(Page(*shown), "rewardedVideoEnded");
    EXPECT_THAT(delegate->Take(), ElementsAre("reward(" + unit + ",coins,5)"));

    Page(*shown).EvaluateScript("mraid.close();");
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("didDisappear(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("failedToPlay(" + unit + ",-1400)"));
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
}
} // namespace
