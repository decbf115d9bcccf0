#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/CustomEvents/MPOrvexRouter.h"
#include "publisher/AdnexaSDK/Internal/MPBaseBannerAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPBaseInterstitialAdapter.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

#include "tests/publisher/AdnexaSDK/RecordedLines.h"

#include <gtest/gtest.h>

namespace
{
using adnexa::MPClass;
using adnexa::MPInstanceProvider;

class InstanceProviderTest : public ::testing::Test
{
protected:
    InstanceProviderTest() { adnexa::MPLogProvider::sharedLogProvider().addLogger(logged); }
    ~InstanceProviderTest() override { adnexa::MPLogProvider::sharedLogProvider().removeLogger(logged); }

    template <typename Class>
    static MPClass ClassOf(const char* name)
    {
        return MPClass{name, [] { return std::static_pointer_cast<adnexa::MPRuntimeObject>(std::make_shared<Class>()); }};
    }

    std::shared_ptr<RecordedLines> logged = std::make_shared<RecordedLines>();
};

class NotACustomEvent : public adnexa::MPRuntimeObject
{
};

class RetiredInterstitialEvent : public adnexa::MPInterstitialCustomEvent
{
public:
    bool implementsCustomEventDidUnload() const override { return true; }
};

TEST_F(InstanceProviderTest, AClassOfTheWrongKindGivesNoCustomEventAndOneErrorLineNamingIt)
{
    MPInstanceProvider& provider = MPInstanceProvider::sharedProvider();
    EXPECT_EQ(provider.buildBannerCustomEventFromCustomClass(ClassOf<NotACustomEvent>("OddBanner"), {}), nullptr);
    EXPECT_EQ(provider.buildBannerCustomEventFromCustomClass(
                  ClassOf<adnexa::MPInterstitialCustomEvent>("InterstitialAsBanner"), {}),
              nullptr);
    EXPECT_EQ(provider.buildInterstitialCustomEventFromCustomClass(ClassOf<NotACustomEvent>("OddInterstitial"), {}),
              nullptr);
    EXPECT_EQ(provider.buildNativeCustomEventFromCustomClass(
                  ClassOf<adnexa::MPInterstitialCustomEvent>("InterstitialAsNative"), {}),
              nullptr);
    const std::vector<std::string> lines = logged->Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ADNEXA: **** Custom Event Class: OddBanner does not extend MPBannerCustomEvent ****");
    EXPECT_EQ(lines[1],
              "ADNEXA: **** Custom Event Class: InterstitialAsBanner does not extend MPBannerCustomEvent ****");
    EXPECT_EQ(lines[2],
              "ADNEXA: **** Custom Event Class: OddInterstitial does not extend MPInterstitialCustomEvent ****");
    EXPECT_EQ(lines[3],
              "ADNEXA: **** Custom Event Class: InterstitialAsNative does not extend MPNativeCustomEvent ****");
}

TEST_F(InstanceProviderTest, ANativeCustomEventIsMadeWithItsDelegate)
{
    class Owner : public adnexa::MPNativeCustomEventDelegate
    {
        void nativeCustomEventDidLoadAd(adnexa::MPNativeCustomEvent&, const std::shared_ptr<adnexa::MPNativeAd>&) override {}
        void nativeCustomEventDidFailToLoadAdWithError(adnexa::MPNativeCustomEvent&, const adnexa::ErrorValue&) override {}
    };
    const auto owner = std::make_shared<Owner>();
    const auto event = MPInstanceProvider::sharedProvider().buildNativeCustomEventFromCustomClass(
        ClassOf<adnexa::MPNativeCustomEvent>("PlainNative"), owner);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->delegate.lock(), owner);
    EXPECT_TRUE(logged->Lines().empty());
}

TEST_F(InstanceProviderTest, ARetiredInterstitialEventIsWarnedAboutAndStillUsed)
{
    const auto event = MPInstanceProvider::sharedProvider().buildInterstitialCustomEventFromCustomClass(
        ClassOf<RetiredInterstitialEvent>("RetiredEvent"), {});
    EXPECT_NE(event, nullptr);
    const std::vector<std::string> lines = logged->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ADNEXA: **** Custom Event Class: RetiredEvent implements the deprecated "
                                "-customEventDidUnload method.  This is no longer called.  Use -dealloc for "
                                "cleanup instead ****");
}

