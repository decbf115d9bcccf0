#pragma once
// Puts native ads into a stream of content, any list of sections of items,
// without knowing which view shows it. The view placer tells it how many
// items each section has and which are visible, and forwards every content
// change; the stream placer answers which rows are ads and reports each ad
// it places or removes. Ads go only to wanted positions inside the visible
// range and a look-ahead (as many items again beyond the last visible one,
// plus 3), one dequeued ad each, and only where a content item already is.
// Paths given to it are original ones (content only), paths it reports are
// adjusted ones (content and ads). Main thread only.

#include "publisher/AdnexaSDK/Internal/MPNativeAdSource.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionSource.h"
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"
#include "publisher/AdnexaSDK/MPAdPositioning.h"
#include "publisher/AdnexaSDK/MPIndexPath.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace adnexa
{
class MPStreamAdPlacer;

// The optional operations answer whether the delegate has them.
class MPStreamAdPlacerDelegate
{
public:
    virtual ~MPStreamAdPlacerDelegate() = default;
    virtual void adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer& placer, const MPIndexPath& indexPath) = 0;
    // The paths as they were before the removal.
    virtual void adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer& placer,
                                                  const std::vector<MPIndexPath>& indexPaths) = 0;
    virtual bool nativeAdWillPresentModalForStreamAdPlacer(MPStreamAdPlacer& /*placer*/) { return false; }
    virtual bool nativeAdDidDismissModalForStreamAdPlacer(MPStreamAdPlacer& /*placer*/) { return false; }
    virtual bool nativeAdWillLeaveApplicationFromStreamAdPlacer(MPStreamAdPlacer& /*placer*/) { return false; }
};

