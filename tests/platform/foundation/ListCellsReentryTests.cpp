// A list view's delegate may change the data and reload while the list is
// still taking cells off screen: the cells the outer pass was walking must
// neither be walked after the reload freed them nor land on screen twice.
#include "platform/foundation/CollectionView.h"
#include "platform/foundation/TableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
using foundation::IndexPath;

// Callers must name both types, because a lambda argument does not let the compiler deduce Cell
// through std::function. The list must also have a factory for the dequeued identifier, so that a
// cell still comes once the reusable ones run out.
template <class List, class Cell>
void ExpectEachShownCellOnceAndNoneAlsoReusable(List& list,
                                                const std::function<std::shared_ptr<Cell>()>& dequeue)
{
    const std::vector<std::shared_ptr<Cell>> shown = list.VisibleCells();
    // Plain pointers are enough here: the shown vector keeps its cells alive, so no new cell can
    // take the address of one of them during the check.
    std::set<const Cell*> distinct;
    for (const auto& cell : shown)
    {
        distinct.insert(cell.get());
        EXPECT_EQ(cell->GetSuperview(), &list) << "a shown cell sits in its list";
    }
    EXPECT_EQ(distinct.size(), shown.size()) << "no cell shows at two paths";
    // What the list hands out for reuse is off screen.
    for (size_t i = 0; i < shown.size() + 2; ++i)
    {
        // Asking two more times than there are shown cells gives one that was wrongly also kept
        // for reuse a chance to surface, rather than trusting the first cell handed out.
        const std::shared_ptr<Cell> reused = dequeue();
        ASSERT_NE(reused, nullptr);
        EXPECT_EQ(distinct.count(reused.get()), 0u) << "a shown cell is handed out for reuse";
    }
}

// One object is both data source and delegate, so the callback about a leaving cell can change the
// row count that the next reload asks for. It stays passive until a test sets reloadOnLeave.
class ShrinkingRows : public foundation::TableViewDataSource, public foundation::TableViewDelegate
{
public:
    uint64_t NumberOfRowsInSection(foundation::TableView&, uint64_t) override { return rows; }
    std::shared_ptr<foundation::TableViewCell> CellForRowAtIndexPath(foundation::TableView& table,
                                                                     const IndexPath&) override
    {
        // Cells come from the table's own reuse store, so cells put aside by one pass can return
        // in the next, which is where a double use would arise.
        return table.DequeueReusableCellWithIdentifier("row");
    }
    // The first cell to leave makes the data shrink and the list reload.
    bool DidEndDisplayingCellForRowAtIndexPath(foundation::TableView& table, foundation::TableViewCell&,
                                               const IndexPath&) override
    {
        if (!reloadOnLeave)
            return true;
        // Cleared before the reload, since that reload may take cells off screen and arrive here
        // again; with the flag still set it would reload without end.
        reloadOnLeave = false;
        // The count has to change first, so that the nested reload already lays out two rows.
        rows = 2;
        table.ReloadData();
        return true;
    }
    uint64_t rows = 10;
    bool reloadOnLeave = false;
};

// The same arrangement for the collection view: armed once, it cuts the items to two and reloads
// from inside the callback.
class ShrinkingItems : public foundation::CollectionViewDataSource, public foundation::CollectionViewDelegate
{
public:
    uint64_t NumberOfItemsInSection(foundation::CollectionView&, uint64_t) override { return items; }
    std::shared_ptr<foundation::CollectionViewCell>
    CellForItemAtIndexPath(foundation::CollectionView& collection, const IndexPath& path) override
    {
        return collection.DequeueReusableCellWithReuseIdentifierForIndexPath("item", path);
    }
    bool DidEndDisplayingCellForItemAtIndexPath(foundation::CollectionView& collection,
                                                foundation::CollectionViewCell&, const IndexPath&) override
    {
        if (!reloadOnLeave)
            return true;
        // As with the table, the flag goes down before the reload so that a nested call returns at
        // once.
        reloadOnLeave = false;
        items = 2;
        collection.ReloadData();
        return true;
    }
    uint64_t items = 10;
    bool reloadOnLeave = false;
};

TEST(ListCellsReentry, AReloadFromACellLeavingTheTableLeavesEveryCellEitherShownOnceOrReusable)
{
    auto table = std::make_shared<foundation::TableView>(foundation::Rect{0, 0, 320, 200});
    auto rows = std::make_shared<ShrinkingRows>();
    table->dataSource = rows;
    table->delegate = rows;
    table->RegisterCellFactory("row", [](const std::string& id)
                               { return std::make_shared<foundation::TableViewCell>(id); });
    table->ReloadData();
    // Five of the ten rows fit the 200-high view, so several cells are on screen to be taken off
    // by the next reload.
    ASSERT_EQ(table->VisibleCells().size(), 5u);

    // Armed only after the first layout, so that the nested reload strikes while shown cells are
    // being removed.
    rows->reloadOnLeave = true;
    rows->rows = 9;
    table->ReloadData();
    // A flag still set would mean the callback never ran, and the checks below would prove nothing
    // about reentry.
    EXPECT_FALSE(rows->reloadOnLeave);
    // Two is the count set inside the callback. The outer reload began with nine rows and must not
    // put its own cells on top of the nested result.
    EXPECT_EQ(table->VisibleCells().size(), 2u);
    ExpectEachShownCellOnceAndNoneAlsoReusable<foundation::TableView, foundation::TableViewCell>(
        *table, [&] { return table->DequeueReusableCellWithIdentifier("row"); });
}

TEST(ListCellsReentry, AReloadFromACellLeavingTheCollectionLeavesEveryCellEitherShownOnceOrReusable)
{
    auto collection = std::make_shared<foundation::CollectionView>(foundation::Rect{0, 0, 320, 200});
    auto items = std::make_shared<ShrinkingItems>();
    collection->dataSource = items;
    collection->delegate = items;
    collection->RegisterCellFactory("item", [](const std::string& id)
                                    { return std::make_shared<foundation::CollectionViewCell>(id); });
    collection->ReloadData();
    // How many items fit depends on the layout, so no exact number is asked for; more than two is
    // needed for the later drop to two to mean anything.
    ASSERT_GT(collection->VisibleCells().size(), 2u);

    items->reloadOnLeave = true;
    // Nine is what the outer reload starts from, and the callback lowers it to two during that
    // reload.
    items->items = 9;
    collection->ReloadData();
    // Confirms that the nested reload took place before its result is judged.
    EXPECT_FALSE(items->reloadOnLeave);
    EXPECT_EQ(collection->VisibleCells().size(), 2u);
    ExpectEachShownCellOnceAndNoneAlsoReusable<foundation::CollectionView, foundation::CollectionViewCell>(
        *collection,
        [&] {
            // This dequeue also wants a path; the first item's serves for each request, since the
            // check looks only at which cell comes back.
            return collection->DequeueReusableCellWithReuseIdentifierForIndexPath("item", {0, 0});
        });
}
} // namespace
