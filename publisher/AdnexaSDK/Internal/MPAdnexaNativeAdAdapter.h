#pragma once
// The adapter of the library's own native ads: it checks the ad server's
// properties (texts must be texts; impression trackers, at least one, and
// click trackers are required), takes the trackers and the destination out
// of them, adds the privacy icon's path, counts the impression once at least
// half of the ad's container has been on screen for a second, and opens the
// destination through a destination display agent. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPStaticNativeAdImpressionTimer.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// What the ad server's properties name besides what the ad shows.
struct MPAdnexaNativeAdLinks
{
    std::vector<std::string> impressionTrackerURLs;
    std::vector<std::string> clickTrackerURLs;
    std::optional<std::string> defaultActionURL;
};

class MPAdnexaNativeAdAdapter : public MPNativeAdAdapter,
                                public MPAdDestinationDisplayAgentDelegate,
                                public MPStaticNativeAdImpressionTimerDelegate,
                                public std::enable_shared_from_this<MPAdnexaNativeAdAdapter>
{
public:
    static constexpr double kRequiredSecondsForImpression = 1.0;
    static constexpr float kRequiredViewVisibilityPercentage = 0.5f;

    // Null when the properties are no usable ad.
    static std::shared_ptr<MPAdnexaNativeAdAdapter> initWithAdProperties(foundation::Dictionary properties);
    // Takes the trackers and the destination out of `properties` and names
    // the library's own privacy icon there; nothing when no impression
    // tracker or no click tracker is usable. The video ads' adapter reads
    // its properties the same way.
    static std::optional<MPAdnexaNativeAdLinks> takeLinksFromProperties(foundation::Dictionary& properties);
    ~MPAdnexaNativeAdAdapter() override;

    const std::vector<std::string>& impressionTrackerURLs() const { return m_ImpressionTrackerURLs; }
    const std::vector<std::string>& clickTrackerURLs() const { return m_ClickTrackerURLs; }
    const std::shared_ptr<MPAdDestinationDisplayAgent>& destinationDisplayAgent() const
    {
        return m_DestinationDisplayAgent;
    }
    const std::shared_ptr<const MPAdConfiguration>& configuration() const { return m_AdConfiguration; }

    // MPNativeAdAdapter
    const foundation::Dictionary& properties() const override { return m_Properties; }
    std::optional<std::string> defaultActionURL() const override { return m_DefaultActionURL; }
    std::string className() const override { return "MPAdnexaNativeAdAdapter"; }
    bool
    displayContentForURLRootViewController(const std::optional<std::string>& url,
                                           const std::shared_ptr<foundation::ViewController>& root) override;
    bool willAttachToView(const std::shared_ptr<foundation::View>& view) override;
    bool displayContentForDAAIconTap() override;
    bool setDelegate(std::weak_ptr<MPNativeAdAdapterDelegate> delegate) override;
    bool setAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration) override;

    // MPStaticNativeAdImpressionTimerDelegate
    void trackImpression() override;

    // MPAdDestinationDisplayAgentDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void displayAgentWillPresentModal() override;
    void displayAgentWillLeaveApplication() override;
    void displayAgentDidDismissModal() override;
    void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& /*path*/) override {}

private:
    MPAdnexaNativeAdAdapter() = default;

    foundation::Dictionary m_Properties;
    std::optional<std::string> m_DefaultActionURL;
    std::weak_ptr<MPNativeAdAdapterDelegate> m_Delegate;
    std::vector<std::string> m_ImpressionTrackerURLs;
    std::vector<std::string> m_ClickTrackerURLs;
    std::shared_ptr<const MPAdConfiguration> m_AdConfiguration;
    std::shared_ptr<MPStaticNativeAdImpressionTimer> m_ImpressionTimer;
    std::shared_ptr<MPAdDestinationDisplayAgent> m_DestinationDisplayAgent;
};
} // namespace adnexa
