#pragma once
// The platform's full-screen interstitial ad, shown over a view controller:
// the player pauses once the root view has gone under the ad and resumes as
// it comes back; the engine hears of a load and of the user's action, which
// scripts hear of on the next frame. A failed load is made again at once; a
// shown ad that finished, or one that expired, is made again only with auto
// reload.
//
// Nothing in the game makes one; a build whose scripts use the platform ads
// hands the object to them, and their release reaches
// ReleaseInterstitialObject. Main thread only.

#include "platform/sdk/platformads/InterstitialAd.h"

#include <memory>

class OrvexInterstitialAd final : public platformads::InterstitialAdDelegate
{
public:
    OrvexInterstitialAd(std::shared_ptr<foundation::ViewController> controller, bool autoReload);
    ~OrvexInterstitialAd();
    OrvexInterstitialAd(const OrvexInterstitialAd&) = delete;
    OrvexInterstitialAd& operator=(const OrvexInterstitialAd&) = delete;

    // Null between an unload without auto reload and the next reloadAD.
    platformads::InterstitialAd* interstitial() const { return m_Interstitial.get(); }

    void reloadAD();
    void show();

    void InterstitialAdDidLoad(platformads::InterstitialAd& ad) override;
    void InterstitialAdDidUnload(platformads::InterstitialAd& ad) override;
    void InterstitialAdDidFail(platformads::InterstitialAd& ad, const platformads::AdError& error) override;
    bool InterstitialAdActionShouldBegin(platformads::InterstitialAd& ad, bool willLeaveApplication) override;
    void InterstitialAdActionDidFinish(platformads::InterstitialAd& ad) override;

private:
    void loadAD();
    void unloadAD();
    void handleReloadAD();
    void viewDidDisappear();
    void viewWillAppear();

    std::unique_ptr<platformads::InterstitialAd> m_Interstitial;
    std::shared_ptr<foundation::ViewController> m_PresentController;
    bool m_AutoReload = false;
    bool m_DidShowAd = false;
};

// Lets an interstitial made with `new` go (null: nothing).
void ReleaseInterstitialObject(void* interstitial);
