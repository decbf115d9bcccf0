#pragma once
// Video interstitials of the in-stream video-ad SDK (platform/sdk/videoads).
// The custom data's "url" is the ad tag, handed to the SDK unchanged. The
// ads load into the view of an MPIMAVideoViewController of the event's own,
// which a show puts over the root view. The delegate hears "did appear" at
// show time and "will appear" when playback begins (the SDK asks to pause
// the content); an ad error before that is a load failure, after it an
// expiry. When the SDK asks to resume the content the ad is dismissed and
// the event lets everything go.

#include "platform/sdk/videoads/VideoAds.h"
#include "publisher/AdnexaSDK/CustomEvents/MPIMAVideoViewController.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

#include <memory>

namespace adnexa
{
class MPIMAInterstitialCustomEvent : public MPInterstitialCustomEvent,
                                     public videoads::AdsLoaderDelegate,
                                     public videoads::AdsManagerDelegate,
                                     public std::enable_shared_from_this<MPIMAInterstitialCustomEvent>
{
public:
    ~MPIMAInterstitialCustomEvent() override;

    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;
    // The flag is not used for animation.
    void dismissInterstitialAnimated(bool animated) override;
    // Drops the delegate, the loader, the manager and the video controller.
    bool invalidate() override;

    const std::shared_ptr<videoads::AdsLoader>& adsLoader() const { return m_AdsLoader; }
    const std::shared_ptr<videoads::AdsManager>& adsManager() const { return m_AdsManager; }
    const std::shared_ptr<MPIMAVideoViewController>& videoViewController() const
    {
        return m_VideoViewController;
    }
    bool isAdPlaying() const { return m_IsAdPlaying; }

    // videoads::AdsLoaderDelegate
    void AdsLoaded(const std::shared_ptr<videoads::AdsManager>& manager) override;
    void AdsFailedToLoad(const std::string& message) override;
    // videoads::AdsManagerDelegate
    void DidReceiveAdEvent(videoads::AdsManager& manager, int type) override;
    void DidReceiveAdError(videoads::AdsManager& manager, const std::string& message) override;
    void DidRequestContentPause(videoads::AdsManager& manager) override;
    void DidRequestContentResume(videoads::AdsManager& manager) override;

private:
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPInterstitialCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    std::shared_ptr<videoads::AdsLoader> m_AdsLoader;
    std::shared_ptr<videoads::AdsManager> m_AdsManager;
    std::shared_ptr<MPIMAVideoViewController> m_VideoViewController;
    bool m_IsAdPlaying = false;
};
} // namespace adnexa
