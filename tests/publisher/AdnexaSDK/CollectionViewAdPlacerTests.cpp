/*
 * Drives a collection view of content items through an ad placer and checks the merged result:
 * frames, visible and selected items, and a batched deletion. Two kinds of index path run through
 * the tests. Calls on the collection view itself use adjusted positions, which count the ads,
 * while the mp_ functions and the application's delegate use content positions, which leave them
 * out. With both ads in place the row reads c0, ad, c1, c2, c3, ad, c4, c5, so content item 1 sits
 * at adjusted position 2.
 */
#include "publisher/AdnexaSDK/MPCollectionViewAdPlacer.h"
#include "publisher/AdnexaSDK/MPCollectionViewAdditions.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
using namespace adnexa;
using foundation::CollectionView;
using foundation::IndexPath;
using testing::ElementsAre;

class CountedItems : public foundation::CollectionViewDataSource
{
public:
    uint64_t NumberOfItemsInSection(CollectionView&, uint64_t) override { return items; }
    std::shared_ptr<foundation::CollectionViewCell> CellForItemAtIndexPath(CollectionView&, const IndexPath&) override
    {
        return std::make_shared<foundation::CollectionViewCell>("content");
    }
    // Tests change this count while the view is live; it has to agree with the content deletions
    // they then ask for.
    uint64_t items = 6;
};

class RecordingItemsDelegate : public foundation::CollectionViewDelegate
{
public:
    bool DidSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        selected.push_back(path);
        return true;
    }
    std::vector<IndexPath> selected;
};

// Six 100 x 50 items in a 320-point wide view; ads wanted before items 1
// and 4 (adjusted 1 and 5), from the loopback ad server.
class CollectionViewAdPlacerTest : public AdCycleOnVirtualTime
{
protected:
    CollectionViewAdPlacerTest()
    {
        server.Answer("/m/ad", Ad("json"));
        collection->GetLayout()->itemSize = {100, 50};
        collection->dataSource = items;
        collection->delegate = itemsDelegate;
        auto positioning = MPClientAdPositioning::positioning();
        positioning->addFixedIndexPath({0, 1});
        positioning->addFixedIndexPath({0, 5});
        placer = MPCollectionViewAdPlacer::placerWithCollectionViewViewControllerAdPositioningRendererConfigurations(
            collection, {}, *positioning, {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})});
        collection->ReloadData();
    }
    // The deletion test turns animations off for the whole process; turning them on here keeps a
    // test that stops early from affecting the next one.
    ~CollectionViewAdPlacerTest() override { foundation::View::SetAnimationsEnabled(true); }

    // Leaves both ads inserted, which is the starting point for the adjusted positions used by its
    // callers.
    void LoadAndFill()
    {
        placer->loadAdsForAdUnitID("collection-unit");
        Settle();
        for (int tick = 0; tick < 4; ++tick)
            Advance(0.25, 0.25);
    }

    StandInNativeCustomEvents nativeEvents;
    std::shared_ptr<CollectionView> collection = std::make_shared<CollectionView>(foundation::Rect{0, 0, 320, 400});
    std::shared_ptr<CountedItems> items = std::make_shared<CountedItems>();
    std::shared_ptr<RecordingItemsDelegate> itemsDelegate = std::make_shared<RecordingItemsDelegate>();
    std::shared_ptr<MPCollectionViewAdPlacer> placer;
};

TEST_F(CollectionViewAdPlacerTest, AdItemsSpanTheViewAtTheRenderersHeightAndContentKeepsTheLayoutsSize)
{
    Advance(0.25, 0.25);
    EXPECT_EQ(placer->streamAdPlacer()->topConsideredIndexPath(), (IndexPath{0, 0}))
        << "the visible items are reported from creation on";
    LoadAndFill();
    ASSERT_EQ(collection->NumberOfItemsInSection(0), 8u);
    EXPECT_EQ(collection->GetInconsistentUpdates(), 0);
    // Item 0 fills the row from 0 to 50, the ad takes the full 320 points and ends at 50 + 44 =
    // 94, and content item 1 starts there with its own 100 x 50 size.
    EXPECT_EQ(collection->LayoutAttributesForItemAtIndexPath({0, 1}), (foundation::Rect{0, 50, 320, 44}));
    EXPECT_EQ(mp_layoutAttributesForItemAtIndexPath(*collection, {0, 1}), (foundation::Rect{0, 94, 100, 50}));
    EXPECT_THAT(mp_indexPathsForVisibleItems(*collection).size(), 6u) << "ad items left out";
    // The point (200, 60) lies in the ad's band from 50 to 94, so no content item is found.
    EXPECT_EQ(mp_indexPathForItemAtPoint(*collection, 200, 60), std::nullopt);
}

TEST_F(CollectionViewAdPlacerTest, AnAdItemIsNeverLeftSelectedAndTheApplicationHearsOnlyItsItems)
{
    LoadAndFill();
    collection->allowsSelection = false;
    collection->TapItemAtIndexPath({0, 1});
    EXPECT_TRUE(collection->IndexPathsForSelectedItems().empty());
    collection->allowsSelection = true;
    // With selection allowed, the ad is deselected again without animation, and the delegate is
    // not told.
    collection->TapItemAtIndexPath({0, 1});
    EXPECT_TRUE(collection->IndexPathsForSelectedItems().empty());
    EXPECT_FALSE(collection->LastDeselectionAnimated());
    EXPECT_TRUE(itemsDelegate->selected.empty());
    collection->TapItemAtIndexPath({0, 2});
    EXPECT_THAT(itemsDelegate->selected, ElementsAre(IndexPath{0, 1}));
    EXPECT_THAT(mp_indexPathsForSelectedItems(*collection), ElementsAre(IndexPath{0, 1}));
}

TEST_F(CollectionViewAdPlacerTest, RemovedAdsLeaveAnimationsOffUntilTheirBatchHasCompleted)
{
    LoadAndFill();
    // The source shrinks from 6 to 4 before the two deletions, so the view finds matching counts.
    items->items = 4;
    mp_deleteItemsAtIndexPaths(*collection, {{0, 4}, {0, 5}});
    EXPECT_EQ(collection->GetInconsistentUpdates(), 0);
    // Eight items less two content items and one ad leave five.
    EXPECT_EQ(collection->NumberOfItemsInSection(0), 5u) << "the ad before item 4 went in the same batch";
    EXPECT_FALSE(foundation::View::AreAnimationsEnabled());
    Settle();
    EXPECT_TRUE(foundation::View::AreAnimationsEnabled());
}
} // namespace
