#pragma once
// The table view as the application addresses it while an ad placer serves
// it: content rows by original paths, and content changes that keep the
// placer's stream in step. With no placer attached each helper is exactly the
// table's own operation. The attached placer is not owned. Main thread only.

#include "platform/foundation/TableView.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace adnexa
{
class MPTableViewAdPlacer;

void mp_setAdPlacer(foundation::TableView& tableView, const std::shared_ptr<MPTableViewAdPlacer>& placer);
std::shared_ptr<MPTableViewAdPlacer> mp_adPlacer(const foundation::TableView& tableView);

// The placer's original objects while one is attached.
void mp_setDataSource(foundation::TableView& tableView, std::weak_ptr<foundation::TableViewDataSource> dataSource);
std::shared_ptr<foundation::TableViewDataSource> mp_dataSource(const foundation::TableView& tableView);
void mp_setDelegate(foundation::TableView& tableView, std::weak_ptr<foundation::TableViewDelegate> delegate);
std::shared_ptr<foundation::TableViewDelegate> mp_delegate(const foundation::TableView& tableView);

void mp_reloadData(foundation::TableView& tableView);
void mp_beginUpdates(foundation::TableView& tableView);
void mp_endUpdates(foundation::TableView& tableView);
void mp_reloadSections(foundation::TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation);

foundation::Rect mp_rectForRowAtIndexPath(const foundation::TableView& tableView, const foundation::IndexPath& path);
// Null on an ad row.
std::optional<foundation::IndexPath> mp_indexPathForRowAtPoint(const foundation::TableView& tableView, float x, float y);
std::optional<foundation::IndexPath> mp_indexPathForCell(const foundation::TableView& tableView,
                                                         const foundation::TableViewCell& cell);
std::optional<foundation::IndexPath> mp_indexPathForSelectedRow(const foundation::TableView& tableView);
// Ad rows left out.
std::vector<foundation::IndexPath> mp_indexPathsForRowsInRect(const foundation::TableView& tableView,
                                                              const foundation::Rect& rect);
std::vector<foundation::IndexPath> mp_indexPathsForVisibleRows(const foundation::TableView& tableView);
std::vector<foundation::IndexPath> mp_indexPathsForSelectedRows(const foundation::TableView& tableView);
std::shared_ptr<foundation::TableViewCell> mp_cellForRowAtIndexPath(const foundation::TableView& tableView,
                                                                    const foundation::IndexPath& path);
// Content cells only, in the order of mp_indexPathsForVisibleRows.
std::vector<std::shared_ptr<foundation::TableViewCell>> mp_visibleCells(const foundation::TableView& tableView);

void mp_scrollToRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path,
                               foundation::TableViewScrollPosition position, bool animated);
void mp_selectRowAtIndexPath(foundation::TableView& tableView, const std::optional<foundation::IndexPath>& path,
                             bool animated, foundation::TableViewScrollPosition position);
void mp_deselectRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path, bool animated);
std::shared_ptr<foundation::TableViewCell> mp_dequeueReusableCellWithIdentifierForIndexPath(
    foundation::TableView& tableView, const std::string& reuseIdentifier, const foundation::IndexPath& path);

void mp_insertSections(foundation::TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation);
void mp_deleteSections(foundation::TableView& tableView, const std::set<uint64_t>& sections,
                       foundation::TableViewRowAnimation animation);
void mp_moveSection(foundation::TableView& tableView, uint64_t from, uint64_t to);
void mp_insertRowsAtIndexPaths(foundation::TableView& tableView, const std::vector<foundation::IndexPath>& paths,
                               foundation::TableViewRowAnimation animation);
// Ad rows the deletion strands go in the same update.
void mp_deleteRowsAtIndexPaths(foundation::TableView& tableView, const std::vector<foundation::IndexPath>& paths,
                               foundation::TableViewRowAnimation animation);
void mp_reloadRowsAtIndexPaths(foundation::TableView& tableView, const std::vector<foundation::IndexPath>& paths,
                               foundation::TableViewRowAnimation animation);
void mp_moveRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& from,
                           const foundation::IndexPath& to);
} // namespace adnexa
