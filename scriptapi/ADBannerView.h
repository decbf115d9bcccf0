#pragma once

// OrvexEngine.iOS.ADBannerView: the script face of a platform banner ad. The
// engine calls the Fire methods by name on the frame after the shell reported
// a load, a failure or the end of the user's action; the finalizer lets the
// native banner go.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine::iOS
{
class BannerWasClickedDelegate : public brisol::DelegateType<void>
{
    BRISOL_CLASS(BannerWasClickedDelegate, brisol::MulticastDelegate)
};

class BannerWasLoadedDelegate : public brisol::DelegateType<void>
{
    BRISOL_CLASS(BannerWasLoadedDelegate, brisol::MulticastDelegate)
};

class BannerFailedToLoadDelegate : public brisol::DelegateType<void>
{
    BRISOL_CLASS(BannerFailedToLoadDelegate, brisol::MulticastDelegate)
};

class ADBannerView : public brisol::Object
{
    BRISOL_CLASS(ADBannerView, brisol::Object)

public:
    void Finalize();

    static void add_onBannerWasClicked(brisol::Ref<BannerWasClickedDelegate> handler);
    static void remove_onBannerWasClicked(brisol::Ref<BannerWasClickedDelegate> handler);
    static void add_onBannerWasLoaded(brisol::Ref<BannerWasLoadedDelegate> handler);
    static void remove_onBannerWasLoaded(brisol::Ref<BannerWasLoadedDelegate> handler);
    static void add_onBannerFailedToLoad(brisol::Ref<BannerFailedToLoadDelegate> handler);
    static void remove_onBannerFailedToLoad(brisol::Ref<BannerFailedToLoadDelegate> handler);

    // Called by the engine; nothing happens while nobody subscribed.
    static void FireBannerWasClicked();
    static void FireBannerWasLoaded();
    static void FireBannerFailedToLoad();

    static void Native_DestroyBanner(brisol::IntPtr banner);

    // The native banner, handed in by whatever made it.
    brisol::IntPtr _bannerView;
};
} // namespace OrvexEngine::iOS
