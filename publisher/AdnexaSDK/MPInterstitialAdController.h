#pragma once
// A full-screen ad for one ad unit: the game's ad bridge looks the
// controller up by ad unit id, sets its keywords, location and delegate,
// loads, asks whether it is ready and shows it. One ad unit has one
// controller for the life of the process. Main thread only, except the
// lookup.
//
// Optional delegate operations answer whether the delegate implements them:
// the base forms do nothing and answer false.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManagerDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPInterstitialAdController;
class MPInterstitialAdManager;

class MPInterstitialAdControllerDelegate
{
public:
    virtual ~MPInterstitialAdControllerDelegate() = default;
    virtual bool interstitialDidLoadAd(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidFailToLoadAd(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialWillAppear(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidAppear(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialWillDisappear(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidDisappear(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidExpire(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidReceiveTapEvent(MPInterstitialAdController& /*controller*/) { return false; }
    virtual bool interstitialDidReceiveCustomDeeplinkTapEvent(MPInterstitialAdController& /*controller*/,
                                                              const std::string& /*path*/)
    {
        return false;
    }
};

// Derives from the view controller class as the platform's does, but is never shown.
class MPInterstitialAdController : public foundation::ViewController,
                                   public MPInterstitialAdManagerDelegate
{
public:
    // The first registered controller whose ad unit id equals `adUnitId`
    // exactly, made and registered when there is none. Safe from any thread.
    static std::shared_ptr<MPInterstitialAdController> interstitialAdControllerForAdUnitId(const std::string& adUnitId);
    static std::vector<std::shared_ptr<MPInterstitialAdController>> sharedInterstitialAdControllers();
    static void removeSharedInterstitialAdController(const std::shared_ptr<MPInterstitialAdController>& controller);
    ~MPInterstitialAdController() override;

    void loadAd();
    void showFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    void dismissInterstitialAnimated(bool animated);
    bool ready() const;
    bool isTesting() const { return testing; }
    void setLocation(const std::optional<foundation::Location>& location) { m_Location = location; }
    const std::shared_ptr<MPInterstitialAdManager>& manager() const { return m_Manager; }

    // MPInterstitialAdManagerDelegate
    std::shared_ptr<MPInterstitialAdController> interstitialAdController() override
    {
        return SharedFromDerived<MPInterstitialAdController>();
    }
    std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() override { return delegate.lock(); }
    std::optional<foundation::Location> location() override { return m_Location; }
    void managerDidLoadInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidFailToLoadInterstitialWithError(MPInterstitialAdManager& manager, const ErrorValue& error) override;
    void managerWillPresentInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidPresentInterstitial(MPInterstitialAdManager& manager) override;
    void managerWillDismissInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidDismissInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidExpireInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidReceiveTapEventFromInterstitial(MPInterstitialAdManager& manager) override;
    void managerDidReceiveCustomDeeplinkTapEventFromInterstitial(MPInterstitialAdManager& manager,
                                                                 const std::string& path) override;

    std::string adUnitId;
    std::string keywords;
    bool testing = false;
    std::weak_ptr<MPInterstitialAdControllerDelegate> delegate;

private:
    explicit MPInterstitialAdController(std::string unit) : adUnitId(std::move(unit)) {}
    // Calls `operation` on the delegate when there is one.
    template <typename Operation>
    void tellDelegate(Operation operation);

    std::optional<foundation::Location> m_Location;
    std::shared_ptr<MPInterstitialAdManager> m_Manager;
};
} // namespace adnexa
