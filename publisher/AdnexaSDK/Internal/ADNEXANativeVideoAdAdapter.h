#pragma once
// The adapter of a native video ad: the ad server's properties (texts must
// be texts; impression trackers, at least one, and click trackers are
// required), the video configuration read from its VAST document, its
// playback thresholds and its log-event properties, which the video
// renderer and player read. Until the inline video first reports progress a
// static impression timer on the attached view decides the impression, with
// the ad's own share and seconds; from then on only the video's rule does,
// reported through handleVideoViewImpression. Destinations open through a
// destination display agent. Main thread only.

#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdConfigValues.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPStaticNativeAdImpressionTimer.h"
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// What the custom event hands the adapter beside the server's properties.
struct ADNEXANativeVideoAdParts
{
    std::shared_ptr<const MPVideoConfig> videoConfig;
    std::shared_ptr<const ADNEXANativeVideoAdConfigValues> nativeVideoAdConfig;
    std::optional<MPAdConfigurationLogEventProperties> logEventProperties;
};

class ADNEXANativeVideoAdAdapter : public MPNativeAdAdapter,
                                   public MPAdDestinationDisplayAgentDelegate,
                                   public MPStaticNativeAdImpressionTimerDelegate,
                                   public std::enable_shared_from_this<ADNEXANativeVideoAdAdapter>
{
public:
    // Null when the properties are no usable ad.
    static std::shared_ptr<ADNEXANativeVideoAdAdapter> initWithAdProperties(foundation::Dictionary properties,
                                                                            ADNEXANativeVideoAdParts parts);
    ~ADNEXANativeVideoAdAdapter() override;

    const std::vector<std::string>& impressionTrackerURLs() const { return m_ImpressionTrackerURLs; }
    const std::vector<std::string>& clickTrackerURLs() const { return m_ClickTrackerURLs; }
    const std::shared_ptr<MPAdDestinationDisplayAgent>& destinationDisplayAgent() const
    {
        return m_DestinationDisplayAgent;
    }
    const std::shared_ptr<const MPAdConfiguration>& adConfiguration() const { return m_AdConfiguration; }
    const std::shared_ptr<const MPVideoConfig>& videoConfig() const { return m_Parts.videoConfig; }
    const std::shared_ptr<const ADNEXANativeVideoAdConfigValues>& nativeVideoAdConfig() const
    {
        return m_Parts.nativeVideoAdConfig;
    }
    const std::optional<MPAdConfigurationLogEventProperties>& logEventProperties() const
    {
        return m_Parts.logEventProperties;
    }
    // Null when none runs.
    const std::shared_ptr<MPStaticNativeAdImpressionTimer>& staticImpressionTimer() const { return m_ImpressionTimer; }

    // From the video renderer.
    void handleVideoViewImpression();
    void handleVideoViewClick();
    void handleVideoHasProgressedToTime(double playbackTime);

    // MPNativeAdAdapter
    const foundation::Dictionary& properties() const override { return m_Properties; }
    std::optional<std::string> defaultActionURL() const override { return m_DefaultActionURL; }
    std::string className() const override { return "ADNEXANativeVideoAdAdapter"; }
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
    ADNEXANativeVideoAdAdapter() = default;
    void dropImpressionTimer();

    foundation::Dictionary m_Properties;
    ADNEXANativeVideoAdParts m_Parts;
    std::optional<std::string> m_DefaultActionURL;
    std::weak_ptr<MPNativeAdAdapterDelegate> m_Delegate;
    std::vector<std::string> m_ImpressionTrackerURLs;
    std::vector<std::string> m_ClickTrackerURLs;
    std::shared_ptr<const MPAdConfiguration> m_AdConfiguration;
    std::shared_ptr<MPStaticNativeAdImpressionTimer> m_ImpressionTimer;
    std::shared_ptr<MPAdDestinationDisplayAgent> m_DestinationDisplayAgent;
};
} // namespace adnexa
