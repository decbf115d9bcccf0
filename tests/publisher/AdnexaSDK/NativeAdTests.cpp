#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPNativeAd;
using testing::ElementsAre;

std::shared_ptr<MPNativeAd> RenderedAd(const std::shared_ptr<StandInNativeAdapter>& adapter)
{
    // Renderer and size are set before the ad is returned, because the tests ask for a view at
    // once and read 300 and 250 back from its frame.
    const std::shared_ptr<MPNativeAd> ad = MPNativeAd::initWithAdAdapter(adapter);
    ad->renderer = std::make_shared<PlainViewRenderer>();
    ad->updateAdViewSize({300, 250});
    return ad;
}

// Each rendering replaces the content; the adapter hears of the container
// once, at the first.
TEST(NativeAd, RenderingReplacesTheContentAndTellsTheAdapterOfTheContainerOnce)
{
    const auto adapter = std::make_shared<StandInNativeAdapter>();
    const std::shared_ptr<MPNativeAd> ad = RenderedAd(adapter);
    const std::shared_ptr<foundation::View> container = ad->retrieveAdViewWithError(nullptr);
    ASSERT_EQ(container, ad->associatedView());
    ASSERT_EQ(container->GetSubviews().size(), 1u);
    // Kept as a bare address for comparing with the second rendering's view; nothing is read
    // through it once that rendering has run.
    const foundation::View* first = container->GetSubviews()[0].get();
    EXPECT_EQ(first->GetFrame().width, 300);
    EXPECT_EQ(ad->retrieveAdViewWithError(nullptr), container);
    ASSERT_EQ(container->GetSubviews().size(), 1u);
    EXPECT_NE(container->GetSubviews()[0].get(), first);
    // Two renderings have happened by now, so a single entry proves that the second one did not
    // attach again.
    EXPECT_THAT(adapter->attachedTo, ElementsAre(container.get()));
    EXPECT_TRUE(container->clipsToBounds);
}

TEST(NativeAd, AViewForMeasuringHasTheContainersSizeAndStaysOutOfIt)
{
    const auto adapter = std::make_shared<StandInNativeAdapter>();
    const std::shared_ptr<MPNativeAd> ad = RenderedAd(adapter);
    const std::shared_ptr<foundation::View> measured = ad->retrieveAdViewForSizeCalculationWithError(nullptr);
    ASSERT_NE(measured, nullptr);
    EXPECT_EQ(measured->GetFrame().height, 250);
    EXPECT_EQ(measured->GetSuperview(), nullptr);
    EXPECT_TRUE(ad->associatedView()->GetSubviews().empty());
    EXPECT_TRUE(adapter->attachedTo.empty());
}

TEST(NativeAd, ARendererThatGivesNoViewHandsBackItsErrorAndTheAdapterHearsNothing)
{
    class NoViewRenderer : public adnexa::MPNativeAdRenderer
    {
        std::shared_ptr<foundation::View>
        retrieveViewWithAdapterError(const std::shared_ptr<adnexa::MPNativeAdAdapter>&,
                                     adnexa::ErrorValue* error) override
        {
            *error = adnexa::MPNativeAdError(adnexa::MPNativeAdErrorNoAdapter);
            return nullptr;
        }
    };
    const auto adapter = std::make_shared<StandInNativeAdapter>();
    // RenderedAd is not used here, since it would install a renderer that does give a view.
    const std::shared_ptr<MPNativeAd> ad = MPNativeAd::initWithAdAdapter(adapter);
    ad->renderer = std::make_shared<NoViewRenderer>();
    adnexa::ErrorValue error;
    EXPECT_EQ(ad->retrieveAdViewWithError(&error), nullptr);
    EXPECT_EQ(error.code, adnexa::MPNativeAdErrorNoAdapter);
    EXPECT_TRUE(adapter->attachedTo.empty());
}

// The identifiers count the ads a process makes, one by one.
TEST(NativeAd, EachNewAdTakesTheNextIdentifier)
{
    const auto first = MPNativeAd::initWithAdAdapter(std::make_shared<StandInNativeAdapter>());
    const auto second = MPNativeAd::initWithAdAdapter(std::make_shared<StandInNativeAdapter>());
    // Only the difference is checked, because other tests in the same process may have made ads
    // before.
    EXPECT_EQ(std::stoul(second->adIdentifier()), std::stoul(first->adIdentifier()) + 1);
}
} // namespace
