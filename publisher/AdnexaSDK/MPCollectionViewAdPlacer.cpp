/*
 * Puts itself between a collection view and the application's data source and delegate, so that
 * ads can appear among the content items. The view's calls arrive with adjusted paths, which count
 * ads; ad paths are answered here with help from the stream placer, and content paths are
 * translated to original ones and forwarded. In the other direction, the stream placer reports ads
 * loaded or removed, and these become insertions and deletions in the view. A repeating timer
 * keeps the stream placer informed of what is visible. The originals are weak references, so
 * forwarding has to cope with their absence.
 */
#include "publisher/AdnexaSDK/MPCollectionViewAdPlacer.h"

#include "publisher/AdnexaSDK/Internal/MPAdPlacerInvocation.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPViewAnimationsSetting.h"
#include "publisher/AdnexaSDK/MPCollectionViewAdditions.h"

namespace adnexa
{
namespace
{
using foundation::CollectionView;
using foundation::CollectionViewCell;
using foundation::CollectionViewDataSource;
using foundation::CollectionViewDelegate;
using foundation::IndexPath;
} // namespace

std::shared_ptr<MPCollectionViewAdPlacer> MPCollectionViewAdPlacer::placerWithCollectionViewViewControllerRendererConfigurations(
    std::shared_ptr<CollectionView> collectionView, std::weak_ptr<foundation::ViewController> viewController,
    std::vector<MPNativeAdRendererConfiguration> configurations)
{
    // The positioning is passed by reference, so whatever handle positioning() returns lives
    // through this call, as a temporary lasts until the end of the full expression.
    return placerWithCollectionViewViewControllerAdPositioningRendererConfigurations(
        std::move(collectionView), std::move(viewController), *MPServerAdPositioning::positioning(),
        std::move(configurations));
}

std::shared_ptr<MPCollectionViewAdPlacer>
MPCollectionViewAdPlacer::placerWithCollectionViewViewControllerAdPositioningRendererConfigurations(
    std::shared_ptr<CollectionView> collectionView, std::weak_ptr<foundation::ViewController> viewController,
    const MPAdPositioning& positioning, std::vector<MPNativeAdRendererConfiguration> configurations)
{
    // The constructor stores only the view; the rest is wired here because the stream placer, the
    // timer and the view's slots need a reference to a placer already owned by a shared_ptr.
    // `collectionView` is copied, not moved, as it is still used below.
    std::shared_ptr<MPCollectionViewAdPlacer> placer(new MPCollectionViewAdPlacer(collectionView));
    placer->m_StreamAdPlacer =
        MPInstanceProvider::sharedProvider().buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
            std::move(viewController), positioning, std::move(configurations));
    placer->m_StreamAdPlacer->delegate = placer;
    placer->m_InsertionTimer = MPTimer::timerWithTimeInterval(kUpdateVisibleCellsInterval, placer,
                                                              &MPCollectionViewAdPlacer::updateVisibleCells, true);
    // Set before the timer is scheduled. On Apple's run loops the common modes include the one
    // that is active while the user scrolls, which is when the visible items change.
    placer->m_InsertionTimer->runLoopMode = foundation::kCommonRunLoopModes;
    placer->m_InsertionTimer->scheduleNow();
    // The application's objects must be read before the slots are overwritten. In the reverse
    // order the placer would store itself as its own original and forward calls to itself without
    // end.
    placer->originalDataSource = collectionView->dataSource;
    placer->originalDelegate = collectionView->delegate;
    collectionView->dataSource = placer;
    collectionView->delegate = placer;
    // CellForItemAtIndexPath dequeues ad cells under this identifier, so the factory has to be
    // registered before the view asks for an ad item.
    collectionView->RegisterCellFactory(kCollectionViewAdPlacerReuseIdentifier, [](const std::string& identifier)
                                        { return std::make_shared<MPCollectionViewAdPlacerCell>(identifier); });
    // From here on the mp_ helpers find this placer and translate paths for the view.
    mp_setAdPlacer(*collectionView, placer);
    return placer;
}

MPCollectionViewAdPlacer::MPCollectionViewAdPlacer(std::shared_ptr<CollectionView> collectionView)
    : m_CollectionView(std::move(collectionView))
{
}

MPCollectionViewAdPlacer::~MPCollectionViewAdPlacer()
{
    if (m_InsertionTimer)
        m_InsertionTimer->invalidate();
    // The registry holds weak references, and this placer's own has already expired by now. Null
    // therefore means that the entry is ours or absent and can be erased; a live result is another
    // placer attached to the same view since, whose entry must stay. The view itself is still
    // valid, because members are destroyed after this body.
    if (mp_adPlacer(*m_CollectionView) == nullptr)
        mp_setAdPlacer(*m_CollectionView, nullptr);
}

