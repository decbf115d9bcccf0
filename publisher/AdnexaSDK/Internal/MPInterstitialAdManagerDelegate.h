/*
 * Declares how an interstitial manager queries its owner and reports the course of an ad to it.
 * The manager keeps only a weak pointer, so something else must own the implementation, and calls
 * stop when it is destroyed.
 */
#pragma once
// What the interstitial manager asks of its controller and tells it.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
// Forward declarations suffice for pointers and references, and including the manager's header
// would be circular, as it includes this one.
class MPInterstitialAdController;
class MPInterstitialAdControllerDelegate;
class MPInterstitialAdManager;

class MPInterstitialAdManagerDelegate
{
public:
    virtual ~MPInterstitialAdManagerDelegate() = default;
    // May return null; the manager checks before using it.
    virtual std::shared_ptr<MPInterstitialAdController> interstitialAdController() = 0;
    virtual std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() = 0;
    virtual std::optional<foundation::Location> location() = 0;
    // Can arrive inside the load call itself when an ad is ready already.
    virtual void managerDidLoadInterstitial(MPInterstitialAdManager& manager) = 0;
    // Sent with loading and ready both off, so a new load may be started from here.
    virtual void managerDidFailToLoadInterstitialWithError(MPInterstitialAdManager& manager,
                                                           const ErrorValue& error) = 0;
    virtual void managerWillPresentInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerDidPresentInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerWillDismissInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerDidDismissInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerDidExpireInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerDidReceiveTapEventFromInterstitial(MPInterstitialAdManager& manager) = 0;
    virtual void managerDidReceiveCustomDeeplinkTapEventFromInterstitial(MPInterstitialAdManager& manager,
                                                                         const std::string& path) = 0;
};
} // namespace adnexa
