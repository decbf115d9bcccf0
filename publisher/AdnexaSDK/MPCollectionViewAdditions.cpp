/*
 * Lets the application use a collection view in terms of its own content while ads are mixed in. A
 * registry maps a view to its attached placer, and the helpers look the placer up on every call.
 * Paths going into the view are turned from original to adjusted, and paths coming out are turned
 * back. Calls that change content also update the stream placer, and there the order of
 * translation, stream update and view update matters. The registry has no lock, so all of this
 * belongs on the main thread.
 */
#include "publisher/AdnexaSDK/MPCollectionViewAdditions.h"

#include "publisher/AdnexaSDK/Internal/MPPlacerPathTranslation.h"
#include "publisher/AdnexaSDK/MPCollectionViewAdPlacer.h"

#include <map>

namespace adnexa
{
namespace
{
using foundation::CollectionView;
using foundation::IndexPath;

// The collection views' attached placers, not owned.
std::map<const CollectionView*, std::weak_ptr<MPCollectionViewAdPlacer>>& attachedPlacers()
{
    // Keyed by the view's address. A live placer owns its view, so the address cannot be reused
    // while its entry is live, and the placer's destructor erases the entry unless another placer
    // has taken it over.
    static std::map<const CollectionView*, std::weak_ptr<MPCollectionViewAdPlacer>> placers;
    return placers;
}

std::shared_ptr<MPStreamAdPlacer> streamOf(const CollectionView& collectionView)
{
    const std::shared_ptr<MPCollectionViewAdPlacer> placer = mp_adPlacer(collectionView);
    return placer ? placer->streamAdPlacer() : nullptr;
}
} // namespace

void mp_setAdPlacer(CollectionView& collectionView, const std::shared_ptr<MPCollectionViewAdPlacer>& placer)
{
    // Attaching replaces an earlier entry for the same view; null detaches, and does nothing when
    // there is no entry.
    if (placer)
        attachedPlacers()[&collectionView] = placer;
    else
        attachedPlacers().erase(&collectionView);
}

std::shared_ptr<MPCollectionViewAdPlacer> mp_adPlacer(const CollectionView& collectionView)
{
    const auto found = attachedPlacers().find(&collectionView);
    // An entry whose placer has been destroyed locks to null, the same answer as no entry at all.
    // The placer's destructor relies on this.
    return found == attachedPlacers().end() ? nullptr : found->second.lock();
}

void mp_setDataSource(CollectionView& collectionView, std::weak_ptr<foundation::CollectionViewDataSource> dataSource)
{
    // With a placer attached, the view's slot must go on holding the placer, so only the object
    // behind it changes. Writing to the view directly would cut the placer out, and ads would no
    // longer be served.
    if (const auto placer = mp_adPlacer(collectionView))
        placer->originalDataSource = std::move(dataSource);
    else
        collectionView.dataSource = std::move(dataSource);
}

std::shared_ptr<foundation::CollectionViewDataSource> mp_dataSource(const CollectionView& collectionView)
{
    const auto placer = mp_adPlacer(collectionView);
    // Answers the application's own object, not the placer that occupies the view's slot; null if
    // that object has gone.
    return placer ? placer->originalDataSource.lock() : collectionView.dataSource.lock();
}

void mp_setDelegate(CollectionView& collectionView, std::weak_ptr<foundation::CollectionViewDelegate> delegate)
{
    if (const auto placer = mp_adPlacer(collectionView))
        placer->originalDelegate = std::move(delegate);
    else
        collectionView.delegate = std::move(delegate);
}

std::shared_ptr<foundation::CollectionViewDelegate> mp_delegate(const CollectionView& collectionView)
{
    const auto placer = mp_adPlacer(collectionView);
    return placer ? placer->originalDelegate.lock() : collectionView.delegate.lock();
}

void mp_reloadData(CollectionView& collectionView) { collectionView.ReloadData(); }
void mp_reloadSections(CollectionView& collectionView, const std::set<uint64_t>& sections)
{
    // Section numbers are the same with and without ads, so they need no translation.
    collectionView.ReloadSections(sections);
}

std::optional<IndexPath> mp_indexPathForItemAtPoint(const CollectionView& collectionView, float x, float y)
{
    return MPOriginalPath(streamOf(collectionView), collectionView.IndexPathForItemAtPoint(x, y));
}

std::optional<IndexPath> mp_indexPathForCell(const CollectionView& collectionView,
                                             const foundation::CollectionViewCell& cell)
{
    return MPOriginalPath(streamOf(collectionView), collectionView.IndexPathForCell(cell));
}

std::vector<IndexPath> mp_indexPathsForVisibleItems(const CollectionView& collectionView)
{
    return MPOriginalPaths(streamOf(collectionView), collectionView.IndexPathsForVisibleItems());
}

std::vector<IndexPath> mp_indexPathsForSelectedItems(const CollectionView& collectionView)
{
    return MPOriginalPaths(streamOf(collectionView), collectionView.IndexPathsForSelectedItems());
}

std::shared_ptr<foundation::CollectionViewCell> mp_cellForItemAtIndexPath(const CollectionView& collectionView,
                                                                          const IndexPath& path)
{
    return collectionView.CellForItemAtIndexPath(MPAdjustedPath(streamOf(collectionView), path));
}

std::optional<foundation::Rect> mp_layoutAttributesForItemAtIndexPath(const CollectionView& collectionView,
                                                                      const IndexPath& path)
{
    return collectionView.LayoutAttributesForItemAtIndexPath(MPAdjustedPath(streamOf(collectionView), path));
}

std::vector<std::shared_ptr<foundation::CollectionViewCell>> mp_visibleCells(const CollectionView& collectionView)
{
    std::vector<std::shared_ptr<foundation::CollectionViewCell>> cells;
    // Going through original paths and back is what leaves the ad cells out. The second step
    // translates to adjusted paths again, and paths for which the view has no cell are skipped.
    for (const IndexPath& path : mp_indexPathsForVisibleItems(collectionView))
    {
        if (auto cell = mp_cellForItemAtIndexPath(collectionView, path))
            cells.push_back(std::move(cell));
    }
    return cells;
}

std::shared_ptr<foundation::CollectionViewCell>
mp_dequeueReusableCellWithReuseIdentifierForIndexPath(CollectionView& collectionView, const std::string& reuseIdentifier,
                                                      const IndexPath& path)
{
    // The application's data source is called with original paths and passes them on here, whereas
    // the view knows its items by adjusted ones.
    return collectionView.DequeueReusableCellWithReuseIdentifierForIndexPath(
        reuseIdentifier, MPAdjustedPath(streamOf(collectionView), path));
}

void mp_selectItemAtIndexPath(CollectionView& collectionView, const std::optional<IndexPath>& path, bool animated)
{
    // A missing path is handed on as missing rather than translated, so the view still sees a
    // request to select nothing.
    collectionView.SelectItemAtIndexPath(
        path ? std::optional<IndexPath>(MPAdjustedPath(streamOf(collectionView), *path)) : std::nullopt, animated);
}

void mp_deselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& path, bool animated)
{
    collectionView.DeselectItemAtIndexPath(MPAdjustedPath(streamOf(collectionView), path), animated);
}

