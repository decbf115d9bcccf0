#pragma once
// What the kid-safe network's interstitial and rewarded-video events share:
// the custom data read and the load started for its placement, the
// orientation lock, and the full-screen ad's life as the network reports it.
// A failure to show closes the ad; a click reports the tap and, with the
// network's gate off, that the app will be left; a close reports the
// disappearance and lets the ad and its load go; a wrong placement closes the
// ad. Each event says how its adapter hears these. Main thread only.

#include "platform/sdk/kidsafeads/KidSafeAds.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeCustomData.h"

#include <memory>
#include <string>

namespace adnexa
{
class SuperAwesomeFullScreenCustomEvent
    : public kidsafeads::LoaderDelegate,
      public kidsafeads::AdDelegate,
      public std::enable_shared_from_this<SuperAwesomeFullScreenCustomEvent>
{
public:
    bool shouldLockOrientation() const { return m_ShouldLockOrientation; }
    unsigned lockOrientation() const { return m_LockOrientation; }

    // kidsafeads::LoaderDelegate
    void DidFailToLoadAd(int placementId) override;
    // kidsafeads::AdDelegate
    void AdFailedToShow(int placementId) override;
    void AdWasClicked(int placementId) override;
    void AdWasClosed(int placementId) override;
    void AdHasIncorrectPlacement(int placementId) override;

protected:
    // `adKind` names the ad in the errors ("Interstitial Ad", "Video Ad");
    // `unnamedOrientationMask` is the lock when the custom data's orientation
    // names none.
    SuperAwesomeFullScreenCustomEvent(std::string adKind, unsigned unnamedOrientationMask)
        : m_AdKind(std::move(adKind)), m_UnnamedOrientationMask(unnamedOrientationMask)
    {
    }

    // Reads the custom data and asks the network for its placement; a load
    // failure when the data lacks what a load needs.
    void startLoad(const foundation::Dictionary& info);
    // The settings of the custom data on a loaded ad, this event its delegate.
    void configure(kidsafeads::FullScreenAd& ad);

    // The loaded ad, until it closes.
    virtual kidsafeads::FullScreenAd* fullScreenAd() = 0;
    virtual void reportFailedToLoad(const ErrorValue& error) = 0;
    virtual void reportFailedToShow(const ErrorValue& error) = 0;
    virtual void reportTap() = 0;
    virtual void reportWillLeave() = 0;
    // Will disappear, then did disappear.
    virtual void reportClosed() = 0;
    // The closed ad goes.
    virtual void releaseAd() = 0;

    SuperAwesomeCustomData m_Data;

private:
    std::string m_AdKind;
    unsigned m_UnnamedOrientationMask;
    bool m_ShouldLockOrientation = false;
    unsigned m_LockOrientation = 0;
    std::shared_ptr<kidsafeads::Loader> m_Loader;
};
} // namespace adnexa
