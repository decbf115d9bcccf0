// Banners made through the entry points, loaded from the loopback ad server
// by a stand-in creative, and laid out on a 320 × 480 screen.

#include "publisher/bridges/PublisherBridges.h"
#include "tests/publisher/bridges/AdnexaManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
using testing::Contains;
using testing::ElementsAre;

class BannerBridgeTest : public AdnexaManagerTest
{
protected:
    BannerBridgeTest() { server.Answer("/m/ad", Ad("html")); }
};

TEST_F(BannerBridgeTest, EachBannerStandsWhereItsTypeAndPositionPutItOnceLoaded)
{
    const struct
    {
        const char* name;
        int32_t type, position, fifth, sixth, width, height;
        bool readjust;
        foundation::Rect expected;
        int expectedMask;
    } cases[] = {
        {"medium rectangle at the bottom centre", 1, 5, 0, 0, 0, 0, false, {10, 230, 300, 250}, 13},
        // The fifth argument is the top margin, the sixth the left one.
        {"at the margins", 0, 7, 10, 20, 0, 0, false, {20, 10, 320, 50}, 0},
        {"custom size at the margins", 0, 7, 10, 20, 200, 40, false, {20, 10, 200, 40}, 0},
        // The custom size comes before the origin: the banner ends at the
        // right edge rather than starting 320 points from it.
        {"custom size top right, readjusted", 0, 2, 0, 0, 100, 50, true, {220, 0, 100, 50}, 33},
        {"custom type, centred", 9, 3, 0, 0, 100, 60, false, {110, 210, 100, 60}, 45},
        {"unknown position keeps the origin", 1, 8, 0, 0, 0, 0, false, {0, 0, 300, 250}, 0},
    };
    for (const auto& c : cases)
    {
        const std::string unit = FreshUnit("banner");
        AdBridgeCreateBanner(c.type, c.position, unit.c_str(), "", c.fifth, c.sixth, c.width, c.height);
        const std::shared_ptr<adnexa::MPAdView> view = manager.bannerForAdUnit(unit);
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->GetSuperview(), root->view.get()) << c.name;
        Advance(5);
        if (c.readjust)
            AdBridgeReadjustAdPosition(unit.c_str());
        EXPECT_EQ(view->GetFrame(), c.expected) << c.name;
        EXPECT_EQ(view->autoresizingMask, c.expectedMask) << c.name;
        EXPECT_FALSE(view->hidden) << c.name;
        EXPECT_THAT(TakeEvents(), ElementsAre("adViewDidLoadAd(" + unit + ")")) << c.name;
    }
}

TEST_F(BannerBridgeTest, ASecondBannerOfAnAdUnitReplacesTheFirstAndOnlyShowOneShows)
{
    const std::string unit = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    const std::shared_ptr<adnexa::MPAdView> first = manager.bannerForAdUnit(unit);
    const size_t count = manager.bannerCount();
    AdBridgeCreateBanner(1, 5, unit.c_str(), "", 0, 0, 0, 0);
    const std::shared_ptr<adnexa::MPAdView> second = manager.bannerForAdUnit(unit);
    ASSERT_NE(second, first);
    EXPECT_EQ(manager.bannerCount(), count);
    EXPECT_EQ(first->GetSuperview(), nullptr);
    EXPECT_TRUE(first->hidden);
    Advance(5);
    // Only the banner that replaced the first answers, and stands as its type says.
    EXPECT_THAT(TakeEvents(), ElementsAre("adViewDidLoadAd(" + unit + ")"));
    EXPECT_EQ(second->GetFrame(), (foundation::Rect{10, 230, 300, 250}));

    AdBridgeShowBanner(unit.c_str(), 2);
    EXPECT_TRUE(second->hidden) << "any value but 1 hides";
    AdBridgeShowBanner(unit.c_str(), 1);
    EXPECT_FALSE(second->hidden);

    AdBridgeDestroyBanner(unit.c_str());
    EXPECT_EQ(manager.bannerForAdUnit(unit), nullptr);
    EXPECT_EQ(manager.bannerCount(), count - 1);
    AdBridgeDestroyBanner(unit.c_str());
    AdBridgeShowBanner(unit.c_str(), 1);
    EXPECT_EQ(manager.bannerCount(), count - 1);
}

