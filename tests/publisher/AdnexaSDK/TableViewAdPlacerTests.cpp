/*
 * Runs an ad placer over a small table in virtual time and checks the translation between two ways
 * of counting rows: the application's content rows, and the table's adjusted rows, which include
 * the ads. The fixture gives the table its data source and delegate, then makes the placer, then
 * reloads, so that the table's questions pass through the placer. Ads come in with LoadAndFill,
 * which each test calls before it looks at rows. The mp_ helpers speak in content rows, the
 * table's and the placer's own methods in adjusted ones.
 */
#include "publisher/AdnexaSDK/MPTableViewAdPlacer.h"
#include "publisher/AdnexaSDK/MPTableViewAdditions.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/ListViewFixtures.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
using namespace adnexa;
using adnexa::MPTableViewAdPlacer;
using foundation::IndexPath;
using foundation::TableView;
using foundation::TableViewRowAnimation;
using testing::ElementsAre;

// A table of ten 44-point content rows, 220 points high, served by a placer
// that wants ads at adjusted rows 1, 4 and 12 (after the last item), with
// ads from the loopback ad server.
class TableViewAdPlacerTest : public AdCycleOnVirtualTime
{
protected:
    TableViewAdPlacerTest()
    {
        server.Answer("/m/ad", Ad("json"));
        table->dataSource = rows;
        table->delegate = tableDelegate;
        auto positioning = adnexa::MPClientAdPositioning::positioning();
        // Ten items with ads at 1 and 4 fill rows 0 to 11, so an ad at 12 would have to follow the
        // last item and is left out.
        for (const uint64_t row : {1u, 4u, 12u})
            positioning->addFixedIndexPath({0, row});
        placer = MPTableViewAdPlacer::placerWithTableViewViewControllerAdPositioningRendererConfigurations(
            table, {}, *positioning, {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})});
        table->ReloadData();
    }
    // The animation setting belongs to the process, not to this table, so it is turned on again
    // for the next test even when a test stops halfway.
    ~TableViewAdPlacerTest() override { foundation::View::SetAnimationsEnabled(true); }

    // Loads and lets the visible-row report fill ads.
    void LoadAndFill()
    {
        placer->loadAdsForAdUnitID("table-unit");
        Settle();
        for (int tick = 0; tick < 4; ++tick)
            Advance(0.25, 0.25);
    }

    StandInNativeCustomEvents nativeEvents;
    std::shared_ptr<TableView> table = std::make_shared<TableView>(foundation::Rect{0, 0, 320, 220});
    // One count per section. The table holds its data source weakly, so the fixture has to keep it
    // alive.
    std::shared_ptr<CountedRows> rows = std::make_shared<CountedRows>(std::vector<uint64_t>{10});
    std::shared_ptr<RecordingTableDelegate> tableDelegate = std::make_shared<RecordingTableDelegate>();
    std::shared_ptr<MPTableViewAdPlacer> placer;
};

TEST_F(TableViewAdPlacerTest, TenContentRowsAndTwoAdsShowTwelveAndTheApplicationSeesOnlyItsRows)
{
    LoadAndFill();
    EXPECT_EQ(table->NumberOfRowsInSection(0), 12u) << "ads at rows 1 and 4; none after the last item";
    EXPECT_EQ(table->GetInconsistentUpdates(), 0);
    for (const IndexPath& path : rows->askedForCells)
        EXPECT_LT(path.row, 10u);
    // At 44 points a row, 220 points show adjusted rows 0 to 4. Rows 1 and 4 are ads, so rows 0, 2
    // and 3 remain, which are items 0, 1 and 2.
    EXPECT_THAT(mp_indexPathsForVisibleRows(*table),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}));
    EXPECT_EQ(mp_indexPathForRowAtPoint(*table, 10, 50), std::nullopt) << "row 1 is an ad";
    // y 100 lies in adjusted row 2 (88 to 132), which is item 1 because one ad stands before it.
    // Item 3 below stands behind both ads at row 5, and 5 * 44 = 220.
    EXPECT_EQ(mp_indexPathForRowAtPoint(*table, 10, 100), (IndexPath{0, 1}));
    EXPECT_EQ(mp_rectForRowAtIndexPath(*table, {0, 3}).y, 220.0f);
    EXPECT_EQ(table->RectForRowAtIndexPath({0, 1}).height, 44.0f) << "an ad's renderer without a size handler";
    EXPECT_EQ(mp_visibleCells(*table).size(), 3u);
    EXPECT_EQ(table->dataSource.lock()->TitleForHeaderInSection(*table, 1), "Section 1") << "the section untranslated";
}

