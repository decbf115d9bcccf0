/*
 * Free functions that each take the collection view they act on, so nothing here holds state of
 * its own. An application attaches a placer, sets its data source and delegate through these
 * helpers, and from then on speaks in its own numbering. With one ad shown at row 2 of a section,
 * the content item whose original row is 2 stands at row 3 on screen, and callers still pass 2.
 * Lookups take the view as const; attaching, reloading, dequeuing, selecting, scrolling and
 * editing need it mutable.
 */
#pragma once
// The collection view as the application addresses it while an ad placer
// serves it: content items by original paths, and content changes that keep
// the placer's stream in step. With no placer attached each helper is
// exactly the collection view's own operation. The attached placer is not
// owned. Main thread only.

#include "platform/foundation/CollectionView.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace adnexa
{
class MPCollectionViewAdPlacer;

// Passing the placer here does not extend its life: the caller keeps its own reference for as long
// as ads should be served.
void mp_setAdPlacer(foundation::CollectionView& collectionView, const std::shared_ptr<MPCollectionViewAdPlacer>& placer);
std::shared_ptr<MPCollectionViewAdPlacer> mp_adPlacer(const foundation::CollectionView& collectionView);

// The weak pointer hands over no ownership, so the application must keep its data source alive
// itself. The same holds for the delegate below.
void mp_setDataSource(foundation::CollectionView& collectionView,
                      std::weak_ptr<foundation::CollectionViewDataSource> dataSource);
// The shared pointer keeps the object alive while the caller uses it. Test it for null first.
std::shared_ptr<foundation::CollectionViewDataSource> mp_dataSource(const foundation::CollectionView& collectionView);
void mp_setDelegate(foundation::CollectionView& collectionView, std::weak_ptr<foundation::CollectionViewDelegate> delegate);
std::shared_ptr<foundation::CollectionViewDelegate> mp_delegate(const foundation::CollectionView& collectionView);

void mp_reloadData(foundation::CollectionView& collectionView);
// A set holds each section once and in ascending order: 3, 1, 3 arrives as 1, 3.
void mp_reloadSections(foundation::CollectionView& collectionView, const std::set<uint64_t>& sections);

// Null on an ad item.
std::optional<foundation::IndexPath> mp_indexPathForItemAtPoint(const foundation::CollectionView& collectionView,
                                                                float x, float y);
std::optional<foundation::IndexPath> mp_indexPathForCell(const foundation::CollectionView& collectionView,
                                                         const foundation::CollectionViewCell& cell);
// Ad items left out.
std::vector<foundation::IndexPath> mp_indexPathsForVisibleItems(const foundation::CollectionView& collectionView);
std::vector<foundation::IndexPath> mp_indexPathsForSelectedItems(const foundation::CollectionView& collectionView);
std::shared_ptr<foundation::CollectionViewCell> mp_cellForItemAtIndexPath(const foundation::CollectionView& collectionView,
                                                                          const foundation::IndexPath& path);
// The answer is a rectangle alone, and can be empty, so check it before reading.
std::optional<foundation::Rect> mp_layoutAttributesForItemAtIndexPath(const foundation::CollectionView& collectionView,
                                                                      const foundation::IndexPath& path);
std::vector<std::shared_ptr<foundation::CollectionViewCell>> mp_visibleCells(const foundation::CollectionView& collectionView);
std::shared_ptr<foundation::CollectionViewCell> mp_dequeueReusableCellWithReuseIdentifierForIndexPath(
    foundation::CollectionView& collectionView, const std::string& reuseIdentifier, const foundation::IndexPath& path);

// Here the path may be absent, while deselecting and scrolling need a real one.
void mp_selectItemAtIndexPath(foundation::CollectionView& collectionView,
                              const std::optional<foundation::IndexPath>& path, bool animated);
void mp_deselectItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& path,
                                bool animated);
void mp_scrollToItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& path,
                                bool animated);

void mp_insertSections(foundation::CollectionView& collectionView, const std::set<uint64_t>& sections);
void mp_deleteSections(foundation::CollectionView& collectionView, const std::set<uint64_t>& sections);
void mp_moveSection(foundation::CollectionView& collectionView, uint64_t from, uint64_t to);
// Unlike the section sets, a vector keeps the caller's order and any repeated path.
void mp_insertItemsAtIndexPaths(foundation::CollectionView& collectionView,
                                const std::vector<foundation::IndexPath>& paths);
// Ad items the deletion strands go in the same batch.
void mp_deleteItemsAtIndexPaths(foundation::CollectionView& collectionView,
                                const std::vector<foundation::IndexPath>& paths);
void mp_reloadItemsAtIndexPaths(foundation::CollectionView& collectionView,
                                const std::vector<foundation::IndexPath>& paths);
void mp_moveItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& from,
                            const foundation::IndexPath& to);
} // namespace adnexa
