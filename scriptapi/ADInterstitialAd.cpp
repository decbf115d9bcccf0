/*
 * Ties the loaded and viewed events of interstitial ads to the script class, and lets a native ad
 * go when its script object is finalized. Subscribing and raising work on class-wide statics and
 * need no ad instance. The one value each ad holds is its native pointer, which matters to
 * Finalize alone and plays no part in the events.
 */
#include "scriptapi/ADInterstitialAd.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/StaticEventHandlers.h"

namespace OrvexEngine::iOS
{
namespace
{
using brisol::Ref;

// One slot per event, shared by all interstitials: with two ads alive, a load reported for either
// one reaches the same handlers.
brisol::ClassStatic<Ref<InterstitialWasLoadedDelegate>> s_OnInterstitialWasLoaded;
brisol::ClassStatic<Ref<InterstitialWasViewedDelegate>> s_OnInterstitialWasViewed;
} // namespace

BRISOL_REGISTER(InterstitialWasLoadedDelegate, "OrvexEngine", "OrvexEngine.iOS")
void InterstitialWasLoadedDelegate::Bind(brisol::ClassBuilder<InterstitialWasLoadedDelegate>&) {}
BRISOL_REGISTER(InterstitialWasViewedDelegate, "OrvexEngine", "OrvexEngine.iOS")
void InterstitialWasViewedDelegate::Bind(brisol::ClassBuilder<InterstitialWasViewedDelegate>&) {}

BRISOL_REGISTER(ADInterstitialAd, "OrvexEngine", "OrvexEngine.iOS")
void ADInterstitialAd::Bind(brisol::ClassBuilder<ADInterstitialAd>& c)
{
    // Sealed, so no script class can derive from this one.
    c.Flags(brisol::kClassSealed);
    c.Field("interstitialView", &ADInterstitialAd::interstitialView, brisol::kFieldPrivate);
    c.Method<&ADInterstitialAd::add_onInterstitialWasLoaded>("add_onInterstitialWasLoaded");
    c.Method<&ADInterstitialAd::remove_onInterstitialWasLoaded>("remove_onInterstitialWasLoaded");
    c.Method<&ADInterstitialAd::add_onInterstitialWasViewed>("add_onInterstitialWasViewed");
    c.Method<&ADInterstitialAd::remove_onInterstitialWasViewed>("remove_onInterstitialWasViewed");
    // These two names are looked up by the engine as text. Renaming the C++ method is harmless as
    // long as the string stays the same.
    c.Method<&ADInterstitialAd::FireInterstitialWasLoaded>("FireInterstitialWasLoaded");
    c.Method<&ADInterstitialAd::FireInterstitialWasViewed>("FireInterstitialWasViewed");
    c.Method<&ADInterstitialAd::Native_DestroyInterstitial>("Native_DestroyInterstitial");
}

// Passes the pointer on without a test, so an object that was never given a native ad makes the
// call with null.
void ADInterstitialAd::Finalize()
{
    Native_DestroyInterstitial(interstitialView);
}

void ADInterstitialAd::Native_DestroyInterstitial(brisol::IntPtr interstitial)
{
    // A function-local static, so it is set up when the first interstitial is destroyed rather
    // than at program start. The signature text and the template argument describe the same single
    // pointer parameter and have to change together.
    static InternalCall<void(void*)> icall{
        "OrvexEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial(System.IntPtr)"};
    icall(interstitial.value);
}

void ADInterstitialAd::add_onInterstitialWasLoaded(Ref<InterstitialWasLoadedDelegate> handler)
{
    AddStaticEventHandler(s_OnInterstitialWasLoaded, handler);
}

void ADInterstitialAd::remove_onInterstitialWasLoaded(Ref<InterstitialWasLoadedDelegate> handler)
{
    RemoveStaticEventHandler(s_OnInterstitialWasLoaded, handler);
}

void ADInterstitialAd::add_onInterstitialWasViewed(Ref<InterstitialWasViewedDelegate> handler)
{
    AddStaticEventHandler(s_OnInterstitialWasViewed, handler);
}

void ADInterstitialAd::remove_onInterstitialWasViewed(Ref<InterstitialWasViewedDelegate> handler)
{
    RemoveStaticEventHandler(s_OnInterstitialWasViewed, handler);
}

void ADInterstitialAd::FireInterstitialWasLoaded()
{
    RaiseStaticEvent(s_OnInterstitialWasLoaded);
}

void ADInterstitialAd::FireInterstitialWasViewed()
{
    RaiseStaticEvent(s_OnInterstitialWasViewed);
}
} // namespace OrvexEngine::iOS
