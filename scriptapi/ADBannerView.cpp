/*
 * Ties three banner events and one native destroy call to the script class. The handlers sit in
 * class-wide statics: the add and remove methods change them, and the Fire methods raise them
 * without arguments. A handler therefore cannot tell from the call which banner reported. The
 * native pointer is the state each banner has of its own, and Finalize passes it to
 * Native_DestroyBanner.
 */
#include "scriptapi/ADBannerView.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/StaticEventHandlers.h"

namespace OrvexEngine::iOS
{
namespace
{
using brisol::Ref;

// These belong to the class, not to a banner: a handler stays subscribed after the banner it was
// added for is finalized, until it is removed.
brisol::ClassStatic<Ref<BannerWasClickedDelegate>> s_OnBannerWasClicked;
brisol::ClassStatic<Ref<BannerWasLoadedDelegate>> s_OnBannerWasLoaded;
brisol::ClassStatic<Ref<BannerFailedToLoadDelegate>> s_OnBannerFailedToLoad;
} // namespace

// The delegate types add no members of their own, hence the empty Bind bodies; registering them is
// what makes them known as script types.
BRISOL_REGISTER(BannerWasClickedDelegate, "OrvexEngine", "OrvexEngine.iOS")
void BannerWasClickedDelegate::Bind(brisol::ClassBuilder<BannerWasClickedDelegate>&) {}
BRISOL_REGISTER(BannerWasLoadedDelegate, "OrvexEngine", "OrvexEngine.iOS")
void BannerWasLoadedDelegate::Bind(brisol::ClassBuilder<BannerWasLoadedDelegate>&) {}
BRISOL_REGISTER(BannerFailedToLoadDelegate, "OrvexEngine", "OrvexEngine.iOS")
void BannerFailedToLoadDelegate::Bind(brisol::ClassBuilder<BannerFailedToLoadDelegate>&) {}

BRISOL_REGISTER(ADBannerView, "OrvexEngine", "OrvexEngine.iOS")
void ADBannerView::Bind(brisol::ClassBuilder<ADBannerView>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("_bannerView", &ADBannerView::_bannerView, brisol::kFieldPrivate);
    c.Method<&ADBannerView::add_onBannerWasClicked>("add_onBannerWasClicked");
    c.Method<&ADBannerView::remove_onBannerWasClicked>("remove_onBannerWasClicked");
    c.Method<&ADBannerView::add_onBannerWasLoaded>("add_onBannerWasLoaded");
    c.Method<&ADBannerView::remove_onBannerWasLoaded>("remove_onBannerWasLoaded");
    c.Method<&ADBannerView::add_onBannerFailedToLoad>("add_onBannerFailedToLoad");
    c.Method<&ADBannerView::remove_onBannerFailedToLoad>("remove_onBannerFailedToLoad");
    // The engine finds the Fire methods by these quoted names, so a changed string cuts off the
    // event even though the code still compiles.
    c.Method<&ADBannerView::FireBannerWasClicked>("FireBannerWasClicked");
    c.Method<&ADBannerView::FireBannerWasLoaded>("FireBannerWasLoaded");
    c.Method<&ADBannerView::FireBannerFailedToLoad>("FireBannerFailedToLoad");
    c.Method<&ADBannerView::Native_DestroyBanner>("Native_DestroyBanner");
}

// Ties the native banner's life to the script object: the banner goes when this object is
// finalized, not when the last handler is removed.
void ADBannerView::Finalize()
{
    Native_DestroyBanner(_bannerView);
}

void ADBannerView::Native_DestroyBanner(brisol::IntPtr banner)
{
    // Built on the first call and reused by later ones. The text names the native function with
    // its parameter types; the void* in the template stands for the System.IntPtr in that text.
    static InternalCall<void(void*)> icall{
        "OrvexEngine.iOS.ADBannerView::Native_DestroyBanner(System.IntPtr)"};
    icall(banner.value);
}

void ADBannerView::add_onBannerWasClicked(Ref<BannerWasClickedDelegate> handler)
{
    AddStaticEventHandler(s_OnBannerWasClicked, handler);
}

void ADBannerView::remove_onBannerWasClicked(Ref<BannerWasClickedDelegate> handler)
{
    RemoveStaticEventHandler(s_OnBannerWasClicked, handler);
}

void ADBannerView::add_onBannerWasLoaded(Ref<BannerWasLoadedDelegate> handler)
{
    AddStaticEventHandler(s_OnBannerWasLoaded, handler);
}

void ADBannerView::remove_onBannerWasLoaded(Ref<BannerWasLoadedDelegate> handler)
{
    RemoveStaticEventHandler(s_OnBannerWasLoaded, handler);
}

void ADBannerView::add_onBannerFailedToLoad(Ref<BannerFailedToLoadDelegate> handler)
{
    AddStaticEventHandler(s_OnBannerFailedToLoad, handler);
}

void ADBannerView::remove_onBannerFailedToLoad(Ref<BannerFailedToLoadDelegate> handler)
{
    RemoveStaticEventHandler(s_OnBannerFailedToLoad, handler);
}

void ADBannerView::FireBannerWasClicked()
{
    RaiseStaticEvent(s_OnBannerWasClicked);
}

void ADBannerView::FireBannerWasLoaded()
{
    RaiseStaticEvent(s_OnBannerWasLoaded);
}

void ADBannerView::FireBannerFailedToLoad()
{
    RaiseStaticEvent(s_OnBannerFailedToLoad);
}
} // namespace OrvexEngine::iOS
