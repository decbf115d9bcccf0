#pragma once
// The one receiver of the engine maker's ad network SDK
// (platform/sdk/engineads), which reports to a single delegate: the router
// passes every callback to the rewarded-video custom event that last
// requested or presented, and refuses both while a video plays, from its
// presentation until the SDK hides it or fails it. The SDK is started once
// per process, by the first request; later game ids are not used.
// Main thread only.

#include "platform/foundation/ViewTree.h"
#include "platform/sdk/engineads/EngineAds.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <memory>
#include <string>

namespace adnexa
{
class OrvexAdsInstanceMediationSettings;

class MPOrvexRouterDelegate
{
public:
    virtual ~MPOrvexRouterDelegate() = default;
    virtual void orvexAdsVideoCompletedSkipped(const std::string& rewardItemKey, bool skipped) = 0;
    virtual void orvexAdsWillShow() = 0;
    virtual void orvexAdsDidShow() = 0;
    virtual void orvexAdsWillHide() = 0;
    virtual void orvexAdsDidHide() = 0;
    virtual void orvexAdsWillLeaveApplication() = 0;
    virtual void orvexAdsFetchCompleted() = 0;
    virtual void orvexAdsDidFailWithError(const ErrorValue& error) = 0;
};

class MPOrvexRouter : public engineads::Delegate, public std::enable_shared_from_this<MPOrvexRouter>
{
public:
    // The instance provider's.
    static std::shared_ptr<MPOrvexRouter> sharedRouter();
    // The next request starts the SDK again (a fresh SDK in tests).
    static void forgetSDKStarted();

    void
    requestRewardedVideoAdWithGameIdZoneIdDelegate(const std::string& gameId, const std::string& zoneId,
                                                   const std::shared_ptr<MPOrvexRouterDelegate>& delegate);
    // A non-empty zone becomes the SDK's first.
    bool isAdAvailableForZoneId(const std::string& zoneId);
    void presentRewardedVideoAdFromViewControllerZoneIdSettingsDelegate(
        const std::shared_ptr<foundation::ViewController>& controller, const std::string& zoneId,
        const std::shared_ptr<OrvexAdsInstanceMediationSettings>& settings,
        const std::shared_ptr<MPOrvexRouterDelegate>& delegate);
    // Only when `delegate` is the router's (or the router's is gone).
    void clearDelegate(const MPOrvexRouterDelegate* delegate);

    bool isAdPlaying() const { return m_IsAdPlaying; }

    // engineads::Delegate
    void VideoCompleted(const std::string& rewardItemKey, bool skipped) override;
    void WillShow() override;
    void DidShow() override;
    void WillHide() override;
    void DidHide() override;
    void WillLeaveApplication() override;
    void FetchCompleted() override;
    void FetchFailed() override;

private:
    template <typename Report>
    void tellDelegate(Report report)
    {
        if (const std::shared_ptr<MPOrvexRouterDelegate> current = m_Delegate.lock())
            report(*current);
    }

    bool m_IsAdPlaying = false;
    // Not owned.
    std::weak_ptr<MPOrvexRouterDelegate> m_Delegate;
};
} // namespace adnexa
