/*
 * Lays out a small collection view and checks item frames, visible items and the bookkeeping of
 * inserts and deletes. The view asks its data source for the count and the cells, and its delegate
 * for sizes, falling back to the layout's item size. After each update it compares the count it
 * expects with the one the data source gives, so a test must change the source's count to match.
 */
#include "platform/foundation/CollectionView.h"
#include "platform/foundation/RunLoop.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
using foundation::CollectionView;
using foundation::IndexPath;
using foundation::Rect;
using testing::ElementsAre;

class Items : public foundation::CollectionViewDataSource
{
public:
    uint64_t NumberOfItemsInSection(CollectionView&, uint64_t) override { return count; }
    std::shared_ptr<foundation::CollectionViewCell> CellForItemAtIndexPath(CollectionView& view,
                                                                           const IndexPath& path) override
    {
        // The identifier must be the one the fixture registers a factory for.
        return view.DequeueReusableCellWithReuseIdentifierForIndexPath("item", path);
    }
    // Tests change this directly, to agree or disagree with the updates they announce.
    uint64_t count = 7;
};

class WideThird : public foundation::CollectionViewDelegate
{
public:
    std::optional<foundation::Size> SizeForItemAtIndexPath(CollectionView&, foundation::CollectionViewFlowLayout&,
                                                           const IndexPath& path) override
    {
        if (path.row == 2)
            return foundation::Size{300, 20};
        // No value means the layout's itemSize applies, here 100 x 50.
        return std::nullopt;
    }
};

struct CollectionFixture
{
    CollectionFixture()
    {
        view->GetLayout()->itemSize = {100, 50};
        view->dataSource = items;
        view->delegate = sizes;
        view->RegisterCellFactory("item", [](const std::string& id)
                                  { return std::make_shared<foundation::CollectionViewCell>(id); });
        // Comes last, so that the first load already sees the sizes, the source, the delegate and
        // the cell factory.
        view->ReloadData();
    }
    std::shared_ptr<CollectionView> view = std::make_shared<CollectionView>(Rect{0, 0, 320, 100});
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<WideThird> sizes = std::make_shared<WideThird>();
};

TEST(CollectionView, ItemsFillLinesLeftToRightAtTheirSizesAndScrollIntoView)
{
    CollectionFixture f;
    // In a width of 320, items 0 and 1 reach x 200, so the 300-wide item 2 moves to a line of its
    // own at y 50. It is 20 high, which puts items 3 to 5 at y 70 and item 6 at y 120.
    EXPECT_EQ(f.view->LayoutAttributesForItemAtIndexPath({0, 1}), (Rect{100, 0, 100, 50}));
    EXPECT_EQ(f.view->LayoutAttributesForItemAtIndexPath({0, 2}), (Rect{0, 50, 300, 20})) << "too wide for the line";
    EXPECT_EQ(f.view->LayoutAttributesForItemAtIndexPath({0, 6}), (Rect{0, 120, 100, 50}));
    EXPECT_THAT(f.view->IndexPathsForVisibleItems(),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}, IndexPath{0, 3}, IndexPath{0, 4},
                            IndexPath{0, 5}));
    f.view->SetContentOffset(100);
    // Item 2 ends at y 70 and has left the screen, while the line of items 3 to 5 reaches down to
    // 120 and still shows.
    EXPECT_THAT(f.view->IndexPathsForVisibleItems(),
                ElementsAre(IndexPath{0, 3}, IndexPath{0, 4}, IndexPath{0, 5}, IndexPath{0, 6}));
    // The point is level with item 6, but that item ends at x 100, so the rest of its line belongs
    // to no item.
    EXPECT_EQ(f.view->IndexPathForItemAtPoint(250, 130), std::nullopt);
}

TEST(CollectionView, ABatchIsCheckedAsOneUpdateAndCompletesOnALaterTurn)
{
    CollectionFixture f;
    // The source gives its final count before the batch: 7 items less 2 deleted plus 1 inserted
    // make 6. Checked one by one, the steps would not have matched it.
    f.items->count = 6;
    bool completed = false;
    f.view->PerformBatchUpdates(
        [&]
        {
            f.view->DeleteItemsAtIndexPaths({{0, 0}, {0, 1}});
            f.view->InsertItemsAtIndexPaths({{0, 5}});
        },
        [&](bool finished) { completed = finished; });
    EXPECT_EQ(f.view->GetInconsistentUpdates(), 0);
    EXPECT_FALSE(completed);
    foundation::RunLoop::Main().RunTurn();
    EXPECT_TRUE(completed);

    f.view->InsertItemsAtIndexPaths({{0, 0}});
    EXPECT_EQ(f.view->GetInconsistentUpdates(), 1) << "the data source still says 6";
    // After a mismatch the view takes the source's count, not the 7 its own sum would give.
    EXPECT_EQ(f.view->NumberOfItemsInSection(0), 6u);
}
} // namespace
