#include "scriptapi/ADBannerView.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine::iOS
{
namespace
{
using brisol::Ref;

brisol::ClassStatic<Ref<BannerWasClickedDelegate>> s_OnBannerWasClicked;
brisol::ClassStatic<Ref<BannerWasLoadedDelegate>> s_OnBannerWasLoaded;
brisol::ClassStatic<Ref<BannerFailedToLoadDelegate>> s_OnBannerFailedToLoad;

template <typename Handler>
Ref<Handler> As(Ref<brisol::Delegate> combined)
{
    return Ref<Handler>(dynamic_cast<Handler*>(combined.Get()));
}

template <typename Handler>
void Invoke(const Ref<Handler>& handler)
{
    if (!handler.IsNull())
        handler->Invoke();
}
} // namespace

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
    c.Method<&ADBannerView::FireBannerWasClicked>("FireBannerWasClicked");
    c.Method<&ADBannerView::FireBannerWasLoaded>("FireBannerWasLoaded");
    c.Method<&ADBannerView::FireBannerFailedToLoad>("FireBannerFailedToLoad");
    c.Method<&ADBannerView::Native_DestroyBanner>("Native_DestroyBanner");
}

void ADBannerView::Finalize()
{
    Native_DestroyBanner(_bannerView);
}

void ADBannerView::Native_DestroyBanner(brisol::IntPtr banner)
{
    static InternalCall<void(void*)> icall{
        "OrvexEngine.iOS.ADBannerView::Native_DestroyBanner(System.IntPtr)"};
    icall(banner.value);
}

void ADBannerView::add_onBannerWasClicked(Ref<BannerWasClickedDelegate> handler)
{
    s_OnBannerWasClicked =
        As<BannerWasClickedDelegate>(brisol::Delegate::Combine(*s_OnBannerWasClicked, handler));
}

void ADBannerView::remove_onBannerWasClicked(Ref<BannerWasClickedDelegate> handler)
{
    s_OnBannerWasClicked =
        As<BannerWasClickedDelegate>(brisol::Delegate::Remove(*s_OnBannerWasClicked, handler));
}

void ADBannerView::add_onBannerWasLoaded(Ref<BannerWasLoadedDelegate> handler)
{
    s_OnBannerWasLoaded =
        As<BannerWasLoadedDelegate>(brisol::Delegate::Combine(*s_OnBannerWasLoaded, handler));
}

void ADBannerView::remove_onBannerWasLoaded(Ref<BannerWasLoadedDelegate> handler)
{
    s_OnBannerWasLoaded =
        As<BannerWasLoadedDelegate>(brisol::Delegate::Remove(*s_OnBannerWasLoaded, handler));
}

void ADBannerView::add_onBannerFailedToLoad(Ref<BannerFailedToLoadDelegate> handler)
{
    s_OnBannerFailedToLoad =
        As<BannerFailedToLoadDelegate>(brisol::Delegate::Combine(*s_OnBannerFailedToLoad, handler));
}

void ADBannerView::remove_onBannerFailedToLoad(Ref<BannerFailedToLoadDelegate> handler)
{
    s_OnBannerFailedToLoad =
        As<BannerFailedToLoadDelegate>(brisol::Delegate::Remove(*s_OnBannerFailedToLoad, handler));
}

void ADBannerView::FireBannerWasClicked()
{
    Invoke(*s_OnBannerWasClicked);
}

void ADBannerView::FireBannerWasLoaded()
{
    Invoke(*s_OnBannerWasLoaded);
}

void ADBannerView::FireBannerFailedToLoad()
{
    Invoke(*s_OnBannerFailedToLoad);
}
} // namespace OrvexEngine::iOS
