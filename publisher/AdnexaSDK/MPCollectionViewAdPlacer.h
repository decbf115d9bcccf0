#pragma once
// Shows native ads as items of an application's collection view, as the
// table placer does for rows: it takes the collection view's data-source and
// delegate slots, keeps the application's objects as the original ones,
// speaks adjusted paths to the view and original paths to the originals, and
// owns the stream placer that places the ads. The application reaches its
// items and changes its content through the collection helpers
// (MPCollectionViewAdditions.h). From creation on a 0.25 s timer hands the
// visible content items to the stream placer. Main thread only.

#include "platform/foundation/CollectionView.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPCollectionViewAdPlacer;

inline constexpr const char* kCollectionViewAdPlacerReuseIdentifier = "MPCollectionViewAdPlacerReuseIdentifier";

// The cell of an ad item.
class MPCollectionViewAdPlacerCell : public foundation::CollectionViewCell
{
public:
    using foundation::CollectionViewCell::CollectionViewCell;
};

// All optional: each answers whether the delegate has it.
class MPCollectionViewAdPlacerDelegate
{
public:
    virtual ~MPCollectionViewAdPlacerDelegate() = default;
    virtual bool nativeAdWillPresentModalForCollectionViewAdPlacer(MPCollectionViewAdPlacer&) { return false; }
    virtual bool nativeAdDidDismissModalForCollectionViewAdPlacer(MPCollectionViewAdPlacer&) { return false; }
    virtual bool nativeAdWillLeaveApplicationFromCollectionViewAdPlacer(MPCollectionViewAdPlacer&) { return false; }
};

class MPCollectionViewAdPlacer : public foundation::CollectionViewDataSource,
                                 public foundation::CollectionViewDelegate,
                                 public MPStreamAdPlacerDelegate,
                                 public std::enable_shared_from_this<MPCollectionViewAdPlacer>
{
public:
    static constexpr double kUpdateVisibleCellsInterval = 0.25;

    // With positions from the ad server.
    static std::shared_ptr<MPCollectionViewAdPlacer> placerWithCollectionViewViewControllerRendererConfigurations(
        std::shared_ptr<foundation::CollectionView> collectionView,
        std::weak_ptr<foundation::ViewController> viewController,
        std::vector<MPNativeAdRendererConfiguration> configurations);
    static std::shared_ptr<MPCollectionViewAdPlacer>
    placerWithCollectionViewViewControllerAdPositioningRendererConfigurations(
        std::shared_ptr<foundation::CollectionView> collectionView,
        std::weak_ptr<foundation::ViewController> viewController, const MPAdPositioning& positioning,
        std::vector<MPNativeAdRendererConfiguration> configurations);
    ~MPCollectionViewAdPlacer() override;
    MPCollectionViewAdPlacer(const MPCollectionViewAdPlacer&) = delete;
    MPCollectionViewAdPlacer& operator=(const MPCollectionViewAdPlacer&) = delete;

    void loadAdsForAdUnitID(const std::string& adUnitID,
                            std::shared_ptr<MPNativeAdRequestTargeting> targeting = nullptr);

    std::weak_ptr<foundation::CollectionViewDataSource> originalDataSource;
    std::weak_ptr<foundation::CollectionViewDelegate> originalDelegate;
    std::weak_ptr<MPCollectionViewAdPlacerDelegate> delegate;
    const std::shared_ptr<MPStreamAdPlacer>& streamAdPlacer() const { return m_StreamAdPlacer; }

    // Hands the visible content items to the stream placer; the timer's work.
    void updateVisibleCells();

    // foundation::CollectionViewDataSource
    uint64_t NumberOfItemsInSection(foundation::CollectionView& collectionView, uint64_t section) override;
    std::shared_ptr<foundation::CollectionViewCell> CellForItemAtIndexPath(foundation::CollectionView& collectionView,
                                                                           const foundation::IndexPath& path) override;
    std::optional<uint64_t> NumberOfSectionsInCollectionView(foundation::CollectionView& collectionView) override;

    // foundation::CollectionViewDelegate
    std::optional<foundation::Size> SizeForItemAtIndexPath(foundation::CollectionView& collectionView,
                                                           foundation::CollectionViewFlowLayout& layout,
                                                           const foundation::IndexPath& path) override;
    std::optional<bool> ShouldSelectItemAtIndexPath(foundation::CollectionView& collectionView,
                                                    const foundation::IndexPath& path) override;
    std::optional<bool> ShouldDeselectItemAtIndexPath(foundation::CollectionView& collectionView,
                                                      const foundation::IndexPath& path) override;
    std::optional<bool> ShouldHighlightItemAtIndexPath(foundation::CollectionView& collectionView,
                                                       const foundation::IndexPath& path) override;
    bool DidSelectItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& path) override;
    bool DidDeselectItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& path) override;
    bool DidHighlightItemAtIndexPath(foundation::CollectionView& collectionView, const foundation::IndexPath& path) override;
    bool DidUnhighlightItemAtIndexPath(foundation::CollectionView& collectionView,
                                       const foundation::IndexPath& path) override;
    bool DidEndDisplayingCellForItemAtIndexPath(foundation::CollectionView& collectionView,
                                                foundation::CollectionViewCell& cell,
                                                const foundation::IndexPath& path) override;
    bool ScrollViewDidScroll(foundation::CollectionView& collectionView) override;

    // MPStreamAdPlacerDelegate
    void adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer& placer, const MPIndexPath& indexPath) override;
    void adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer& placer, const std::vector<MPIndexPath>& indexPaths) override;
    bool nativeAdWillPresentModalForStreamAdPlacer(MPStreamAdPlacer& placer) override;
    bool nativeAdDidDismissModalForStreamAdPlacer(MPStreamAdPlacer& placer) override;
    bool nativeAdWillLeaveApplicationFromStreamAdPlacer(MPStreamAdPlacer& placer) override;

private:
    explicit MPCollectionViewAdPlacer(std::shared_ptr<foundation::CollectionView> collectionView);

    std::shared_ptr<foundation::CollectionView> m_CollectionView;
    std::shared_ptr<MPStreamAdPlacer> m_StreamAdPlacer;
    std::shared_ptr<MPTimer> m_InsertionTimer;
};
} // namespace adnexa
