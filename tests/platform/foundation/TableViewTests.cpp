/*
 * Checks the table's row layout, its reuse of cells, its bookkeeping of updates and its selection.
 * The fixture joins a table to a data source whose row counts a test can change and to a delegate
 * that sets heights and redirects selections. Counts are changed before the matching insert,
 * delete or move is reported, since the table compares the reported changes with what the data
 * source then answers.
 */
#include "platform/foundation/TableView.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
using foundation::IndexPath;
using foundation::TableView;
using foundation::TableViewCell;
using testing::ElementsAre;

class Rows : public foundation::TableViewDataSource
{
public:
    uint64_t NumberOfRowsInSection(TableView&, uint64_t section) override { return counts[section]; }
    std::shared_ptr<TableViewCell> CellForRowAtIndexPath(TableView& table, const IndexPath&) override
    {
        ++cellsAsked;
        return table.DequeueReusableCellWithIdentifier("row");
    }
    std::optional<uint64_t> NumberOfSectionsInTableView(TableView&) override { return counts.size(); }
    std::vector<uint64_t> counts{5, 5};
    int cellsAsked = 0;
};

class Selections : public foundation::TableViewDelegate
{
public:
    // The outer optional holds a value in both cases; the inner one carries the choice. Row 0
    // gives an empty inner one, so nothing is selected, and any other row passes the selection to
    // the row below it, as from {0, 1} to {0, 2}.
    std::optional<std::optional<IndexPath>> WillSelectRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        if (path.row == 0)
            return std::optional<IndexPath>();
        return IndexPath{path.section, path.row + 1};
    }
    bool DidSelectRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        selected.push_back(path);
        return true;
    }
    // The unequal heights make the layout depend on the delegate: five rows take 50 + 100 + 3 * 50
    // = 300.
    std::optional<float> HeightForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        return path.row == 1 ? 100.0f : 50.0f;
    }
    std::vector<IndexPath> selected;
};

struct TableFixture
{
    // Data source, delegate and factory are in place before the reload, which needs them for
    // counts, heights and cells. The factory keeps the fixture's address, so a fixture must not be
    // copied or moved.
    TableFixture()
    {
        table->dataSource = rows;
        table->delegate = selections;
        table->RegisterCellFactory("row", [this](const std::string& id)
                                   {
                                       ++cellsMade;
                                       return std::make_shared<TableViewCell>(id);
                                   });
        table->ReloadData();
    }
    std::shared_ptr<TableView> table = std::make_shared<TableView>(foundation::Rect{0, 0, 320, 160});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<Selections> selections = std::make_shared<Selections>();
    int cellsMade = 0;
};

TEST(TableView, RowsLieAtTheDelegatesHeightsAndTheOffsetChoosesTheVisibleOnes)
{
    TableFixture f;
    EXPECT_EQ(f.table->RectForRowAtIndexPath({0, 1}), (foundation::Rect{0, 50, 320, 100}));
    EXPECT_EQ(f.table->RectForRowAtIndexPath({1, 0}), (foundation::Rect{0, 300, 320, 50}));
    // The view is 160 high. The rows start at 0, 50, 150 and 200, so the third is partly visible
    // and the fourth is not.
    EXPECT_THAT(f.table->IndexPathsForVisibleRows(), ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}));
    // A row owns its upper edge but not its lower one: row 1 covers 50 up to just below 150.
    EXPECT_EQ(f.table->IndexPathForRowAtPoint(10, 149.5f), (IndexPath{0, 1}));
    EXPECT_EQ(f.table->IndexPathForRowAtPoint(10, 150.0f), (IndexPath{0, 2}));

    // Now 290 to 450 is visible. Row {0, 4} ends at 300 and still shows, while {1, 2} starts at
    // exactly 450 and does not.
    f.table->SetContentOffset(290);
    EXPECT_THAT(f.table->IndexPathsForVisibleRows(), ElementsAre(IndexPath{0, 4}, IndexPath{1, 0}, IndexPath{1, 1}));
    EXPECT_EQ(f.cellsMade, 3) << "cells scrolled away are reused";
    EXPECT_EQ(f.rows->cellsAsked, 6);
    EXPECT_EQ(f.table->VisibleCells().size(), 3u);
    EXPECT_EQ(f.table->IndexPathForCell(*f.table->CellForRowAtIndexPath({1, 1})), (IndexPath{1, 1}));
    EXPECT_EQ(f.table->CellForRowAtIndexPath({0, 0}), nullptr);
}

TEST(TableView, AnUpdateTheDataSourceDoesNotConfirmIsCountedAsInconsistent)
{
    TableFixture f;
    // 5 + 1 = 6 and 5 - 1 = 4, so the counts agree once both changes of the batch are taken
    // together.
    f.rows->counts = {6, 4};
    f.table->BeginUpdates();
    f.table->InsertRowsAtIndexPaths({{0, 0}}, foundation::TableViewRowAnimation::Middle);
    f.table->DeleteRowsAtIndexPaths({{1, 4}}, foundation::TableViewRowAnimation::None);
    f.table->EndUpdates();
    EXPECT_EQ(f.table->GetInconsistentUpdates(), 0);
    EXPECT_EQ(f.table->GetUpdates().size(), 2u);

    // The new section with its two rows is reported, but section 1 also falls from 4 rows to 3,
    // and nothing reported that.
    f.rows->counts = {6, 3, 2};
    f.table->InsertSections({2}, foundation::TableViewRowAnimation::None);
    EXPECT_EQ(f.table->GetInconsistentUpdates(), 1) << "a row of section 1 went without a deletion";
    EXPECT_EQ(f.table->NumberOfSections(), 3u);
    // Without section 0, {6, 3, 2} leaves {3, 2}, and the move then turns that into {2, 3}. Both
    // agree, so the count stays at 1: after a mismatch the table goes on from the data source's
    // counts.
    f.rows->counts = {3, 2};
    f.table->DeleteSections({0}, foundation::TableViewRowAnimation::None);
    f.rows->counts = {2, 3};
    f.table->MoveSectionToSection(0, 1);
    EXPECT_EQ(f.table->GetInconsistentUpdates(), 1);
}

TEST(TableView, ATapSelectsTheRowTheDelegateChooses)
{
    TableFixture f;
    f.table->TapRowAtIndexPath({0, 0});
    EXPECT_TRUE(f.selections->selected.empty()) << "the delegate chose none";
    f.table->TapRowAtIndexPath({0, 1});
    EXPECT_THAT(f.selections->selected, ElementsAre(IndexPath{0, 2}));
    EXPECT_EQ(f.table->IndexPathForSelectedRow(), (IndexPath{0, 2}));
    f.table->TapRowAtIndexPath({1, 1});
    // The new selection replaces {0, 2} and does not join it.
    EXPECT_THAT(f.table->IndexPathsForSelectedRows(), ElementsAre(IndexPath{1, 2}));
}
} // namespace
