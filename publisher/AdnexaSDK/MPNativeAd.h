#pragma once
// A loaded native ad: the properties its network's adapter holds ("title",
// "text", "iconimage", "mainimage", "ctatext", "starrating", "daaicon", and
// whatever else the ad server sent), which the application lays out itself
// through a renderer into the ad's container view. The ad sends its
// impression trackers once, when told or when the adapter decides; a tap on
// the container sends the click trackers once and opens the ad's
// destination each time. Main thread only.

#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"
#include "publisher/AdnexaSDK/MPNativeView.h"

#include <memory>
#include <set>
#include <string>

namespace adnexa
{
class MPNativeAd;
class MPNativeAdRenderer;

inline constexpr const char* kAdTitleKey = "title";
inline constexpr const char* kAdTextKey = "text";
inline constexpr const char* kAdIconImageKey = "iconimage";
inline constexpr const char* kAdMainImageKey = "mainimage";
inline constexpr const char* kAdCTATextKey = "ctatext";
inline constexpr const char* kAdStarRatingKey = "starrating";
inline constexpr const char* kAdDAAIconImageKey = "daaicon";
inline constexpr const char* kAdDefaultActionURLKey = "clk";
inline constexpr const char* kAdImpressionTrackerURLKey = "imptracker";
inline constexpr const char* kAdClickTrackerURLKey = "clktracker";
inline constexpr const char* kAdVideoKey = "video";

// Implemented by the ad's user; the optional operations answer whether the
// delegate has them.
class MPNativeAdDelegate
{
public:
    virtual ~MPNativeAdDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual bool willPresentModalForNativeAd(MPNativeAd& /*ad*/) { return false; }
    virtual bool didDismissModalForNativeAd(MPNativeAd& /*ad*/) { return false; }
    virtual bool willLeaveApplicationFromNativeAd(MPNativeAd& /*ad*/) { return false; }
};

class MPNativeAd : public MPNativeAdAdapterDelegate,
                   public MPNativeViewDelegate,
                   public std::enable_shared_from_this<MPNativeAd>
{
public:
    static std::shared_ptr<MPNativeAd> initWithAdAdapter(const std::shared_ptr<MPNativeAdAdapter>& adapter);

    std::weak_ptr<MPNativeAdDelegate> delegate;
    // Set by the request that loaded the ad.
    std::shared_ptr<MPNativeAdRenderer> renderer;
    std::set<std::string> clickTrackerURLs;
    std::set<std::string> impressionTrackerURLs;

    const foundation::Dictionary& properties() const { return m_AdAdapter->properties(); }
    const std::shared_ptr<MPNativeAdAdapter>& adAdapter() const { return m_AdAdapter; }
    const std::string& adIdentifier() const { return m_AdIdentifier; }
    // Calendar seconds (the clock service's wall time) at construction.
    double creationDate() const { return m_CreationDate; }
    const std::shared_ptr<MPNativeView>& associatedView() const { return m_AssociatedView; }

    // The container with freshly rendered content, or null with the
    // renderer's error in `error` (when given).
    std::shared_ptr<foundation::View> retrieveAdViewWithError(ErrorValue* error);
    // Content rendered for measuring: the container's size, not placed in
    // it, and the adapter is not told.
    std::shared_ptr<foundation::View> retrieveAdViewForSizeCalculationWithError(ErrorValue* error);
    void updateAdViewSize(MPSize size);

    void trackImpression();
    void trackClick();
    // What a tap on the container does.
    void adViewTapped();

    // MPNativeAdAdapterDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void nativeAdWillPresentModalForAdapter(MPNativeAdAdapter& adapter) override;
    void nativeAdDidDismissModalForAdapter(MPNativeAdAdapter& adapter) override;
    void nativeAdWillLeaveApplicationFromAdapter(MPNativeAdAdapter& adapter) override;
    bool nativeAdWillLogImpression(MPNativeAdAdapter& adapter) override;
    bool nativeAdDidClick(MPNativeAdAdapter& adapter) override;

    // MPNativeViewDelegate
    void nativeViewWillMoveToSuperview(foundation::View* superview) override;

private:
    explicit MPNativeAd(std::shared_ptr<MPNativeAdAdapter> adapter);
    bool isThirdPartyHandlingClicks() const;
    void willAttachToView(const std::shared_ptr<foundation::View>& view);
    void displayAdContent();
    void trackMetricsForURLs(const std::set<std::string>& urls);
    void trackMetricForURL(const std::string& url);

    bool m_HasTrackedImpression = false;
    bool m_HasTrackedClick = false;
    bool m_HasAttachedToView = false;
    double m_CreationDate = 0;
    std::shared_ptr<MPNativeAdAdapter> m_AdAdapter;
    std::string m_AdIdentifier;
    std::shared_ptr<MPNativeView> m_AssociatedView;
};
} // namespace adnexa