void MPCollectionViewAdPlacer::loadAdsForAdUnitID(const std::string& adUnitID,
                                                  std::shared_ptr<MPNativeAdRequestTargeting> targeting)
{
    m_StreamAdPlacer->loadAdsForAdUnitID(adUnitID, std::move(targeting));
}

void MPCollectionViewAdPlacer::updateVisibleCells()
{
    // These are original paths, as the helper translates what the view reports. When there are
    // none, the stream placer is not called and keeps what it was last told.
    const std::vector<IndexPath> visible = mp_indexPathsForVisibleItems(*m_CollectionView);
    if (!visible.empty())
        m_StreamAdPlacer->setVisibleIndexPaths(visible);
}

uint64_t MPCollectionViewAdPlacer::NumberOfItemsInSection(CollectionView& collectionView, uint64_t section)
{
    const std::shared_ptr<CollectionViewDataSource> source = originalDataSource.lock();
    const uint64_t count = source ? source->NumberOfItemsInSection(collectionView, section) : 0;
    // The stream placer learns the content count before it is asked for the adjusted one, so both
    // refer to the same state. With 10 content items and 2 ads placed among them the view is told
    // 12; without a live data source the content count is 0.
    m_StreamAdPlacer->setItemCountForSection(count, section);
    return m_StreamAdPlacer->adjustedNumberOfItemsInSection(count, section);
}

std::shared_ptr<CollectionViewCell> MPCollectionViewAdPlacer::CellForItemAtIndexPath(CollectionView& collectionView,
                                                                                     const IndexPath& path)
{
    // Ad items never reach the application's data source: the cell comes from the placer's own
    // reuse pool and the stream placer draws into its content view.
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
    {
        std::shared_ptr<CollectionViewCell> cell =
            collectionView.DequeueReusableCellWithReuseIdentifierForIndexPath(kCollectionViewAdPlacerReuseIdentifier,
                                                                              path);
        cell->clipsToBounds = true;
        m_StreamAdPlacer->renderAdAtIndexPathInView(path, cell->GetContentView());
        return cell;
    }
    const std::shared_ptr<CollectionViewDataSource> source = originalDataSource.lock();
    // Ads before an item are taken out of its index: with one ad at item 3, adjusted item 5 is
    // original item 4. The result is optional and must be checked before use; without it, or
    // without a live source, there is no cell.
    const auto original = m_StreamAdPlacer->originalIndexPathForAdjustedIndexPath(path);
    return source && original ? source->CellForItemAtIndexPath(collectionView, *original) : nullptr;
}

std::optional<uint64_t> MPCollectionViewAdPlacer::NumberOfSectionsInCollectionView(CollectionView& collectionView)
{
    const std::shared_ptr<CollectionViewDataSource> source = originalDataSource.lock();
    // Ads are added as items within existing sections, so the section count passes through
    // unchanged. No value means that the source is gone or gave none.
    return source ? source->NumberOfSectionsInCollectionView(collectionView) : std::nullopt;
}

std::optional<foundation::Size> MPCollectionViewAdPlacer::SizeForItemAtIndexPath(CollectionView& collectionView,
                                                                                 foundation::CollectionViewFlowLayout& layout,
                                                                                 const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
    {
        // The ad may take up to the full width of the view; its height is the stream placer's
        // decision.
        const MPSize size =
            m_StreamAdPlacer->sizeForAdAtIndexPathWithMaximumWidth(path, collectionView.GetBounds().width);
        return foundation::Size{size.width, size.height};
    }
    // Having taken the delegate slot, the placer must answer even where the application's delegate
    // does not. If the forwarded call yields no size, the layout's own itemSize stands in, so the
    // result always holds a value.
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](CollectionViewDelegate& listener, const IndexPath& original)
                                { return listener.SizeForItemAtIndexPath(collectionView, layout, original); })
        .value_or(layout.itemSize);
}

std::optional<bool> MPCollectionViewAdPlacer::ShouldSelectItemAtIndexPath(CollectionView& collectionView,
                                                                          const IndexPath& path)
{
    // The fallback is the view's own allowsSelection flag rather than a plain true, so a view with
    // selection turned off stays that way when the original delegate gives no answer.
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](CollectionViewDelegate& listener, const IndexPath& original)
                                { return listener.ShouldSelectItemAtIndexPath(collectionView, original); })
        .value_or(collectionView.allowsSelection);
}

std::optional<bool> MPCollectionViewAdPlacer::ShouldDeselectItemAtIndexPath(CollectionView& collectionView,
                                                                            const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](CollectionViewDelegate& listener, const IndexPath& original)
                                { return listener.ShouldDeselectItemAtIndexPath(collectionView, original); })
        .value_or(true);
}

