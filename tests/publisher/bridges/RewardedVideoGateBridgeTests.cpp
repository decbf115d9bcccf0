// The ad server's own rewarded video, marked for the parental gate, through
// the entry points: what reaches "RavixManager" while the player answers,
// where the ad is meanwhile, and what an unmarked banner loaded meanwhile
// changes (nothing).

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/publisher/bridges/AdnexaManagerFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// The page the shipped MRAID script runs: one tappable element, and the
// marker when the creative asks the gate.
LoopbackReply MraidAnswer(const std::string& adType, bool marked)
{
    const std::string body = std::string("<html><body><div id=\"ad\">ad</div>") +
                             (marked ? "<RavixParentalGate>show</RavixParentalGate>" : "") + "</body></html>";
    return LoopbackReply{200, "OK", {{"X-Adtype", adType}}, body};
}

class RewardedVideoGateBridgeTest : public AdnexaManagerTest
{
protected:
    RewardedVideoGateBridgeTest()
    {
        const std::filesystem::path bundle = foundation::GetMainBundlePath();
        std::filesystem::create_directories(bundle / "MRAID.bundle");
        const std::filesystem::path content = std::filesystem::path(ORVEX_CONTENT_DIR) / "bundle";
        std::filesystem::copy_file(content / "MRAID.bundle/mraid.adnexajs",
                                   bundle / "MRAID.bundle/mraid.adnexajs",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(content / "number_translations.json", bundle / "number_translations.json",
                                   std::filesystem::copy_options::overwrite_existing);
        AdBridgeSetGuestPreferredLanguage("en");
        // The real creatives, not the fixture's stand-ins.
        adnexa::MPStartAdLibrary();
        AdBridgeInitializeRewardedVideo();
    }
    ~RewardedVideoGateBridgeTest() override
    {
        foundation::ResetAlerts();
        AdBridgeSetRewardedVideoParentalGateType(0);
        // The video leaves the screen, as the player closing it would: the
        // bridge's pause ends with it, not with the process.
        if (const auto shown = std::dynamic_pointer_cast<adnexa::MPInterstitialViewController>(
                root->PresentedViewController()))
            shown->closeButtonPressed();
        SettleCreative();
    }

    // Lets the MRAID script be read off the main thread and every step after
    // it run, on top of the fixture's settling.
    void SettleCreative()
    {
        for (int round = 0; round < 5; ++round)
        {
            adnexa::MPCoreInstanceProvider::sharedProvider()
                .sharedOperationQueue()
                .WaitUntilAllOperationsAreFinished();
            Advance(1, 1);
        }
    }
    // Loads and shows a marked rewarded video for `unit`, with an unmarked
    // MRAID banner loaded after it.
    std::shared_ptr<adnexa::MPMRAIDInterstitialViewController> ShowMarkedVideo(const std::string& unit)
    {
        server.Answer("/m/ad", MraidAnswer("rewarded_video", true));
        AdBridgeRequestRewardedVideo(unit.c_str(), "");
        SettleCreative();
        server.Answer("/m/ad", MraidAnswer("mraid", false));
        const std::string banner = FreshUnit("banner");
        AdBridgeCreateBanner(0, 0, banner.c_str(), "", 0, 0, 0, 0);
        SettleCreative();
        AdBridgeShowRewardedVideo(unit.c_str());
        SettleCreative();
        return std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(
            root->PresentedViewController());
    }
    // The player taps the ad, whose creative then opens its click-through.
    void Click(adnexa::MPMRAIDInterstitialViewController& shown)
    {
        webview::WebView& page = *shown.mraidController()->mraidBridge()->webView();
        ASSERT_TRUE(page.Tap("#ad"));
        page.EvaluateScript("mraid.open('sms:555');");
        SettleCreative();
    }
    // What reached the scripts about the gate.
    static std::vector<std::string> GateEvents()
    {
        std::vector<std::string> gate;
        for (const std::string& event : TakeEvents())
            if (event.find("ParentalGate") != std::string::npos)
                gate.push_back(event);
        return gate;
    }
    std::vector<std::string> Opened() const
    {
        const std::vector<std::string>& all = foundation::Application::Shared().GetOpenedURLs();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(m_OpenedBefore), all.end());
    }

private:
    size_t m_OpenedBefore = foundation::Application::Shared().GetOpenedURLs().size();
};

// "one zero five three" gives "1053".
std::string DigitsOf(const std::string& words)
{
    static const std::vector<std::string> kWords = {"zero", "one", "two",   "three", "four",
                                                    "five", "six", "seven", "eight", "nine"};
    std::string digits;
    size_t start = 0;
    while (start < words.size())
    {
        const size_t end = std::min(words.find(' ', start), words.size());
        const auto found = std::find(kWords.begin(), kWords.end(), words.substr(start, end - start));
        if (found != kWords.end())
            digits += static_cast<char>('0' + (found - kWords.begin()));
        start = end + 1;
    }
    return digits;
}

TEST_F(RewardedVideoGateBridgeTest, GateTypeThreeAsksTheGameWithTheAdOffTheScreen)
{
    AdBridgeSetRewardedVideoParentalGateType(3);
    const std::string unit = FreshUnit("rewarded");
    const auto shown = ShowMarkedVideo(unit);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(adnexa::MPRewardedVideo::getParentalGateEnabled()) << "the unmarked banner loaded last";
    TakeEvents();

    Click(*shown);
    std::vector<std::string> gate = GateEvents();
    ASSERT_EQ(gate.size(), 1u);
    const std::string prefix = "rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(" + unit + "/";
    ASSERT_EQ(gate[0].rfind(prefix, 0), 0u) << gate[0];
    const std::string digits = DigitsOf(gate[0].substr(prefix.size(), gate[0].size() - prefix.size() - 1));
    ASSERT_EQ(digits.size(), 4u) << gate[0];
    EXPECT_EQ(root->PresentedViewController(), nullptr) << "the ad left the screen";

    EXPECT_EQ(AdBridgeCheckRewardedVideoParentalGateAnswer(digits == "1023" ? "1024" : "1023"), 0);
    SettleCreative();
    EXPECT_THAT(GateEvents(), ElementsAre("rewardedVideoParentalGateDidFailForAdUnitID(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), shown) << "back, without the destination";
    EXPECT_THAT(Opened(), IsEmpty());

    Click(*shown);
    gate = GateEvents();
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_EQ(AdBridgeCheckRewardedVideoParentalGateAnswer(
                  DigitsOf(gate[0].substr(prefix.size(), gate[0].size() - prefix.size() - 1)).c_str()),
              1);
    SettleCreative();
    EXPECT_THAT(GateEvents(), ElementsAre("rewardedVideoParentalGateDidSucceedForAdUnitID(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(Opened(), ElementsAre("sms:555"));
}

TEST_F(RewardedVideoGateBridgeTest, GateTypeZeroKeepsTheAdUnderTheGatesAlert)
{
    const std::string unit = FreshUnit("rewarded");
    const auto shown = ShowMarkedVideo(unit);
    ASSERT_NE(shown, nullptr);
    TakeEvents();

    Click(*shown);
    const std::vector<std::string> gate = GateEvents();
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].rfind("rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(" + unit + "/", 0), 0u)
        << gate[0];
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(root->PresentedViewController(), shown) << "the ad stays under the alert";
    EXPECT_THAT(Opened(), IsEmpty());
}
} // namespace
