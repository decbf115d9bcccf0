// The ad server's own rewarded video: an MRAID creative answered by the
// loopback server, played through the shipped MRAID script, rewarded on the
// creative's "rewardedVideoEnded" and gated when the creative is marked.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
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
    void Load(const std::string& body = "", std::vector<std::pair<std::string, std::string>> fields = {})
    {
        fields.insert(fields.end(), {{"X-Adtype", "rewarded_video"},
                                     {"X-Rewarded-Video-Currency-Name", "coins"},
                                     {"X-Rewarded-Video-Currency-Amount", "5"}});
        server.Answer("/m/ad", MraidAd(std::move(fields), body));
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

    // The player taps the ad, then the creative opens its click-through.
    static void Click(webview::WebView& page)
    {
        ASSERT_TRUE(page.Tap("#ad"));
        page.EvaluateScript("mraid.open('sms:555');");
        Settle();
    }
    // The URLs opened in other applications since the test began.
    std::vector<std::string> Opened() const
    {
        const std::vector<std::string>& all = foundation::Application::Shared().GetOpenedURLs();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(m_OpenedBefore), all.end());
    }

    std::shared_ptr<RecordingRewardedDelegate> delegate = RecordingRewardedDelegate::Shared();
    const std::string unit = FreshUnit();

private:
    size_t m_OpenedBefore = foundation::Application::Shared().GetOpenedURLs().size();
};

// The question the game got, in the delegate's record "question(unit,...)".
std::string QuestionIn(const std::string& call)
{
    const size_t comma = call.find(',');
    return call.substr(comma + 1, call.size() - comma - 2);
}

// The digits a transcription question spells ("one zero two three" gives "1023").
std::string DigitsOf(const std::string& words)
{
    static const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};
    std::string digits;
    size_t start = 0;
    while (start < words.size())
    {
        const size_t end = std::min(words.find(' ', start), words.size());
        const std::string word = words.substr(start, end - start);
        for (char digit = 0; digit < 10; ++digit)
            if (word == kWords[static_cast<int>(digit)])
                digits += static_cast<char>('0' + digit);
        start = end + 1;
    }
    return digits;
}

// The sum an addition question asks for ("3+5=?" gives "8").
std::string SumOf(const std::string& question)
{
    return std::to_string(std::stoi(question) + std::stoi(question.substr(question.find('+') + 1)));
}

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
    Send(Page(*shown), "rewardedVideoEnded");
    EXPECT_THAT(delegate->Take(), IsEmpty()) << "one video, one reward";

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
// The reward is for a video the player saw: a creative that says its video
// ended while it was never on the screen earns nothing.
TEST_F(AdnexaRewardedVideoTest, ACreativeEndingBeforeItIsShownEarnsNoReward)
{
    Load("<script>window.location = 'adnexa://rewardedVideoEnded';</script>");
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")"));

    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    EXPECT_THAT(delegate->Take(), ElementsAre("willAppear(" + unit + ")", "didAppear(" + unit + ")"));
    Send(Page(*shown), "rewardedVideoEnded");
    EXPECT_THAT(delegate->Take(), ElementsAre("reward(" + unit + ",coins,5)"));
}

// A creative that waits for its media says when it is ready; until then the
// video is still loading and showing it fails.
TEST_F(AdnexaRewardedVideoTest, AVideoShownBeforeItsCreativeIsReadyFailsToPlayWithNoAdsAvailable)
{
    // The real class, registered again only to reach the page it loads; the
    // registry may outlive this test, so it shares the record.
    const auto made = std::make_shared<std::shared_ptr<adnexa::MPAdnexaRewardedVideoCustomEvent>>();
    adnexa::MPClassRegistry::shared().registerClass(
        "MPAdnexaRewardedVideoCustomEvent",
        [made]
        {
            *made = std::make_shared<adnexa::MPAdnexaRewardedVideoCustomEvent>();
            return *made;
        });
    Load("", {{"X-PrecacheRequired", "1"}});
    ASSERT_NE(*made, nullptr);
    EXPECT_THAT(delegate->Take(), IsEmpty()) << "still loading";
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));

    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("failedToPlay(" + unit + ",-1100)"));
    EXPECT_EQ(root->PresentedViewController(), nullptr);

    const std::shared_ptr<adnexa::MPMRAIDInterstitialViewController> interstitial = (*made)->interstitial();
    Send(Page(*interstitial), "precacheComplete");
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")"));
    EXPECT_EQ(Present(), interstitial);
}