TEST_F(BannerBridgeTest, HideAndDestroyRemovesTheBannerOnceAndAFailureHidesIt)
{
    const std::string unit = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    const std::shared_ptr<adnexa::MPAdView> view = manager.bannerForAdUnit(unit);
    manager.hideBanner(unit, true);
    manager.hideBanner(unit, true);
    EXPECT_EQ(manager.bannerForAdUnit(unit), nullptr);
    EXPECT_EQ(view->GetSuperview(), nullptr);
    Advance(5);
    EXPECT_THAT(TakeEvents(), testing::IsEmpty()) << "a destroyed banner no longer reports";

    server.Answer("/m/ad", LoopbackReply{500, "Internal Server Error", {}, ""});
    const std::string failing = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, failing.c_str(), "", 0, 0, 0, 0);
    Advance(5);
    EXPECT_TRUE(manager.bannerForAdUnit(failing)->hidden);
    EXPECT_THAT(TakeEvents(), ElementsAre("adViewDidFailToLoadAd(" + failing + ")"));
}

// A banner whose ad asks to close goes as hide-and-destroy takes it; the
// close of a banner another of its ad unit replaced leaves the new one.
TEST_F(BannerBridgeTest, ABannerWhoseAdAsksToCloseIsHiddenAndDestroyed)
{
    const std::string unit = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    const std::shared_ptr<adnexa::MPAdView> replaced = manager.bannerForAdUnit(unit);
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    const std::shared_ptr<adnexa::MPAdView> shown = manager.bannerForAdUnit(unit);
    ASSERT_NE(shown, replaced);
    EXPECT_TRUE(manager.adViewShouldClose(*replaced));
    EXPECT_EQ(manager.bannerForAdUnit(unit), shown);

    EXPECT_TRUE(manager.adViewShouldClose(*shown));
    EXPECT_EQ(manager.bannerForAdUnit(unit), nullptr);
    EXPECT_EQ(shown->GetSuperview(), nullptr);
    EXPECT_TRUE(shown->hidden);
}

// A full-screen view opened from a banner pauses the player until it closes;
// a close without an open leaves another view's pause alone.
TEST_F(BannerBridgeTest, AModalFromABannerPausesUntilItClosesAndAStrayCloseResumesNothing)
{
    const std::string unit = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    Advance(5);
    TakeEvents();
    adnexa::MPAdView& view = *manager.bannerForAdUnit(unit);
    manager.willPresentModalViewForAd(view);
    manager.didDismissModalViewForAd(view);
    EXPECT_THAT(TakeEvents(), ElementsAre("paused", "resumed"));

    foundation::BeginModalPause();
    manager.didDismissModalViewForAd(view);
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    foundation::EndModalPause();
}

TEST_F(BannerBridgeTest, RefreshingAllBannersLoadsEachAgain)
{
    const std::string one = FreshUnit("banner");
    const std::string two = FreshUnit("banner");
    AdBridgeCreateBanner(0, 0, one.c_str(), "", 0, 0, 0, 0);
    AdBridgeCreateBanner(0, 4, two.c_str(), "", 0, 0, 0, 0);
    Advance(5);
    const size_t before = RequestTimes("/m/ad").size();
    TakeEvents();
    AdBridgeRefreshAllBanners();
    Advance(5);
    EXPECT_GE(RequestTimes("/m/ad").size(), before + 2);
    const std::vector<std::string> events = TakeEvents();
    EXPECT_THAT(events, Contains("adViewDidLoadAd(" + one + ")"));
    EXPECT_THAT(events, Contains("adViewDidLoadAd(" + two + ")"));
}
} // namespace

namespace
{
// A listener that answers at once, inside the load's own report, by
// destroying the banner that reported (under AddressSanitizer a banner freed
// inside its own callback shows here).
TEST_F(BannerBridgeTest, ABannerDestroyedInsideItsOwnLoadReportIsGoneAndTheOthersGoOn)
{
    const std::string doomed = FreshUnit("banner");
    const std::string other = FreshUnit("banner");
    static std::string s_Doomed;
    s_Doomed = doomed;
    foundation::EngineHooks hooks = foundation::GetEngineHooks();
    const auto recording = hooks.sendMessage;
    static decltype(hooks.sendMessage) s_Recording;
    s_Recording = recording;
    hooks.sendMessage = [](const char* gameObject, const char* method, const char* message)
    {
        s_Recording(gameObject, method, message);
        if (std::string(method) == "adViewDidLoadAd" && message == s_Doomed)
            AdBridgeDestroyBanner(message);
    };
    foundation::SetEngineHooks(hooks);
    AdBridgeCreateBanner(0, 0, doomed.c_str(), "", 0, 0, 0, 0);
    AdBridgeCreateBanner(0, 6, other.c_str(), "", 0, 0, 0, 0);
    Advance(5);
    EXPECT_EQ(manager.bannerForAdUnit(doomed), nullptr);
    ASSERT_NE(manager.bannerForAdUnit(other), nullptr);
    EXPECT_EQ(manager.bannerForAdUnit(other)->GetFrame(), (foundation::Rect{0, 430, 320, 50}));
    Advance(60);
    EXPECT_THAT(TakeEvents(), Contains("adViewDidLoadAd(" + other + ")"));
}
} // namespace
