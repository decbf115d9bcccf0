/*
 * Requests one native ad through the bridge entry points, with the fixture's loopback server
 * answering both the ad request and the image download. The replies must be set before the
 * request, and the fixture has to be advanced before the load event can be read. TakeEvents hands
 * over what has gathered and starts afresh, so the load event is missing from the second check.
 */
#include "platform/foundation/ImageCodec.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeCustomEvent.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/publisher/bridges/AdnexaManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class NativeAdBridgeTest : public AdnexaManagerTest
{
protected:
    NativeAdBridgeTest()
    {
        adnexa::MPClassRegistry::shared().registerClass<adnexa::MPAdnexaNativeCustomEvent>(
            "MPAdnexaNativeCustomEvent");
        // Four by four pixels of four bytes make 64 bytes, encoded here so that the image reply
        // carries a real PNG.
        const std::vector<uint8_t> pixels(4 * 4 * 4, 0x40);
        std::vector<uint8_t> png;
        EXPECT_TRUE(foundation::EncodePng(pixels.data(), 4, 4, png));
        server.Answer(
            "/bridge/main.png",
            LoopbackReply{200, "OK", {{"Content-Type", "image/png"}}, std::string(png.begin(), png.end())});
        server.Answer("/bridge/imp", LoopbackReply{200, "OK", {}, ""});
    }
};

// The bridge offers the static renderer: the library's own native ads reach
// the scripts, their texts through the getters.
TEST_F(NativeAdBridgeTest, ARequestedNativeAdLoadsAndTheGettersAnswerItsTexts)
{
    const std::string image = server.Url("/bridge/main.png");
    server.Answer("/m/ad", LoopbackReply{200,
                                         "OK",
                                         {{"X-Adtype", "json"}},
                                         "{\"title\":\"Orbit Run\",\"ctatext\":\"Install\",\"mainimage\":\"" +
                                             image + "\",\"imptracker\":[\"" + server.Url("/bridge/imp") +
                                             "\"],\"clktracker\":[\"" + server.Url("/bridge/imp") + "\"]}"});
    const std::string unit = FreshUnit("native");
    AdBridgeRequestNativeAd(unit.c_str(), "age:9");
    Advance(5);
    EXPECT_THAT(TakeEvents(), ElementsAre("nativeAdDidLoadAd(" + unit + ")"));
    EXPECT_STREQ(AdBridgeGetNativeAdTitle(unit.c_str()), "Orbit Run");
    EXPECT_EQ(std::string(AdBridgeGetNativeAdImageURL(unit.c_str())), image);
    // The payload has no link for this getter: it answers the ctatext value.
    EXPECT_STREQ(AdBridgeGetNativeAdClickURL(unit.c_str()), "Install");
    // A getter also sends its text to the scripts, in the order of the calls above.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("nativeAdGetAdTitle(Orbit Run)", "nativeAdGetAdImageURL(" + image + ")",
                            "nativeAdGetAdClickURL(Install)"));
    std::vector<std::string> paths;
    for (const LoopbackRequest& request : server.Requests())
        paths.push_back(request.Path());
    EXPECT_THAT(paths, Contains("/bridge/main.png")) << "precached before the ad was reported";
    // Both trackers point at this one path, so its absence covers the click as well as the
    // impression.
    EXPECT_THAT(paths, testing::Not(Contains("/bridge/imp"))) << "shown is not counted";
}
} // namespace
