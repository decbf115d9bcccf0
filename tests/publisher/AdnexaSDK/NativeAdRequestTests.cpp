/*
 * Runs whole native ad requests against a loopback server on virtual time and checks how each one
 * ends. A test sets the server's answer, starts a request with a handler, lets Settle carry the
 * work through, then reads the outcomes, the targets the server saw and the custom events that
 * were made. What an event does is scripted in nativeEvents, and both the script and the answer
 * have to be in place before the work that uses them runs.
 */
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPNativeAdRequest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// One call of the completion handler, copied out so that it can be checked after the request is
// gone. Holding the ad here keeps it alive until outcomes is cleared.
struct Outcome
{
    std::shared_ptr<adnexa::MPNativeAd> ad;
    long code = 0; // 0: loaded
    std::string description;
};

class NativeAdRequestTest : public AdCycleOnVirtualTime
{
protected:
    // Without a renderer the configuration list is empty, so no custom event class can be matched
    // to one.
    std::shared_ptr<MPNativeAdRequest> Request(bool withRenderer = true)
    {
        std::vector<adnexa::MPNativeAdRendererConfiguration> configurations;
        if (withRenderer)
            configurations.push_back(
                PlainViewRenderer::Configuration({"OtherNativeCustomEvent", "MPAdnexaNativeCustomEvent"}));
        return MPNativeAdRequest::requestWithAdUnitIdentifier("native-unit", std::move(configurations));
    }

    // The handler captures the fixture and not the request, so it adds no owner to the request.
    // The lifetime test at the end depends on that.
    MPNativeAdRequest::CompletionHandler Recorder()
    {
        return [this](const std::shared_ptr<MPNativeAdRequest>& request,
                      const std::shared_ptr<adnexa::MPNativeAd>& ad,
                      const std::optional<adnexa::ErrorValue>& error)
        {
            EXPECT_NE(request, nullptr);
            // The two sides must differ. An ad without an error gives false and true, an error
            // without an ad gives true and false; both together, or neither, give equal values and
            // fail.
            EXPECT_NE(ad == nullptr, !error) << "either an ad or an error";
            outcomes.push_back({ad, error ? error->code : 0, error ? error->description : ""});
        };
    }

    std::vector<std::string> Targets() const
    {
        std::vector<std::string> targets;
        for (const LoopbackRequest& request : server.Requests())
            targets.push_back(request.target);
        return targets;
    }

    // A native answer; the stand-in custom event ignores the body.
    static LoopbackReply Native(std::vector<std::pair<std::string, std::string>> fields = {})
    {
        fields.emplace_back("X-Imptracker", "http://127.0.0.1:1/server-imp");
        return Ad("json", std::move(fields));
    }

    // Registers the event class when the fixture is built and unregisters it when the fixture
    // goes, so scripts and events made do not carry over between tests.
    StandInNativeCustomEvents nativeEvents;
    std::vector<Outcome> outcomes;
};