TEST_F(TableViewAdPlacerTest, ATappedAdRowIsDeselectedAtOnceAndTheApplicationHearsOnlyContentRows)
{
    LoadAndFill();
    table->TapRowAtIndexPath({0, 1});
    EXPECT_EQ(table->IndexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->LastDeselectionAnimated());
    EXPECT_TRUE(tableDelegate->selected.empty());
    // One ad stands before adjusted row 3, so the application hears of item 3 - 1 = 2.
    table->TapRowAtIndexPath({0, 3});
    EXPECT_THAT(tableDelegate->selected, ElementsAre(IndexPath{0, 2}));
    EXPECT_EQ(mp_indexPathForSelectedRow(*table), (IndexPath{0, 2}));

    EXPECT_EQ(placer->TitleForDeleteConfirmationButtonForRowAtIndexPath(*table, {0, 1}), "Delete");
    EXPECT_EQ(placer->EditingStyleForRowAtIndexPath(*table, {0, 1}), foundation::TableViewCellEditingStyle::None);
    EXPECT_EQ(placer->EditingStyleForRowAtIndexPath(*table, {0, 0}), foundation::TableViewCellEditingStyle::Delete);
    EXPECT_EQ(placer->CanMoveRowAtIndexPath(*table, {0, 0}), false);
    EXPECT_EQ(placer->HeightForRowAtIndexPath(*table, {0, 0}), 44.0f);
}

TEST_F(TableViewAdPlacerTest, OnlyAnAdInsertedWithinTheVisibleRowsIsAnimated)
{
    // 100 points show rows 0 to 2: the ad at row 1 arrives in view, the one at row 4, which starts
    // at 176, does not.
    table->SetFrame({0, 0, 320, 100});
    table->ReloadData();
    LoadAndFill();
    std::vector<std::pair<uint64_t, bool>> inserted;
    for (const TableView::Update& update : table->GetUpdates())
    {
        if (update.kind == TableView::Update::Kind::InsertRows)
            inserted.emplace_back(update.indexPaths.at(0).row, update.animationsEnabled);
        EXPECT_EQ(update.animation, TableViewRowAnimation::Middle);
    }
    EXPECT_THAT(inserted, ElementsAre(std::pair<uint64_t, bool>{1, true}, std::pair<uint64_t, bool>{4, false}));
    EXPECT_TRUE(foundation::View::AreAnimationsEnabled()) << "the setting comes back";
}

TEST_F(TableViewAdPlacerTest, DeletingTheLastRowsTakesTheAdsAfterThemInTheSameUpdate)
{
    rows->rows = {4};
    table->ReloadData();
    LoadAndFill();
    ASSERT_EQ(table->NumberOfRowsInSection(0), 6u);
    // The data source has to report the new count before the deletion is announced, or the update
    // would not add up.
    rows->rows = {2};
    mp_deleteRowsAtIndexPaths(*table, {{0, 2}, {0, 3}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->GetInconsistentUpdates(), 0);
    EXPECT_EQ(table->NumberOfRowsInSection(0), 3u) << "the ad before item 3 went with it";
    // The six rows were item, ad, item, item, ad, item. Items 2 and 3 are rows 3 and 5, and the ad
    // between them goes in an update of its own just before theirs. Both updates count rows as
    // they stood before the deletion, hence 5 and not 4.
    const TableView::Update& stranded = table->GetUpdates().at(table->GetUpdates().size() - 2);
    EXPECT_EQ(stranded.kind, TableView::Update::Kind::DeleteRows);
    EXPECT_THAT(stranded.indexPaths, ElementsAre(IndexPath{0, 4}));
    EXPECT_FALSE(stranded.animationsEnabled);
    EXPECT_THAT(table->GetUpdates().back().indexPaths, ElementsAre(IndexPath{0, 3}, IndexPath{0, 5}));

    rows->rows = {3};
    mp_insertRowsAtIndexPaths(*table, {{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->GetInconsistentUpdates(), 0);
    // The new first item moves the ad from row 1 to row 2, so item 1 has the same number in both
    // countings and both calls must give the same cell.
    EXPECT_EQ(mp_cellForRowAtIndexPath(*table, {0, 1}), table->CellForRowAtIndexPath({0, 1}))
        << "item 1 stands in front of the ad";
}
} // namespace
