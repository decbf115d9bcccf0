// A native video ad requested end to end from the loopback ad server: the
// answer's "json_video" type names the video custom event, its headers the
// thresholds the event checks, and the video renderer draws the ad.
#include "publisher/AdnexaSDK/ADNEXANativeVideoAdRenderer.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdAdapter.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

namespace
{
using adnexa::MPNativeAd;
using adnexa::MPNativeAdRequest;

class NativeVideoAdRequestTest : public AdCycleOnVirtualTime
{
protected:
    NativeVideoAdRequestTest()
    {
        // Starting the library registers the video custom event by name; without it the
        // "json_video" answer would find no class to load.
        adnexa::MPStartAdLibrary();
        events.Register();
    }
    // The player manager is shared by the whole process, so a view controller left in it would
    // reach into the next test.
    ~NativeVideoAdRequestTest() override { adnexa::ADNEXAPlayerManager::sharedInstance().disposePlayerViewController(); }

    static std::string Body()
    {
        // The VAST document travels as one JSON string; its attributes use single quotes so that
        // they need no escaping inside the double ones. The trackers point at this machine, which
        // keeps the test off the network.
        return "{\"title\":\"Orbit Run\",\"clk\":\"http://advertiser.example/\","
               "\"imptracker\":[\"http://127.0.0.1:9/imp\"],\"clktracker\":\"http://127.0.0.1:9/click\","
               "\"video\":\"<VAST version='3.0'><Ad id='a'><InLine><Impression>http://127.0.0.1:9/vi</Impression>"
               "<Creatives><Creative><Linear><Duration>00:00:30</Duration><MediaFiles>"
               "<MediaFile delivery='progressive' type='video/mp4' width='640' height='360'>"
               "http://cdn.example/clip.mp4</MediaFile></MediaFiles></Linear></Creative></Creatives>"
               "</InLine></Ad></VAST>\"}";
    }

    // The request's outcome: the ad, or the error's code.
    std::pair<std::shared_ptr<MPNativeAd>, long> Load()
    {
        auto settings = std::make_shared<adnexa::ADNEXANativeVideoAdRendererSettings>();
        const auto request = MPNativeAdRequest::requestWithAdUnitIdentifier(
            "video-unit", {adnexa::ADNEXANativeVideoAdRenderer::rendererConfigurationWithRendererSettings(settings)});
        // Empty until the handler runs, which lets the loop below tell "not yet reported" from a
        // report without an ad.
        std::optional<std::pair<std::shared_ptr<MPNativeAd>, long>> outcome;
        request->startWithCompletionHandler(
            [&](const auto&, const std::shared_ptr<MPNativeAd>& ad, const std::optional<adnexa::ErrorValue>& error) {
                // 0 stands for "no error", the value the good case expects.
                outcome = {ad, error ? error->code : 0};
            });
        // The VAST document is read in the background: real turns until it is back.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome && std::chrono::steady_clock::now() < limit)
            Settle();
        EXPECT_TRUE(outcome);
        // A request that never reports gives -1, which matches neither expected code, so the case
        // fails instead of passing for a load.
        return outcome.value_or(std::pair<std::shared_ptr<MPNativeAd>, long>{nullptr, -1});
    }
};

TEST_F(NativeVideoAdRequestTest, TheAnswersHeadersCarryTheThresholdsToTheVideoAd)
{
    const std::vector<std::pair<std::string, std::string>> thresholds = {
        {"X-Play-Visible-Percent", "50"}, {"X-Pause-Visible-Percent", "10"},
        {"X-Impression-Min-Visible-Percent", "50"}, {"X-Impression-Visible-Ms", "2000"},
        {"X-Max-Buffer-Ms", "3000"}};
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> headers;
        long code;
    };
    // The second case copies all but the last pair, so four thresholds arrive and X-Max-Buffer-Ms
    // is the one lacking. That alone refuses the ad with -1006.
    const Case cases[] = {
        {"all five thresholds", thresholds, 0},
        {"no buffering time", {thresholds.begin(), thresholds.end() - 1}, -1006},
    };
    for (const Case& c : cases)
    {
        // A copy, because the ad type is added to it while the table stays constant.
        auto fields = c.headers;
        fields.emplace_back("X-Adtype", "json_video");
        server.Answer("/m/ad", LoopbackReply{200, "OK", fields, Body()});
        const auto [ad, code] = Load();
        EXPECT_EQ(code, c.code) << c.what;
        // A refused answer has no ad to look into, so the checks below are for the good case only.
        if (c.code != 0)
            continue;
        ASSERT_NE(ad, nullptr) << c.what;
        const auto* adapter = dynamic_cast<const adnexa::ADNEXANativeVideoAdAdapter*>(ad->adAdapter().get());
        ASSERT_NE(adapter, nullptr);
        ASSERT_NE(adapter->nativeVideoAdConfig(), nullptr);
        // The header says 2000 milliseconds and the configuration holds seconds: 2000 / 1000 =
        // 2.0.
        EXPECT_EQ(adapter->nativeVideoAdConfig()->impressionVisible, 2.0);
        ASSERT_NE(adapter->videoConfig(), nullptr);
        // The address of the document's only MediaFile, which shows that the VAST text came
        // through the JSON whole.
        EXPECT_EQ(adapter->videoConfig()->mediaURL, "http://cdn.example/clip.mp4");
        EXPECT_NE(std::dynamic_pointer_cast<adnexa::ADNEXANativeVideoAdRenderer>(ad->renderer), nullptr);
    }
}
} // namespace
