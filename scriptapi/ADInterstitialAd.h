#pragma once

// OrvexEngine.iOS.ADInterstitialAd: the script face of a platform
// interstitial ad. The engine calls the Fire methods by name on the frame
// after the shell reported a load or the user's action; the finalizer lets
// the native ad go.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine::iOS
{
class InterstitialWasLoadedDelegate : public brisol::DelegateType<void>
{
    BRISOL_CLASS(InterstitialWasLoadedDelegate, brisol::MulticastDelegate)
};

class InterstitialWasViewedDelegate : public brisol::DelegateType<void>
{
    BRISOL_CLASS(InterstitialWasViewedDelegate, brisol::MulticastDelegate)
};

class ADInterstitialAd : public brisol::Object
{
    BRISOL_CLASS(ADInterstitialAd, brisol::Object)

public:
    void Finalize();

    static void add_onInterstitialWasLoaded(brisol::Ref<InterstitialWasLoadedDelegate> handler);
    static void remove_onInterstitialWasLoaded(brisol::Ref<InterstitialWasLoadedDelegate> handler);
    static void add_onInterstitialWasViewed(brisol::Ref<InterstitialWasViewedDelegate> handler);
    static void remove_onInterstitialWasViewed(brisol::Ref<InterstitialWasViewedDelegate> handler);

    // Called by the engine; nothing happens while nobody subscribed.
    static void FireInterstitialWasLoaded();
    static void FireInterstitialWasViewed();

    static void Native_DestroyInterstitial(brisol::IntPtr interstitial);

    // The native interstitial, handed in by whatever made it (null: none).
    brisol::IntPtr interstitialView;
};
} // namespace OrvexEngine::iOS
