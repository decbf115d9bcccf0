#pragma once
// Fetches one native ad for one ad unit and reports the outcome exactly once
// through a completion handler: (the request, the ad or null, the error or
// none). The ad server's answer names a custom event; the first renderer
// configuration offered for that custom event makes the ad's renderer, and
// the custom event loads the ad. Failures of a custom event, and answers no
// offered renderer can draw, follow the answer's failover URL.
//
// A request is kept alive by its own load: the caller need not hold it. A
// start while a load runs hands the earlier handler a cancellation at once;
// the load then completes to the later one. Main thread only.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAdRequestTargeting
{
public:
    static std::shared_ptr<MPNativeAdRequestTargeting> targeting();

    // Keeps only the asset names the library knows ("title", "text",
    // "iconimage", "mainimage", "ctatext", "starrating").
    void setDesiredAssets(const std::set<std::string>& assets);
    const std::set<std::string>& desiredAssets() const { return m_DesiredAssets; }

    std::string keywords;
    std::optional<foundation::Location> location;

private:
    std::set<std::string> m_DesiredAssets;
};

class MPNativeAdRequest : public MPAdServerCommunicatorDelegate,
                          public MPNativeCustomEventDelegate,
                          public std::enable_shared_from_this<MPNativeAdRequest>
{
public:
    using CompletionHandler =
        std::function<void(const std::shared_ptr<MPNativeAdRequest>& request,
                           const std::shared_ptr<MPNativeAd>& ad, const std::optional<ErrorValue>& error)>;

    // No configurations: no served ad can be drawn.
    static std::shared_ptr<MPNativeAdRequest>
    requestWithAdUnitIdentifier(const std::string& adUnitIdentifier,
                                std::vector<MPNativeAdRendererConfiguration> rendererConfigurations = {});
    ~MPNativeAdRequest() override;
    MPNativeAdRequest(const MPNativeAdRequest&) = delete;
    MPNativeAdRequest& operator=(const MPNativeAdRequest&) = delete;

    void setTargeting(const std::shared_ptr<MPNativeAdRequestTargeting>& targeting)
    {
        m_Targeting = targeting;
    }
    const std::shared_ptr<MPNativeAdRequestTargeting>& targeting() const { return m_Targeting; }
    const std::string& adUnitIdentifier() const { return m_AdUnitIdentifier; }
    const std::string& URL() const { return m_URL; }
    bool loading() const { return m_Loading; }

    // Without a handler nothing starts (a warning says so). The first sends
    // no sequence number; the second sends `adSequence` unless negative.
    void startWithCompletionHandler(CompletionHandler handler);
    void startForAdSequenceWithCompletionHandler(int32_t adSequence, CompletionHandler handler);

    // MPAdServerCommunicatorDelegate
    void communicatorDidReceiveAdConfiguration(
        const std::shared_ptr<const MPAdConfiguration>& configuration) override;
    void communicatorDidFailWithError(const ErrorValue& error) override;

    // MPNativeCustomEventDelegate: only the current custom event is heard.
    void nativeCustomEventDidLoadAd(MPNativeCustomEvent& event,
                                    const std::shared_ptr<MPNativeAd>& ad) override;
    void nativeCustomEventDidFailToLoadAdWithError(MPNativeCustomEvent& event,
                                                   const ErrorValue& error) override;

private:
    MPNativeAdRequest(std::string adUnitIdentifier,
                      std::vector<MPNativeAdRendererConfiguration> configurations);

    void startForAdSequence(long adSequence, CompletionHandler handler);
    void assignCompletionHandler(CompletionHandler handler);
    void loadAdWithURL(const std::string& url);
    void getAdWithConfiguration(const MPAdConfiguration& configuration);
    // Follows the failover URL when the answer has one; else completes with `error`.
    void failOverOrCompleteWithError(const ErrorValue& error);
    // Lets the current custom event go, kept alive to the end of this run-loop
    // turn: it may be reporting.
    void dropCustomEvent();
    void completeAdRequestWithAdObjectError(const std::shared_ptr<MPNativeAd>& ad,
                                            const std::optional<ErrorValue>& error);

    bool m_Loading = false;
    std::shared_ptr<MPNativeAdRequestTargeting> m_Targeting;
    std::string m_AdUnitIdentifier;
    std::vector<MPNativeAdRendererConfiguration> m_RendererConfigurations;
    std::string m_URL;
    std::shared_ptr<MPAdServerCommunicator> m_Communicator;
    // Holds this request while a load is outstanding.
    std::function<void(const std::shared_ptr<MPNativeAd>&, const std::optional<ErrorValue>&)>
        m_CompletionHandler;
    std::shared_ptr<MPNativeCustomEvent> m_NativeCustomEvent;
    std::shared_ptr<const MPAdConfiguration> m_AdConfiguration;
    std::shared_ptr<MPNativeAdRenderer> m_CustomEventRenderer;
};
} // namespace adnexa