void mp_scrollToItemAtIndexPath(CollectionView& collectionView, const IndexPath& path, bool animated)
{
    collectionView.ScrollToItemAtIndexPath(MPAdjustedPath(streamOf(collectionView), path), animated);
}

void mp_insertSections(CollectionView& collectionView, const std::set<uint64_t>& sections)
{
    // The stream placer is updated first, so that if the view asks its data source for counts
    // while applying the change, the placer already answers for the new sections. Deleting and
    // moving sections keep the same order.
    if (const auto stream = streamOf(collectionView))
        stream->insertSections(sections);
    collectionView.InsertSections(sections);
}

void mp_deleteSections(CollectionView& collectionView, const std::set<uint64_t>& sections)
{
    if (const auto stream = streamOf(collectionView))
        stream->deleteSections(sections);
    collectionView.DeleteSections(sections);
}

void mp_moveSection(CollectionView& collectionView, uint64_t from, uint64_t to)
{
    if (const auto stream = streamOf(collectionView))
        stream->moveSectionToSection(from, to);
    collectionView.MoveSectionToSection(from, to);
}

void mp_insertItemsAtIndexPaths(CollectionView& collectionView, const std::vector<IndexPath>& paths)
{
    const std::shared_ptr<MPStreamAdPlacer> stream = streamOf(collectionView);
    // Insertion paths describe the state after the change, so the stream placer shifts its ads
    // before the paths are translated. With an ad at item 2, inserting originals 1 and 2 moves the
    // ad to 4 and the new items are adjusted 1 and 2; translated beforehand, original 2 would have
    // come out as 3.
    if (stream)
        stream->insertItemsAtIndexPaths(paths);
    collectionView.InsertItemsAtIndexPaths(MPAdjustedPaths(stream, paths));
}

void mp_deleteItemsAtIndexPaths(CollectionView& collectionView, const std::vector<IndexPath>& paths)
{
    collectionView.PerformBatchUpdates(
        [&]
        {
            const std::shared_ptr<MPStreamAdPlacer> stream = streamOf(collectionView);
            // Deletion is the reverse of insertion: the paths name items as they now stand in the
            // view, so they are translated before the stream placer moves its ads. With an ad at
            // item 2, original 2 is adjusted 3. Doing both updates inside one batch lets the view
            // apply them as a single change.
            const std::vector<IndexPath> adjustedPaths = MPAdjustedPaths(stream, paths);
            if (stream)
                stream->deleteItemsAtIndexPaths(paths);
            collectionView.DeleteItemsAtIndexPaths(adjustedPaths);
        },
        nullptr);
}

void mp_reloadItemsAtIndexPaths(CollectionView& collectionView, const std::vector<IndexPath>& paths)
{
    collectionView.ReloadItemsAtIndexPaths(MPAdjustedPaths(streamOf(collectionView), paths));
}

void mp_moveItemAtIndexPath(CollectionView& collectionView, const IndexPath& from, const IndexPath& to)
{
    const std::shared_ptr<MPStreamAdPlacer> stream = streamOf(collectionView);
    // Both ends are translated while the ads are still where the view shows them; once the stream
    // placer has recorded the move, the same originals could map to other items.
    const IndexPath adjustedFrom = MPAdjustedPath(stream, from);
    const IndexPath adjustedTo = MPAdjustedPath(stream, to);
    if (stream)
        stream->moveItemAtIndexPathToIndexPath(from, to);
    collectionView.MoveItemAtIndexPathToIndexPath(adjustedFrom, adjustedTo);
}
} // namespace adnexa
