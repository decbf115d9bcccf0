// The platform ad classes as scripts hold them: a script object let go of
// hands its native ad to the shell's release on the next frame's finalizer
// drain (an interstitial's null pointer to nobody); the engine's deferred
// ad events reach subscribers and nothing is raised without one; the device
// generation comes from the hardware model.
#include "tests/support/FrameFixture.h"

#include "Classes/Orvex/DeviceGeneration.h"
#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Finalizers.h"
#include "scriptapi/ADBannerView.h"
#include "scriptapi/ADInterstitialAd.h"
#include "scriptapi/Device.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace iOS = OrvexEngine::iOS;

// Filled by the shell callbacks in the order the releases happen. It sits at namespace scope so
// that the lambdas can write to it without capturing anything.
std::vector<std::string> g_Released;

class PlatformAdsScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        // Objects dropped by an earlier test may still be waiting for their finalizers. They run
        // here, before the record is cleared and the recording callbacks go in, so their releases
        // cannot show up in this test.
        brisol::RunPendingFinalizers();
        g_Released.clear();
        ShellCallbacks shell;
        shell.releaseBannerView = [](void* banner) { g_Released.push_back("banner " + Name(banner)); };
        shell.releaseInterstitialAd = [](void* ad) { g_Released.push_back("interstitial " + Name(ad)); };
        SetShellCallbacks(shell);
    }
    void TearDown() override
    {
        // The recording callbacks come out before the base teardown, so nothing let go of there is
        // written to g_Released.
        SetShellCallbacks(ShellCallbacks());
        FrameFixture::TearDown();
    }

    // Turns a native pointer into a word by comparing addresses alone; nothing is read through it.
    // A null pointer that did reach the shell would be recorded as "interstitial null" and fail
    // the comparison.
    static std::string Name(void* native)
    {
        if (native == &s_First)
            return "first";
        if (native == &s_Second)
            return "second";
        return native == nullptr ? "null" : "unknown";
    }

    // Only the addresses of these two matter: each serves as one distinct native ad.
    static inline int s_First = 0;
    static inline int s_Second = 0;
};

TEST_F(PlatformAdsScriptTest, AnAdLetGoOfHandsItsNativeObjectToTheShellOnTheNextFrame)
{
    brisol::Ref<iOS::ADBannerView> banner = brisol::New<iOS::ADBannerView>();
    banner->_bannerView = brisol::IntPtr{&s_First};
    brisol::Ref<iOS::ADInterstitialAd> interstitial = brisol::New<iOS::ADInterstitialAd>();
    interstitial->interstitialView = brisol::IntPtr{&s_Second};
    // Its interstitialView stays as constructed, so this third object must add no entry to the
    // record.
    brisol::Ref<iOS::ADInterstitialAd> empty = brisol::New<iOS::ADInterstitialAd>();
    // Checked up front, because a banner that was not registered would only show later as a
    // missing entry.
    ASSERT_TRUE(brisol::IsRegisteredForFinalize(banner.Get()));

    // The test holds no other references, so each object becomes collectable here. The expected
    // record lists the releases in this same order.
    banner = nullptr;
    interstitial = nullptr;
    empty = nullptr;
    EXPECT_TRUE(g_Released.empty()) << "finalizers wait for the frame";
    Frame(0.02);
    EXPECT_EQ(g_Released, (std::vector<std::string>{"banner first", "interstitial second"}))
        << "an interstitial without a native ad releases nothing";
}

TEST_F(PlatformAdsScriptTest, TheEnginesAdEventsReachSubscribersOnTheNextFrameAndNothingIsRaisedWithoutOne)
{
    std::vector<std::string> heard;
    // The closures keep the address of heard, a local, while the events are static, so the
    // subscriptions have to be gone before the test returns.
    auto clicked = brisol::MakeClosure<iOS::BannerWasClickedDelegate>(
        [](std::vector<std::string>* into) { into->push_back("clicked"); }, &heard);
    auto viewed = brisol::MakeClosure<iOS::InterstitialWasViewedDelegate>(
        [](std::vector<std::string>* into) { into->push_back("viewed"); }, &heard);
    // Adding one delegate twice makes two subscriptions: a single click is then heard as "clicked"
    // twice.
    iOS::ADBannerView::add_onBannerWasClicked(clicked);
    iOS::ADBannerView::add_onBannerWasClicked(clicked);
    iOS::ADInterstitialAd::add_onInterstitialWasViewed(viewed);

    // Five events are queued but only two have subscribers; the other three must pass through the
    // frame silently.
    NotifyBannerWasClicked();
    NotifyInterstitialWasViewed();
    NotifyBannerWasLoaded();
    NotifyBannerFailedToLoad();
    NotifyInterstitialWasLoaded();
    EXPECT_TRUE(heard.empty());
    Frame(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "clicked", "viewed"}));

    // Each removal takes away one subscription, so the delegate added twice is also removed twice.
    iOS::ADBannerView::remove_onBannerWasClicked(clicked);
    iOS::ADBannerView::remove_onBannerWasClicked(clicked);
    iOS::ADInterstitialAd::remove_onInterstitialWasViewed(viewed);
    heard.clear();
    // Fired directly instead of through a notification and a frame, so an exception from an event
    // without subscribers surfaces at this call.
    for (void (*fire)() :
         {&iOS::ADBannerView::FireBannerWasClicked, &iOS::ADBannerView::FireBannerWasLoaded,
          &iOS::ADBannerView::FireBannerFailedToLoad, &iOS::ADInterstitialAd::FireInterstitialWasLoaded,
          &iOS::ADInterstitialAd::FireInterstitialWasViewed})
        EXPECT_NO_THROW(fire());
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlatformAdsScriptTest, TheDeviceGenerationIsTheHardwareModels)
{
    EXPECT_EQ(iOS::Device::get_generation(), ComputeDeviceGeneration(GetDeviceModel()));
    // Guards the comparison above, which would also hold if both sides came out as 0.
    EXPECT_NE(iOS::Device::get_generation(), 0) << "the profile names a known model";
}
} // namespace