std::optional<bool> MPCollectionViewAdPlacer::ShouldHighlightItemAtIndexPath(CollectionView& collectionView,
                                                                             const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](CollectionViewDelegate& listener, const IndexPath& original)
                                { return listener.ShouldHighlightItemAtIndexPath(collectionView, original); })
        .value_or(true);
}

bool MPCollectionViewAdPlacer::DidSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
    {
        // A tapped ad must not stay selected: the application is not told of this selection and so
        // would not know to clear it. Deselecting uses the adjusted path, since the call goes to
        // the view.
        collectionView.DeselectItemAtIndexPath(path, false);
        return true;
    }
    // The original's answer is dropped. True says that this object implements the operation,
    // whether or not the application's delegate does; the other Did... methods follow the same
    // pattern.
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](CollectionViewDelegate& listener, const IndexPath& original)
                         { return listener.DidSelectItemAtIndexPath(collectionView, original); });
    return true;
}

bool MPCollectionViewAdPlacer::DidDeselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](CollectionViewDelegate& listener, const IndexPath& original)
                         { return listener.DidDeselectItemAtIndexPath(collectionView, original); });
    return true;
}

bool MPCollectionViewAdPlacer::DidHighlightItemAtIndexPath(CollectionView& collectionView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](CollectionViewDelegate& listener, const IndexPath& original)
                         { return listener.DidHighlightItemAtIndexPath(collectionView, original); });
    return true;
}

bool MPCollectionViewAdPlacer::DidUnhighlightItemAtIndexPath(CollectionView& collectionView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](CollectionViewDelegate& listener, const IndexPath& original)
                         { return listener.DidUnhighlightItemAtIndexPath(collectionView, original); });
    return true;
}

bool MPCollectionViewAdPlacer::DidEndDisplayingCellForItemAtIndexPath(CollectionView& collectionView,
                                                                      CollectionViewCell& cell, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](CollectionViewDelegate& listener, const IndexPath& original)
                         { return listener.DidEndDisplayingCellForItemAtIndexPath(collectionView, cell, original); });
    return true;
}

bool MPCollectionViewAdPlacer::ScrollViewDidScroll(CollectionView& collectionView)
{
    const std::shared_ptr<CollectionViewDelegate> listener = originalDelegate.lock();
    // There is no path to translate, so the call goes straight through, and here the original's
    // own answer is returned; without a delegate it is false.
    return listener && listener->ScrollViewDidScroll(collectionView);
}

void MPCollectionViewAdPlacer::adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer&, const MPIndexPath& indexPath)
{
    const std::vector<IndexPath> visible = m_CollectionView->IndexPathsForVisibleItems();
    // True for an ad at or before the last listed visible item, or when nothing is visible; false
    // for one beyond it. With item 7 last, an ad at 5 gives true and one at 9 gives false. The
    // object is a named local so that it lasts through the insertion below.
    const MPViewAnimationsSetting animations(visible.empty() || !(visible.back() < indexPath));
    m_CollectionView->InsertItemsAtIndexPaths({indexPath});
}

void MPCollectionViewAdPlacer::adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer&,
                                                                const std::vector<MPIndexPath>& indexPaths)
{
    // Off until the batch has finished, as its animation would run till then.
    const bool saved = foundation::View::AreAnimationsEnabled();
    foundation::View::SetAnimationsEnabled(false);
    // A reference of its own keeps the view alive through the batch even if this placer is
    // released meanwhile. The update block captures by reference and so must run before this
    // method returns; the completion block copies `saved` and may run later. Restoring the saved
    // value, not true, leaves animations off if they were off before.
    const std::shared_ptr<CollectionView> collectionView = m_CollectionView;
    collectionView->PerformBatchUpdates([&] { collectionView->DeleteItemsAtIndexPaths(indexPaths); },
                                        [saved](bool) { foundation::View::SetAnimationsEnabled(saved); });
}

bool MPCollectionViewAdPlacer::nativeAdWillPresentModalForStreamAdPlacer(MPStreamAdPlacer&)
{
    // The application's delegate is optional and its answer is not used; true only tells the
    // stream placer that this operation is implemented here. The next two methods work alike.
    if (const auto listener = delegate.lock())
        listener->nativeAdWillPresentModalForCollectionViewAdPlacer(*this);
    return true;
}

bool MPCollectionViewAdPlacer::nativeAdDidDismissModalForStreamAdPlacer(MPStreamAdPlacer&)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdDidDismissModalForCollectionViewAdPlacer(*this);
    return true;
}

bool MPCollectionViewAdPlacer::nativeAdWillLeaveApplicationFromStreamAdPlacer(MPStreamAdPlacer&)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdWillLeaveApplicationFromCollectionViewAdPlacer(*this);
    return true;
}
} // namespace adnexa
