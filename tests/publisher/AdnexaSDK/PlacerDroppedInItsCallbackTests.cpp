// An application may let go of its stream placer from inside the placer's
// own callbacks: the placer is still in the middle of the call that made
// them, so it must stay alive until that call returns, and go then.
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using adnexa::MPIndexPath;
using adnexa::MPStreamAdPlacer;

// Holds the application's only reference and drops it on the first callback
// of the kind it waits for, noting whether the placer died right there.
class DroppingDelegate : public adnexa::MPStreamAdPlacerDelegate
{
public:
    void adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer&, const MPIndexPath&) override
    {
        if (dropOnLoad)
            drop();
    }
    void adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer&, const std::vector<MPIndexPath>&) override
    {
        if (!dropOnLoad)
            drop();
    }

    std::shared_ptr<MPStreamAdPlacer> owner;
    std::weak_ptr<MPStreamAdPlacer> watched;
    bool dropOnLoad = true;
    bool dropped = false;
    bool diedInsideTheCallback = false;

private:
    void drop()
    {
        if (!owner)
            return;
        owner.reset();
        dropped = true;
        diedInsideTheCallback = watched.expired();
    }
};

class PlacerDroppedInItsCallbackTest : public AdCycleOnVirtualTime
{
protected:
    PlacerDroppedInItsCallbackTest() { server.Answer("/m/ad", Ad("json")); }

    // A placer with ads wanted at rows 1 and 3 of 10, the ads loaded, owned
    // by the delegate alone.
    void Make(bool dropOnLoad)
    {
        auto positioning = adnexa::MPClientAdPositioning::positioning();
        positioning->addFixedIndexPath({0, 1});
        positioning->addFixedIndexPath({0, 3});
        delegate->owner =
            adnexa::MPInstanceProvider::sharedProvider()
                .buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
                    {}, *positioning,
                    {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})});
        delegate->watched = delegate->owner;
        delegate->dropOnLoad = dropOnLoad;
        delegate->owner->delegate = delegate;
        delegate->owner->setItemCountForSection(10, 0);
        delegate->owner->loadAdsForAdUnitID("stream-unit");
        Settle();
    }

    StandInNativeCustomEvents nativeEvents;
    std::shared_ptr<DroppingDelegate> delegate = std::make_shared<DroppingDelegate>();
};

TEST_F(PlacerDroppedInItsCallbackTest, APlacerDroppedInItsCallbackLivesUntilTheCallThatMadeItReturns)
{
    const struct
    {
        const char* call;
        bool dropOnLoad;
        std::function<void(MPStreamAdPlacer&)> run;
    } cases[] = {
        {"placing the visible rows' ads", true,
         [](MPStreamAdPlacer& placer) {
             placer.setVisibleIndexPaths({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
         }},
        {"loading another ad unit over placed ads", false,
         [](MPStreamAdPlacer& placer) { placer.loadAdsForAdUnitID("other-unit"); }},
    };
    for (const auto& c : cases)
    {
        Make(c.dropOnLoad);
        if (!c.dropOnLoad)
        {
            delegate->owner->setVisibleIndexPaths({{0, 0}, {0, 1}, {0, 2}});
            ASSERT_TRUE(delegate->owner->isAdAtIndexPath({0, 1})) << c.call << ": an ad is placed first";
        }
        // The call runs on a placer only the delegate holds, as on an
        // application's member.
        MPStreamAdPlacer* placer = delegate->owner.get();
        c.run(*placer);
        EXPECT_TRUE(delegate->dropped) << c.call;
        EXPECT_FALSE(delegate->diedInsideTheCallback) << c.call;
        EXPECT_TRUE(delegate->watched.expired()) << c.call << ": gone once the call returned";
        Settle();
    }
}
} // namespace
