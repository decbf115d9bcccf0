#pragma once
// Stands in for the platform's own ad kit's full-screen interstitial ad: it
// loads, may fail or expire (unload), is presented over a view controller
// once loaded, and tells its delegate of the user's action and of its end.
// As with the banner (AdBannerView.h), the control "platformads" plays the
// ad network and the user, and every delegate call reaches the main queue a
// turn after the control asked for it. Main thread only.

#include "platform/sdk/platformads/AdBannerView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platformads
{
class InterstitialAd;

// Held weakly by the ad: the delegate clears itself before it goes.
class InterstitialAdDelegate
{
public:
    virtual void InterstitialAdDidLoad(InterstitialAd& ad) = 0;
    // A loaded ad expired before it was shown; it has to be made again.
    virtual void InterstitialAdDidUnload(InterstitialAd& ad) = 0;
    virtual void InterstitialAdDidFail(InterstitialAd& ad, const AdError& error) = 0;
    virtual bool InterstitialAdActionShouldBegin(InterstitialAd& ad, bool willLeaveApplication) = 0;
    // The shown ad was closed and its view is gone.
    virtual void InterstitialAdActionDidFinish(InterstitialAd& ad) = 0;

protected:
    ~InterstitialAdDelegate() = default;
};

class InterstitialAd
{
public:
    InterstitialAd();
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Tells ads apart, even one made where a released one was.
    uint64_t GetSerial() const { return m_Serial; }

    void SetDelegate(InterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    InterstitialAdDelegate* GetDelegate() const { return m_Delegate; }

    bool IsLoaded() const { return m_Loaded; }
    // Whether its view is over a controller (from the presentation's request
    // to its close).
    bool IsPresented() const { return m_Presented != nullptr; }
    // The controller whose view shows the ad, or null.
    const std::shared_ptr<foundation::ViewController>& GetPresentedController() const { return m_Presented; }

    // Presents the loaded ad's full-screen view over `controller`; false
    // (nothing shown) when the ad is not loaded, is already shown, or the
    // controller cannot present it.
    bool PresentFromViewController(const std::shared_ptr<foundation::ViewController>& controller);

    // What the control drives, answered a turn later; false (and no call)
    // when the ad is in no state for it: a load needs an ad neither loaded
    // nor shown, a failure or an unload an ad not shown (an unload a loaded
    // one), a touch a shown ad with no action going, a close a shown ad.
    bool Load();
    bool Fail(const std::string& description);
    bool Unload();
    bool Touch(bool willLeaveApplication);
    bool Close();

    // The newest ad still alive, or null.
    static InterstitialAd* Newest();

private:
    // Runs `call` a turn later, while this ad still lives.
    void Later(std::function<void(InterstitialAd&)> call);

    uint64_t m_Serial;
    InterstitialAdDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_ActionRequested = false;
    std::shared_ptr<foundation::ViewController> m_Presented;
};
} // namespace platformads
