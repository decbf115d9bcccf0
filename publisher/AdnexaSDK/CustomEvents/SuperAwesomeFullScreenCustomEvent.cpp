/*
 * Turns the server's dictionary into one SDK load and handles the ad callbacks that interstitials
 * and videos share. startLoad has to run first, because it fills the settings that configure later
 * copies onto the ad a subclass builds when the load succeeds. The subclass owns that ad and lends
 * it through fullScreenAd(), which gives null once releaseAd() has run.
 */
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeFullScreenCustomEvent.h"

namespace adnexa
{
void SuperAwesomeFullScreenCustomEvent::startLoad(const foundation::Dictionary& info)
{
    const std::optional<SuperAwesomeCustomData> data = SuperAwesomeReadCustomData(info);
    if (!data)
        return reportFailedToLoad(SuperAwesomeCustomDataError());
    m_Data = *data;
    m_ShouldLockOrientation = m_Data.shouldLockOrientation;
    if (m_Data.lockOrientation)
    {
        // Text that names no orientation also turns the lock off, whatever the server's flag says:
        // "SQUARE" gives the subclass's mask (0 or 30) and no lock, while "LANDSCAPE" gives 24 and
        // keeps the flag.
        const std::optional<unsigned> mask = SuperAwesomeOrientationMask(*m_Data.lockOrientation);
        m_LockOrientation = mask.value_or(m_UnnamedOrientationMask);
        if (!mask)
            m_ShouldLockOrientation = false;
    }
    kidsafeads::SetTestMode(m_Data.isTestEnabled);
    m_Loader = std::make_shared<kidsafeads::Loader>();
    // The event owns the loader, so the loader points back weakly to avoid an ownership cycle.
    // shared_from_this() needs the event to be held by a shared_ptr already.
    m_Loader->delegate = std::weak_ptr<kidsafeads::LoaderDelegate>(shared_from_this());
    m_Loader->LoadAd(m_Data.placementId);
}

void SuperAwesomeFullScreenCustomEvent::configure(kidsafeads::FullScreenAd& ad)
{
    ad.adDelegate = std::weak_ptr<kidsafeads::AdDelegate>(shared_from_this());
    ad.isParentalGateEnabled = m_Data.isParentalGateEnabled;
    ad.shouldLockOrientation = m_ShouldLockOrientation;
    ad.lockOrientation = m_LockOrientation;
}

void SuperAwesomeFullScreenCustomEvent::DidFailToLoadAd(int placementId)
{
    reportFailedToLoad(SuperAwesomeNoAdError(m_AdKind, placementId));
}

void SuperAwesomeFullScreenCustomEvent::AdFailedToShow(int placementId)
{
    if (kidsafeads::FullScreenAd* ad = fullScreenAd())
        ad->Close();
    reportFailedToShow(SuperAwesomeDisplayError(m_AdKind, placementId));
}

void SuperAwesomeFullScreenCustomEvent::AdWasClicked(int)
{
    reportTap();
    if (!m_Data.isParentalGateEnabled)
        reportWillLeave();
}

void SuperAwesomeFullScreenCustomEvent::AdWasClosed(int)
{
    // The adapter may let this event go inside either report.
    const std::shared_ptr<SuperAwesomeFullScreenCustomEvent> self = shared_from_this();
    // The ad is still held while the adapter hears of the close; only then are it and the loader
    // dropped.
    reportClosed();
    releaseAd();
    m_Loader.reset();
}

void SuperAwesomeFullScreenCustomEvent::AdHasIncorrectPlacement(int)
{
    if (kidsafeads::FullScreenAd* ad = fullScreenAd())
        ad->Close();
}
} // namespace adnexa