TEST_F(NativeAdRequestTest, TheURLAsksForTheKnownDesiredAssetsAndASequenceOnlyWhenStartedWithOne)
{
    // An answer without an ad is enough, because the URL is read right after the start and the
    // request then only has to end.
    server.Answer("/m/ad", Ad("clear"));
    struct Case
    {
        std::set<std::string> assets;
        std::optional<int32_t> sequence;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The first row desires a title and a video, and only the title may be sent. The second shows
    // that sequence 0 is sent like any other, and that an empty set leaves the assets parameter
    // out. The third expects the names in the sorted order of the set.
    const std::vector<Case> cases = {
        {{"title", "video"}, std::nullopt, {"&assets=title", "nsv=4.6.0"}, {"&seq=", "video"}},
        {{}, 0, {"&seq=0"}, {"&assets="}},
        {{"ctatext", "title"}, 7, {"&assets=ctatext,title", "&seq=7"}, {}},
    };
    for (const Case& c : cases)
    {
        const auto request = Request();
        const auto targeting = adnexa::MPNativeAdRequestTargeting::targeting();
        targeting->setDesiredAssets(c.assets);
        request->setTargeting(targeting);
        // Asks whether the optional holds a value, not what the value is, so 0 also takes the
        // sequence start.
        if (c.sequence)
            request->startForAdSequenceWithCompletionHandler(*c.sequence, Recorder());
        else
            request->startWithCompletionHandler(Recorder());
        for (const std::string& text : c.present)
            EXPECT_THAT(request->URL(), HasSubstr(text));
        for (const std::string& text : c.absent)
            EXPECT_THAT(request->URL(), Not(HasSubstr(text)));
        Settle();
    }
    EXPECT_EQ(server.Requests().size(), cases.size());
}

TEST_F(NativeAdRequestTest, NoInventoryEndsWithoutACustomEventAndWithoutFollowingTheFailover)
{
    // The answer does name a failover, so the single target seen below means it was ignored, not
    // that there was none.
    server.Answer("/m/ad", Ad("clear", {{"X-Failurl", server.Url("/failover")}}));
    Request()->startWithCompletionHandler(Recorder());
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, adnexa::MPNativeAdErrorNoInventory);
    EXPECT_TRUE(nativeEvents.made.empty());
    EXPECT_THAT(Targets(), ElementsAre(HasSubstr("/m/ad")));
}

// The failures that never reach a custom event.
TEST_F(NativeAdRequestTest, AWarmingUpUnitAndAFailedConnectionEndAtOnceWithTheirOwnCodes)
{
    // The first answer would be a servable native ad but for its warm-up field. Both answers name
    // a failover, so the final count of 2 is one request per case.
    const std::vector<std::pair<LoopbackReply, long>> cases = {
        {Native({{"X-Warmup", "1"}, {"X-Failurl", server.Url("/failover")}}),
         adnexa::MPNativeAdErrorWarmingUp},
        {LoopbackReply{500, "Server Error", {{"X-Failurl", server.Url("/failover")}}, ""},
         adnexa::MPNativeAdErrorConnection},
    };
    for (const auto& [reply, code] : cases)
    {
        outcomes.clear();
        server.Answer("/m/ad", reply);
        Request()->startWithCompletionHandler(Recorder());
        Settle();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].code, code);
    }
    EXPECT_TRUE(nativeEvents.made.empty());
    EXPECT_EQ(server.Requests().size(), 2u) << "no failover followed";
}

// As the game's bridge once asked: no renderer can draw the served ad.
TEST_F(NativeAdRequestTest, WithoutRendererConfigurationsTheServedAdFailsOverThenEndsAsAnInvalidAnswer)
{
    // The first answer finds no renderer and leads to the failover; the second finds none either
    // and names nowhere further to go, so the request ends. Each answer logs the missing renderer
    // once, which makes 2.
    server.Answer("/m/ad", Native({{"X-Failurl", server.Url("/failover")}}));
    server.Answer("/failover", Native());
    Request(false)->startWithCompletionHandler(Recorder());
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, adnexa::MPNativeAdErrorInvalidServerResponse);
    EXPECT_EQ(outcomes[0].description, "Invalid ad server response");
    EXPECT_THAT(Targets(), ElementsAre(HasSubstr("/m/ad"), "/failover"));
    EXPECT_EQ(lines->CountContaining(
                  "Could not find renderer configuration for custom event class: MPAdnexaNativeCustomEvent"),
              2u);
    EXPECT_TRUE(nativeEvents.made.empty());
}

TEST_F(NativeAdRequestTest, ALoadedAdGainsTheAnswersTrackersItsRendererAndTheConfiguration)
{
    server.Answer("/m/ad", Native({{"X-Clickthrough", "http://127.0.0.1:1/server-click"}}));
    Request()->startWithCompletionHandler(Recorder());
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    const std::shared_ptr<adnexa::MPNativeAd> ad = outcomes[0].ad;
    ASSERT_NE(ad, nullptr);
    EXPECT_THAT(ad->impressionTrackerURLs,
                ElementsAre("http://127.0.0.1:1/imp", "http://127.0.0.1:1/server-imp"));
    EXPECT_THAT(ad->clickTrackerURLs,
                ElementsAre("http://127.0.0.1:1/click", "http://127.0.0.1:1/server-click"));
    EXPECT_NE(dynamic_cast<PlainViewRenderer*>(ad->renderer.get()), nullptr);
    const auto adapter = std::static_pointer_cast<StandInNativeAdapter>(ad->adAdapter());
    ASSERT_NE(adapter->configuration, nullptr);
    EXPECT_EQ(adapter->configuration->networkType, "json");
}

