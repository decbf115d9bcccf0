// The content network's rewarded videos over its stand-in SDK (catalogue
// tests/fixtures/adnexa/placement-ads-catalogue.txt: "level-end" has a
// video, "shop" none, other names are unknown).

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/placementads/PlacementAds.h"
#include "publisher/AdnexaSDK/CustomEvents/OfferjetRewardedVideoCustomEvent.h"
#include "tests/publisher/AdnexaSDK/MediationAdapterRecorders.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::OfferjetRewardedVideoCustomEvent;
using foundation::Dictionary;
using testing::ElementsAre;
using testing::ElementsAreArray;

class OfferjetTest : public ::testing::Test
{
protected:
    OfferjetTest()
    {
        placementads::Reset();
        EXPECT_TRUE(placementads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) +
                                                "/adnexa/placement-ads-catalogue.txt"));
    }
    ~OfferjetTest() override { placementads::Reset(); }

    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    std::shared_ptr<OfferjetRewardedVideoCustomEvent> Requested(const Dictionary& info)
    {
        auto event = std::make_shared<OfferjetRewardedVideoCustomEvent>();
        // The delegate goes in before the request, since the answers are reported to it. One turn
        // of the main loop then brings the load's outcome, so callers may read the adapter at
        // once.
        event->delegate = adapter;
        event->requestRewardedVideoWithCustomEventInfo(info);
        NextTurn();
        return event;
    }

    std::shared_ptr<HeardRewardedAdapter> adapter = std::make_shared<HeardRewardedAdapter>();
};

TEST_F(OfferjetTest, ALoadEndsByWhatThePlacementHas)
{
    // An info without a name ends in -1200, a known name without a video in -1100, and an unknown
    // name keeps the placement SDK's own domain and code.
    const struct
    {
        Dictionary info;
        std::vector<std::string> heard;
    } cases[] = {
        {{{"name", "level-end"}}, {"loaded"}},
        {{{"name", "shop"}}, {"failed(AdnexaRewardedVideoAdsSDKDomain -1100)"}},
        {{{"name", "nowhere"}}, {"failed(PlacementAdsErrorDomain 404)"}},
        {{}, {"failed(AdnexaRewardedVideoAdsSDKDomain -1200)"}},
    };
    for (const auto& c : cases)
    {
        const auto event = Requested(c.info);
        // Take empties what was heard, so a pass compares one event's answers although the events
        // share an adapter.
        EXPECT_THAT(adapter->Take(), ElementsAreArray(c.heard)) << c.heard.front();
        if (event->placement())
            EXPECT_TRUE(event->placement()->Preload());
    }
}

TEST_F(OfferjetTest, AWatchedVideoRewardsTheUnspecifiedAmountBetweenAppearingAndDisappearing)
{
    const auto event = Requested({{"name", "level-end"}});
    event->presentRewardedVideoFromViewController(nullptr);
    NextTurn();
    EXPECT_TRUE(placementads::HasVideoAdDelegate()) << "from the content's appearance";
    placementads::CompleteVideoAd();
    event->placement()->DismissContent();
    EXPECT_FALSE(placementads::HasVideoAdDelegate());
    // A second completion after the content is dismissed must add nothing: the list below holds
    // exactly one reward.
    placementads::CompleteVideoAd();
    EXPECT_THAT(adapter->Take(), ElementsAre("loaded", "willAppear", "didAppear",
                                             "reward(MPAdnexaRewardedVideoRewardCurrencyTypeUnspecified 0)",
                                             "willDisappear", "didDisappear"));
}

TEST_F(OfferjetTest, PresentingWithoutContentFailsToPlayAndSpentContentExpires)
{
    const auto event = Requested({{"name", "level-end"}});
    adapter->Take();
    event->handleAdPlayedForCustomEventNetwork();
    EXPECT_THAT(adapter->Take(), testing::IsEmpty()) << "content is still there";

    // The same call is made again after the expiry: with content left it was silent, now it
    // reports expired. Presenting then fails at once, without a turn of the loop, and counts no
    // presentation.
    event->placement()->ExpireContent();
    event->handleAdPlayedForCustomEventNetwork();
    event->presentRewardedVideoFromViewController(nullptr);
    EXPECT_THAT(adapter->Take(),
                ElementsAre("expired", "failedToPlay(AdnexaRewardedVideoAdsSDKDomain -1100)"));
    EXPECT_EQ(event->placement()->Presentations(), 0);
}

TEST_F(OfferjetTest, AnEventLetGoHearsNothingMoreFromItsPlacement)
{
    // Requested is not used here, as its turn of the loop would deliver the load before the event
    // is let go.
    auto event = std::make_shared<OfferjetRewardedVideoCustomEvent>();
    event->delegate = adapter;
    event->requestRewardedVideoWithCustomEventInfo({{"name", "level-end"}});
    // This reference keeps the placement in reach after the event is let go, so its weak delegate
    // can still be looked at.
    const std::shared_ptr<placementads::Placement> placement = event->placement();
    event->handleCustomEventInvalidated();
    NextTurn();
    EXPECT_TRUE(placement->delegate.expired());
    EXPECT_THAT(adapter->Take(), testing::IsEmpty());
}
} // namespace