// The game shows a transcription question itself: the ad leaves the screen
// while it is open; a wrong answer only brings the ad back, a right one brings
// it back and then opens the destination.
TEST_F(AdnexaRewardedVideoTest, GateTypeThreeTakesTheAdOffTheScreenForTheGamesQuestion)
{
    m_Bundle.CopyFile("number_translations.json",
                      std::string(ORVEX_CONTENT_DIR) + "/bundle/number_translations.json");
    adnexa::Adnexa::sharedInstance().setGuestPreferredLanguage(std::string("en"));
    MPRewardedVideo::setParentalGateType(3);
    Load(kGateMarker);
    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    delegate->Take();

    Click(Page(*shown));
    std::vector<std::string> heard = delegate->Take();
    ASSERT_EQ(heard.size(), 1u);
    const std::string question = QuestionIn(heard[0]);
    EXPECT_EQ(heard[0], "question(" + unit + "," + question + ")");
    ASSERT_EQ(DigitsOf(question).size(), 4u) << question;
    EXPECT_EQ(foundation::GetShownAlert(), nullptr) << "the game shows the question";
    EXPECT_EQ(root->PresentedViewController(), nullptr) << "the ad left the screen";

    const std::string right = DigitsOf(question);
    EXPECT_FALSE(MPRewardedVideo::checkParentalGateAnswer(right == "1023" ? "1024" : "1023"));
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("gateFailed(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), shown) << "back without the destination";
    EXPECT_THAT(Opened(), IsEmpty());

    Click(Page(*shown));
    heard = delegate->Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_TRUE(MPRewardedVideo::checkParentalGateAnswer(DigitsOf(QuestionIn(heard[0]))));
    EXPECT_THAT(Opened(), IsEmpty()) << "not before the ad is back";
    Settle();
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(Opened(), ElementsAre("sms:555"));
    EXPECT_THAT(delegate->Take(),
                ElementsAre("gatePassed(" + unit + ")", "willLeave(" + unit + ")", "tap(" + unit + ")"));
}

// The creative keeps running on its timers while the game asks its question:
// what it says then is carried out once the ad is back, in order, for the
// video has no close button of its own and its end is the player's reward.
TEST_F(AdnexaRewardedVideoTest, WhatTheCreativeSaysDuringTheGamesQuestionIsCarriedOutOnceTheAdIsBack)
{
    m_Bundle.CopyFile("number_translations.json",
                      std::string(ORVEX_CONTENT_DIR) + "/bundle/number_translations.json");
    adnexa::Adnexa::sharedInstance().setGuestPreferredLanguage(std::string("en"));
    MPRewardedVideo::setParentalGateType(3);
    Load(kGateMarker);
    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    delegate->Take();

    Click(Page(*shown));
    const std::vector<std::string> heard = delegate->Take();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(root->PresentedViewController(), nullptr);
    Send(Page(*shown), "rewardedVideoEnded");
    Page(*shown).EvaluateScript("mraid.close();");
    Settle();
    EXPECT_THAT(delegate->Take(), IsEmpty()) << "nothing happens to an ad off the screen";

    const std::string right = DigitsOf(QuestionIn(heard[0]));
    EXPECT_FALSE(MPRewardedVideo::checkParentalGateAnswer(right == "1023" ? "1024" : "1023"));
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("gateFailed(" + unit + ")", "reward(" + unit + ",coins,5)",
                                              "didDisappear(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), nullptr) << "the close the creative sent closed it";
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
}

// A game that answers inside the question it hears answers before the ad has
// left the screen: the ad still comes back and the destination opens.
TEST_F(AdnexaRewardedVideoTest, AnAnswerGivenInsideTheQuestionStillBringsTheAdBackAndOpensTheDestination)
{
    m_Bundle.CopyFile("number_translations.json",
                      std::string(ORVEX_CONTENT_DIR) + "/bundle/number_translations.json");
    adnexa::Adnexa::sharedInstance().setGuestPreferredLanguage(std::string("en"));
    MPRewardedVideo::setParentalGateType(3);
    Load(kGateMarker);
    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    delegate->Take();
    bool answered = false;
    delegate->onCall = [&answered](const std::string& call)
    {
        if (call.rfind("question(", 0) == 0)
            answered = MPRewardedVideo::checkParentalGateAnswer(DigitsOf(QuestionIn(call)));
    };

    Click(Page(*shown));
    EXPECT_TRUE(answered);
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(Opened(), ElementsAre("sms:555"));
}

// The gate's own alert asks the sum over the ad, which stays on the screen.
TEST_F(AdnexaRewardedVideoTest, GateTypeZeroKeepsTheAdUnderTheGatesAlert)
{
    Load(kGateMarker);
    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    delegate->Take();

    Click(Page(*shown));
    std::vector<std::string> heard = delegate->Take();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(root->PresentedViewController(), shown);
    ASSERT_TRUE(foundation::PressAlertButton("Cancel"));
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("gateCanceled(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), shown);

    Click(Page(*shown));
    heard = delegate->Take();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(foundation::FillAlertField(0, SumOf(QuestionIn(heard[0]))));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    Settle();
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(Opened(), ElementsAre("sms:555"));
    EXPECT_THAT(delegate->Take(),
                ElementsAre("tap(" + unit + ")", "gatePassed(" + unit + ")", "willLeave(" + unit + ")"));
}

// The game loads its next video inside the disappearance it hears, which lets
// go of the adapter, the event and the view controller still inside their
// own calls.
TEST_F(AdnexaRewardedVideoTest, TheGameMayLoadTheNextVideoInsideTheDisappearanceOfThePlayedOne)
{
    Load();
    std::weak_ptr<adnexa::MPMRAIDInterstitialViewController> watched = Present();
    ASSERT_NE(watched.lock(), nullptr);
    Send(Page(*watched.lock()), "rewardedVideoEnded");
    delegate->Take();
    delegate->onCall = [this](const std::string& call)
    {
        if (call == "didDisappear(" + unit + ")")
            MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    };

    Page(*watched.lock()).EvaluateScript("mraid.close();");
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("didDisappear(" + unit + ")", "loaded(" + unit + ")"));
    EXPECT_TRUE(watched.expired()) << "nothing holds the played video once its turn is over";
    EXPECT_TRUE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp", "/m/ad"));
}

// The game loads its next video inside the reward of the one on the screen:
// the played one still reports its disappearance, and the next load its own
// outcome, to the same delegate.
TEST_F(AdnexaRewardedVideoTest, AVideoStillOnTheScreenReportsItsDisappearanceWhenTheNextLoadStartsInsideItsReward)
{
    Load();
    const auto shown = Present();
    ASSERT_NE(shown, nullptr);
    delegate->Take();
    delegate->onCall = [this](const std::string& call)
    {
        if (call.rfind("reward(", 0) == 0)
            MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    };

    Send(Page(*shown), "rewardedVideoEnded");
    delegate->onCall = nullptr;
    Page(*shown).EvaluateScript("mraid.close();");
    Settle();
    EXPECT_THAT(delegate->Take(), ElementsAre("reward(" + unit + ",coins,5)", "loaded(" + unit + ")",
                                              "didDisappear(" + unit + ")"));
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp", "/m/ad"));
    EXPECT_TRUE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit)) << "the next video is ready";
}
} // namespace