TEST_F(NativeAdRequestTest, AnAdLeftWithoutClickTrackersFailsAsInvalidTrackers)
{
    // The event copies this flag when it is made, so it is set before the request runs. The answer
    // has no click-through field, which leaves the ad without a click tracker from either side.
    nativeEvents.withClickTracker = false;
    server.Answer("/m/ad", Native());
    Request()->startWithCompletionHandler(Recorder());
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, adnexa::MPNativeAdErrorInvalidServerResponse);
    EXPECT_EQ(outcomes[0].description, "Invalid ad trackers");
}

TEST_F(NativeAdRequestTest, ASecondStartWhileLoadingCancelsTheFirstHandlerAtOnceAndGetsTheLoad)
{
    server.Answer("/m/ad", Native());
    const auto request = Request();
    std::vector<std::string> heard;
    request->startWithCompletionHandler(
        [&](const auto&, const auto& ad, const auto& error)
        { heard.push_back("first " + std::to_string(error ? error->code : 0) + (ad ? " ad" : "")); });
    request->startWithCompletionHandler(
        [&](const auto&, const auto& ad, const auto& error)
        { heard.push_back("second " + std::to_string(error ? error->code : 0) + (ad ? " ad" : "")); });
    // Checked before Settle, which shows that the first handler is called inside the second start
    // and does not wait for the server.
    EXPECT_THAT(heard, ElementsAre("first 3072"));
    Settle();
    EXPECT_THAT(heard, ElementsAre("first 3072", "second 0 ad"));
    // The second handler takes over the load under way, so two starts cost one request.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A custom event that failed and later reports a success (as a late image
// download would) cannot end the request that moved on to its failover.
TEST_F(NativeAdRequestTest, AFailedCustomEventsLateReportIsNotHeardAfterTheFailover)
{
    // Scripted by order of creation: the first event fails and sends the request to the failover,
    // the second stays silent and keeps it open, so outcomes is still empty after Settle.
    nativeEvents.loads = {NativeStandInLoad::Fails, NativeStandInLoad::StaysSilent};
    server.Answer("/m/ad", Native({{"X-Failurl", server.Url("/failover")}}));
    server.Answer("/failover", Native());
    Request()->startWithCompletionHandler(Recorder());
    Settle();
    ASSERT_EQ(nativeEvents.made.size(), 2u);
    EXPECT_TRUE(outcomes.empty());
    nativeEvents.made[0]->Load();
    EXPECT_TRUE(outcomes.empty());
    nativeEvents.made[1]->Load();
    // A report after the request has ended; the single outcome below shows that it is dropped.
    nativeEvents.made[1]->Fail();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].ad, nullptr);
}

// The caller keeps no reference: the load keeps the request, and the
// completion lets it go.
TEST_F(NativeAdRequestTest, ARequestNobodyHoldsLivesUntilItsCompletionAndNoLonger)
{
    server.Answer("/m/ad", Native());
    // Watches without owning, so it expires when the last owner lets go.
    std::weak_ptr<MPNativeAdRequest> watched;
    {
        const auto request = Request();
        watched = request;
        request->startWithCompletionHandler(Recorder());
    }
    EXPECT_FALSE(watched.expired());
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(watched.expired());

    // A caller that drops its own hold inside the handler.
    std::shared_ptr<MPNativeAdRequest> held = Request();
    watched = held;
    held->startWithCompletionHandler(
        [&](const auto& request, const auto&, const auto&)
        {
            // Compared before the reset, which empties held while the handler is still running.
            EXPECT_EQ(request, held);
            held.reset();
        });
    Settle();
    EXPECT_TRUE(watched.expired());
}
} // namespace
