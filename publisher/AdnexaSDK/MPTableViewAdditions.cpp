/*
 * Gives the application a table view API that speaks in content rows, whether or not ads are mixed
 * in. A map from table to attached placer decides the route of a call: with a live placer, paths
 * going in are adjusted to table rows and paths coming out are turned back into content rows;
 * without one, the translation is handed a null stream placer. Calls that change content also tell
 * the stream placer, so its ad positions follow the content. Those changes must come through here,
 * and the order of adjusting, telling the stream placer and updating the table matters.
 */
#include "publisher/AdnexaSDK/MPTableViewAdditions.h"

#include "publisher/AdnexaSDK/Internal/MPPlacerPathTranslation.h"
#include "publisher/AdnexaSDK/MPTableViewAdPlacer.h"

#include <map>

namespace adnexa
{
namespace
{
using foundation::IndexPath;
using foundation::TableView;

// The table views' attached placers, not owned.
std::map<const TableView*, std::weak_ptr<MPTableViewAdPlacer>>& attachedPlacers()
{
    // Keyed by the table's address and holding weak pointers, so an entry keeps neither the table
    // nor the placer alive.
    static std::map<const TableView*, std::weak_ptr<MPTableViewAdPlacer>> placers;
    return placers;
}

// Null when no placer is attached or the attached one has been destroyed. The translation helpers
// below pass that null straight on, so the MPOriginalPath and MPAdjustedPath families have to
// accept it. The returned shared pointer keeps the stream placer alive for the length of the call.
std::shared_ptr<MPStreamAdPlacer> streamOf(const TableView& tableView)
{
    const std::shared_ptr<MPTableViewAdPlacer> placer = mp_adPlacer(tableView);
    return placer ? placer->streamAdPlacer() : nullptr;
}

std::optional<IndexPath> original(const TableView& tableView, const std::optional<IndexPath>& path)
{
    return MPOriginalPath(streamOf(tableView), path);
}

std::vector<IndexPath> originals(const TableView& tableView, const std::vector<IndexPath>& paths)
{
    return MPOriginalPaths(streamOf(tableView), paths);
}

// Example: with one ad at table row 2 of a section, content row 1 stays row 1, while content row 2
// becomes table row 3.
IndexPath adjusted(const TableView& tableView, const IndexPath& path)
{
    return MPAdjustedPath(streamOf(tableView), path);
}

std::vector<IndexPath> adjusted(const TableView& tableView, const std::vector<IndexPath>& paths)
{
    return MPAdjustedPaths(streamOf(tableView), paths);
}
} // namespace

// A null placer detaches the table by dropping its entry; a second placer for the same table
// replaces the first.
void mp_setAdPlacer(TableView& tableView, const std::shared_ptr<MPTableViewAdPlacer>& placer)
{
    if (placer)
        attachedPlacers()[&tableView] = placer;
    else
        attachedPlacers().erase(&tableView);
}

std::shared_ptr<MPTableViewAdPlacer> mp_adPlacer(const TableView& tableView)
{
    const auto found = attachedPlacers().find(&tableView);
    // The lock yields null once the placer is gone, so an expired entry reads the same as no
    // entry.
    return found == attachedPlacers().end() ? nullptr : found->second.lock();
}

// While a placer is attached it sits in the table's own slot, so the application's object is
// stored in the placer instead. Writing the slot directly would cut the placer off from the table.
void mp_setDataSource(TableView& tableView, std::weak_ptr<foundation::TableViewDataSource> dataSource)
{
    if (const auto placer = mp_adPlacer(tableView))
        placer->originalDataSource = std::move(dataSource);
    else
        tableView.dataSource = std::move(dataSource);
}

// Returns the application's object, not the placer that fills the slot, or null if that object no
// longer exists.
std::shared_ptr<foundation::TableViewDataSource> mp_dataSource(const TableView& tableView)
{
    const auto placer = mp_adPlacer(tableView);
    return placer ? placer->originalDataSource.lock() : tableView.dataSource.lock();
}

void mp_setDelegate(TableView& tableView, std::weak_ptr<foundation::TableViewDelegate> delegate)
{
    if (const auto placer = mp_adPlacer(tableView))
        placer->originalDelegate = std::move(delegate);
    else
        tableView.delegate = std::move(delegate);
}

std::shared_ptr<foundation::TableViewDelegate> mp_delegate(const TableView& tableView)
{
    const auto placer = mp_adPlacer(tableView);
    return placer ? placer->originalDelegate.lock() : tableView.delegate.lock();
}

void mp_reloadData(TableView& tableView) { tableView.ReloadData(); }
void mp_beginUpdates(TableView& tableView) { tableView.BeginUpdates(); }
void mp_endUpdates(TableView& tableView) { tableView.EndUpdates(); }
// Section numbers need no translation here or in the section calls below, because ads are added as
// rows and never as sections.
void mp_reloadSections(TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation)
{
    tableView.ReloadSections(sections, animation);
}

foundation::Rect mp_rectForRowAtIndexPath(const TableView& tableView, const IndexPath& path)
{
    return tableView.RectForRowAtIndexPath(adjusted(tableView, path));
}

std::optional<IndexPath> mp_indexPathForRowAtPoint(const TableView& tableView, float x, float y)
{
    return original(tableView, tableView.IndexPathForRowAtPoint(x, y));
}

std::optional<IndexPath> mp_indexPathForCell(const TableView& tableView, const foundation::TableViewCell& cell)
{
    return original(tableView, tableView.IndexPathForCell(cell));
}

std::optional<IndexPath> mp_indexPathForSelectedRow(const TableView& tableView)
{
    return original(tableView, tableView.IndexPathForSelectedRow());
}

std::vector<IndexPath> mp_indexPathsForRowsInRect(const TableView& tableView, const foundation::Rect& rect)
{
    return originals(tableView, tableView.IndexPathsForRowsInRect(rect));
}

std::vector<IndexPath> mp_indexPathsForVisibleRows(const TableView& tableView)
{
    return originals(tableView, tableView.IndexPathsForVisibleRows());
}

std::vector<IndexPath> mp_indexPathsForSelectedRows(const TableView& tableView)
{
    return originals(tableView, tableView.IndexPathsForSelectedRows());
}

std::shared_ptr<foundation::TableViewCell> mp_cellForRowAtIndexPath(const TableView& tableView, const IndexPath& path)
{
    return tableView.CellForRowAtIndexPath(adjusted(tableView, path));
}

// Starts from content paths so that ad cells stay out of the result. With an ad at table row 2 and
// table rows 1 to 3 visible, the paths are content rows 1 and 2, which are then looked up at table
// rows 1 and 3.
std::vector<std::shared_ptr<foundation::TableViewCell>> mp_visibleCells(const TableView& tableView)
{
    std::vector<std::shared_ptr<foundation::TableViewCell>> cells;
    for (const IndexPath& path : mp_indexPathsForVisibleRows(tableView))
    {
        // A row for which the table returns no cell is skipped, so the result can be shorter than
        // the list of visible paths.
        if (auto cell = mp_cellForRowAtIndexPath(tableView, path))
            cells.push_back(std::move(cell));
    }
    return cells;
}

void mp_scrollToRowAtIndexPath(TableView& tableView, const IndexPath& path,
                               foundation::TableViewScrollPosition position, bool animated)
{
    tableView.ScrollToRowAtIndexPath(adjusted(tableView, path), position, animated);
}

void mp_selectRowAtIndexPath(TableView& tableView, const std::optional<IndexPath>& path, bool animated,
                             foundation::TableViewScrollPosition position)
{
    // An absent path is passed on as absent, since there is nothing to adjust.
    tableView.SelectRowAtIndexPath(path ? std::optional<IndexPath>(adjusted(tableView, *path)) : std::nullopt,
                                   animated, position);
}

void mp_deselectRowAtIndexPath(TableView& tableView, const IndexPath& path, bool animated)
{
    tableView.DeselectRowAtIndexPath(adjusted(tableView, path), animated);
}

std::shared_ptr<foundation::TableViewCell>
mp_dequeueReusableCellWithIdentifierForIndexPath(TableView& tableView, const std::string& reuseIdentifier,
                                                 const IndexPath& path)
{
    return tableView.DequeueReusableCellWithIdentifierForIndexPath(reuseIdentifier, adjusted(tableView, path));
}

void mp_insertSections(TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation)
{
    // The stream placer is told before the table, because the table's data source is the placer,
    // whose answers depend on the stream placer's arithmetic. Row counts asked for during the
    // update must already reflect the change.
    if (const auto stream = streamOf(tableView))
        stream->insertSections(sections);
    tableView.InsertSections(sections, animation);
}

void mp_deleteSections(TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation)
{
    if (const auto stream = streamOf(tableView))
        stream->deleteSections(sections);
    tableView.DeleteSections(sections, animation);
}

void mp_moveSection(TableView& tableView, uint64_t from, uint64_t to)
{
    if (const auto stream = streamOf(tableView))
        stream->moveSectionToSection(from, to);
    tableView.MoveSectionToSection(from, to);
}

void mp_insertRowsAtIndexPaths(TableView& tableView, const std::vector<IndexPath>& paths,
                               foundation::TableViewRowAnimation animation)
{
    // The stream placer goes first here for a second reason: the paths name rows as they stand
    // after the insertion, so they can be adjusted only once the ads have shifted to make room.
    if (const auto stream = streamOf(tableView))
        stream->insertItemsAtIndexPaths(paths);
    tableView.InsertRowsAtIndexPaths(adjusted(tableView, paths), animation);
}

void mp_deleteRowsAtIndexPaths(TableView& tableView, const std::vector<IndexPath>& paths,
                               foundation::TableViewRowAnimation animation)
{
    // The batch opens before the stream placer is told, because deleting content can also remove
    // ads, which it reports to the table placer through adPlacerDidRemoveAdsAtIndexPaths. Any row
    // changes made there join the same update as the content rows.
    mp_beginUpdates(tableView);
    // Adjusted before the stream placer changes, the reverse of insertion: the table needs the
    // rows where they are now. With an ad at table row 2, deleting content row 2 must remove table
    // row 3, and that mapping may differ after the deletion.
    const std::vector<IndexPath> adjustedPaths = adjusted(tableView, paths);
    if (const auto stream = streamOf(tableView))
        stream->deleteItemsAtIndexPaths(paths);
    tableView.DeleteRowsAtIndexPaths(adjustedPaths, animation);
    mp_endUpdates(tableView);
}

void mp_reloadRowsAtIndexPaths(TableView& tableView, const std::vector<IndexPath>& paths,
                               foundation::TableViewRowAnimation animation)
{
    tableView.ReloadRowsAtIndexPaths(adjusted(tableView, paths), animation);
}

void mp_moveRowAtIndexPath(TableView& tableView, const IndexPath& from, const IndexPath& to)
{
    // Both ends are adjusted against the ad positions from before the move, so these two lines
    // must stay ahead of the call that changes them.
    const IndexPath adjustedFrom = adjusted(tableView, from);
    const IndexPath adjustedTo = adjusted(tableView, to);
    if (const auto stream = streamOf(tableView))
        stream->moveItemAtIndexPathToIndexPath(from, to);
    tableView.MoveRowAtIndexPathToIndexPath(adjustedFrom, adjustedTo);
}
} // namespace adnexa