class MPStreamAdPlacer : public MPNativeAdDelegate,
                         public MPNativeAdSourceDelegate,
                         public std::enable_shared_from_this<MPStreamAdPlacer>
{
public:
    // The height of an ad whose renderer cannot size it.
    static constexpr float kDefaultAdHeight = 44.0f;

    static std::shared_ptr<MPStreamAdPlacer>
    placerWithViewControllerAdPositioningRendererConfigurations(
        std::weak_ptr<foundation::ViewController> viewController, const MPAdPositioning& positioning,
        std::vector<MPNativeAdRendererConfiguration> rendererConfigurations);
    ~MPStreamAdPlacer() override;
    MPStreamAdPlacer(const MPStreamAdPlacer&) = delete;
    MPStreamAdPlacer& operator=(const MPStreamAdPlacer&) = delete;

    // Reports the ads placed so far as removed, starts over with the
    // positioning (fetching server positions anew) and loads the ad unit's
    // ads. An empty ad unit only clears.
    void loadAdsForAdUnitID(const std::string& adUnitID,
                            std::shared_ptr<MPNativeAdRequestTargeting> targeting = nullptr);

    void setItemCountForSection(uint64_t count, uint64_t section);
    // Sets the range ads may be placed in, then places what it can; an empty
    // list clears the range.
    void setVisibleIndexPaths(const std::vector<MPIndexPath>& paths);

    bool isAdAtIndexPath(const MPIndexPath& indexPath);
    uint64_t adjustedNumberOfItemsInSection(uint64_t numberOfItems, uint64_t section);
    std::optional<MPIndexPath> adjustedIndexPathForOriginalIndexPath(const std::optional<MPIndexPath>& indexPath);
    std::optional<MPIndexPath> originalIndexPathForAdjustedIndexPath(const std::optional<MPIndexPath>& indexPath);
    std::vector<MPIndexPath> adjustedIndexPathsForOriginalIndexPaths(const std::vector<MPIndexPath>& indexPaths);
    // Ads' paths are left out, so the result can be shorter.
    std::vector<MPIndexPath> originalIndexPathsForAdjustedIndexPaths(const std::vector<MPIndexPath>& indexPaths);

    // Content changes, in the list view's batch-update numbering.
    void insertItemsAtIndexPaths(const std::vector<MPIndexPath>& indexPaths);
    // Ads a deletion at a section's end leaves behind are removed and reported.
    void deleteItemsAtIndexPaths(const std::vector<MPIndexPath>& indexPaths);
    void moveItemAtIndexPathToIndexPath(const MPIndexPath& from, const MPIndexPath& to);
    void insertSections(const std::set<uint64_t>& sections);
    void deleteSections(const std::set<uint64_t>& sections);
    void moveSectionToSection(uint64_t from, uint64_t to);

    // Puts the ad's view into `view` (replacing any ad view there) and sizes it.
    void renderAdAtIndexPathInView(const MPIndexPath& indexPath, const std::shared_ptr<foundation::View>& view);
    // The ad's size for the width, which the ad is then told; (width, 44) for
    // a path without an ad.
    MPSize sizeForAdAtIndexPathWithMaximumWidth(const MPIndexPath& indexPath, float maximumWidth);

    std::weak_ptr<MPStreamAdPlacerDelegate> delegate;

    const std::shared_ptr<MPStreamAdPlacementData>& adPlacementData() const { return m_AdPlacementData; }
    const std::optional<MPIndexPath>& topConsideredIndexPath() const { return m_TopConsideredIndexPath; }
    const std::optional<MPIndexPath>& bottomConsideredIndexPath() const { return m_BottomConsideredIndexPath; }
    const std::shared_ptr<MPNativeAdSource>& adSource() const { return m_AdSource; }

    // MPNativeAdSourceDelegate
    void adSourceDidFinishRequest(MPNativeAdSource& source) override;
    // MPNativeAdDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    bool willPresentModalForNativeAd(MPNativeAd& ad) override;
    bool didDismissModalForNativeAd(MPNativeAd& ad) override;
    bool willLeaveApplicationFromNativeAd(MPNativeAd& ad) override;

private:
    MPStreamAdPlacer(std::weak_ptr<foundation::ViewController> viewController,
                     std::shared_ptr<MPAdPositioning> positioning,
                     std::vector<MPNativeAdRendererConfiguration> rendererConfigurations);
    void loadServerPositions();
    void fillAdsInConsideredRange();
    bool shouldPlaceAdAtIndexPath(const MPIndexPath& indexPath);
    std::shared_ptr<MPNativeAdData> retrieveAdDataForInsertionPath(const MPIndexPath& indexPath);
    MPIndexPath furthestValidIndexPathAfterIndexPathWithinDistance(const MPIndexPath& indexPath, uint64_t distance) const;
    MPRowRange rangeToDeleteInSectionForOriginalContentIndexPaths(uint64_t section,
                                                                  const std::vector<MPIndexPath>& paths);
    void insertItemCountSections(const std::set<uint64_t>& sections);
    void deleteItemCountSections(const std::set<uint64_t>& sections);
    MPSize sizeForAdWithMaximumWidthAndIndexPath(MPNativeAd& ad, float maximumWidth, const MPIndexPath& indexPath);
    uint64_t itemCount(uint64_t section) const;

    std::weak_ptr<foundation::ViewController> m_ViewController;
    std::shared_ptr<MPAdPositioning> m_AdPositioning;
    std::vector<MPNativeAdRendererConfiguration> m_RendererConfigurations;
    std::shared_ptr<MPNativeAdSource> m_AdSource;
    std::shared_ptr<MPNativePositionSource> m_PositioningSource;
    std::shared_ptr<MPStreamAdPlacementData> m_AdPlacementData;
    std::string m_AdUnitID;
    std::map<uint64_t, uint64_t> m_SectionCounts;
    std::vector<MPIndexPath> m_VisibleIndexPaths;
    std::optional<MPIndexPath> m_TopConsideredIndexPath;
    std::optional<MPIndexPath> m_BottomConsideredIndexPath;
};
} // namespace adnexa