TEST_F(InstanceProviderTest, AnAdapterOnlyForAConfigurationNamingAClassAndANewOneEachTime)
{
    MPInstanceProvider& provider = MPInstanceProvider::sharedProvider();
    net::HeaderFields plain;
    plain.Set("X-Adtype", "custom");
    const adnexa::MPAdConfiguration withoutClass(plain, {});
    EXPECT_EQ(provider.buildBannerAdapterForConfiguration(withoutClass, {}), nullptr);
    EXPECT_EQ(provider.buildInterstitialAdapterForConfiguration(withoutClass, {}), nullptr);

    adnexa::MPAdConfiguration withClass(plain, {});
    withClass.customEventClass = ClassOf<adnexa::MPBannerCustomEvent>("SomeEvent");
    const auto first = provider.buildBannerAdapterForConfiguration(withClass, {});
    EXPECT_NE(first, nullptr);
    EXPECT_NE(provider.buildBannerAdapterForConfiguration(withClass, {}), first);
    EXPECT_NE(provider.buildInterstitialAdapterForConfiguration(withClass, {}), nullptr);
}

// The web views HTML creatives run in are new on every call and answer to
// the delegate given.
TEST(InstanceProviderWebViews, EachBuildMakesANewViewWithItsDelegate)
{
    adnexa::MPInstanceProvider& provider = adnexa::MPInstanceProvider::sharedProvider();
    webview::WebViewDelegate delegate;
    const auto first = provider.buildMPAdWebViewWithFrame({0, 0, 320, 50}, &delegate);
    const auto second = provider.buildMPAdWebViewWithFrame({0, 0, 320, 50}, &delegate);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->delegate, &delegate);
    EXPECT_EQ(first->GetFrame(), (foundation::Rect{0, 0, 320, 50}));
    const auto plain = provider.buildUIWebViewWithFrame({1, 2, 3, 4});
    EXPECT_EQ(plain->GetFrame(), (foundation::Rect{1, 2, 3, 4}));
    EXPECT_EQ(plain->delegate, nullptr);
}

TEST(MediationSettings, ALookupByClassFindsThatClassOrADerivedOneAndNeverAnotherNetworks)
{
    class SpecialAdColonySettings : public adnexa::AdColonyInstanceMediationSettings
    {
    };
    const auto special = std::make_shared<SpecialAdColonySettings>();
    const auto orvex = std::make_shared<adnexa::OrvexAdsInstanceMediationSettings>();
    const std::vector<std::shared_ptr<adnexa::MPMediationSettingsProtocol>> records = {orvex, special};
    EXPECT_EQ(adnexa::MPMediationSettingsForClass<adnexa::AdColonyInstanceMediationSettings>(records), special);
    EXPECT_EQ(adnexa::MPMediationSettingsForClass<adnexa::OrvexAdsInstanceMediationSettings>(records), orvex);
    EXPECT_EQ(adnexa::MPMediationSettingsForClass<adnexa::AdColonyGlobalMediationSettings>(records), nullptr);

    const adnexa::AdColonyInstanceMediationSettings fresh;
    EXPECT_FALSE(fresh.showPrePopup);
    EXPECT_FALSE(fresh.showPostPopup);
}
} // namespace

namespace
{
struct KeptThing
{
    int made = 0;
};

TEST(InstanceProviderSingletons, EachClassKeepsOneObjectPerContextMadeOnFirstUse)
{
    MPInstanceProvider& provider = MPInstanceProvider::sharedProvider();
    int calls = 0;
    const auto make = [&calls]
    {
        auto thing = std::make_shared<KeptThing>();
        thing->made = ++calls;
        return thing;
    };
    const std::shared_ptr<KeptThing> plain = provider.singletonForClass<KeptThing>(make);
    const std::shared_ptr<KeptThing> named = provider.singletonForClass<KeptThing>(make, "default");
    const std::shared_ptr<KeptThing> other = provider.singletonForClass<KeptThing>(make, "other");
    EXPECT_EQ(plain, named) << "no context is the context \"default\"";
    EXPECT_NE(plain, other);
    EXPECT_EQ(provider.singletonForClass<KeptThing>(make, "other"), other);
    EXPECT_EQ(calls, 2);
}

TEST(InstanceProviderSingletons, TheNetworkRoutersAreTheProcesssOwn)
{
    MPInstanceProvider& provider = MPInstanceProvider::sharedProvider();
    ASSERT_NE(provider.sharedMPOrvexRouter(), nullptr);
    EXPECT_EQ(provider.sharedMPOrvexRouter(), adnexa::MPOrvexRouter::sharedRouter());
    ASSERT_NE(provider.sharedMPAdColonyRouter(), nullptr);
    EXPECT_EQ(provider.sharedMPAdColonyRouter(), adnexa::MPAdColonyRouter::sharedRouter());
}
} // namespace
