#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPBannerAdManager.h"
#include "publisher/AdnexaSDK/MPAdView.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPAdView;
using testing::DoubleNear;
using testing::ElementsAre;

// Counts callbacks instead of acting on them, so a test can tell "reported once" from "reported at
// all". Counts run for the whole test; where one test has several phases, compare against an
// earlier count.
class RecordingBannerDelegate : public adnexa::MPAdViewDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return nullptr; }
    bool adViewDidLoadAd(MPAdView&) override
    {
        ++loads;
        return true;
    }
    bool adViewDidFailToLoadAd(MPAdView&) override
    {
        ++failures;
        return true;
    }
    bool willPresentModalViewForAd(MPAdView&) override
    {
        ++modalsPresented;
        return true;
    }
    bool didDismissModalViewForAd(MPAdView&) override
    {
        ++modalsDismissed;
        return true;
    }

    int loads = 0;
    int failures = 0;
    int modalsPresented = 0;
    int modalsDismissed = 0;
};

// Request times are sums of doubles, so they are compared within a microsecond and not for exact
// equality.
testing::Matcher<double> At(double seconds)
{
    return DoubleNear(seconds, 1e-6);
}

class BannerTest : public AdCycleOnVirtualTime
{
protected:
    // The host goes straight to the base fixture, which is built before the members below. The
    // banner is therefore created when the virtual-time set-up already exists.
    explicit BannerTest(const std::string* host = nullptr) : AdCycleOnVirtualTime(host)
    {
        banner->delegate = delegate;
    }

    // Declared before the banner, so it is destroyed after it and can still take callbacks while
    // the banner goes away.
    std::shared_ptr<RecordingBannerDelegate> delegate = std::make_shared<RecordingBannerDelegate>();
    std::shared_ptr<MPAdView> banner = MPAdView::initWithAdUnitId(std::string("banner-unit"), adnexa::MPSize{320, 50});
};

TEST_F(BannerTest, TwoLoadsInARowMakeOneRequestAndOneWarning)
{
    server.Answer("/m/ad", Ad("html"));
    banner->loadAd();
    // Comes before any time has passed, so the first load is still under way. The second call must
    // add only the warning, not a request.
    banner->loadAd();
    Advance(5);
    // An assertion that ends the test, because front() below needs at least one recorded request.
    ASSERT_EQ(RequestTimes("/m/ad").size(), 1u);
    // The request names the ad unit and, with the MRAID classes registered, says MRAID works.
    const std::string target = server.Requests().front().target;
    EXPECT_NE(target.find("id=banner-unit"), std::string::npos) << target;
    EXPECT_NE(target.find("&mr=1"), std::string::npos) << target;
    EXPECT_EQ(lines->CountContaining("Banner view (banner-unit) is already loading an ad."), 1u);
    EXPECT_EQ(delegate->loads, 1);
    ASSERT_NE(banner->adContentView(), nullptr);
    EXPECT_EQ(banner->adContentView()->GetSuperview(), banner.get());
}

TEST_F(BannerTest, TheServersRefreshTimeLoadsAgainThatLongAfterShowingAndNoneStopsRefreshing)
{
    server.Answer("/m/ad", Ad("html", {{"X-Refreshtime", "30"}}));
    banner->loadAd();
    // Stops between two refreshes: with 30 seconds between loads the requests fall at 0, 30 and
    // 60, and the next is due at 90.
    Advance(70);
    EXPECT_THAT(RequestTimes("/m/ad"), ElementsAre(At(0), At(30), At(60)));
    EXPECT_EQ(delegate->loads, 3);

    // The refresh already scheduled for 90 still happens and is the fourth request. Its answer
    // carries no refresh time, so nothing follows in the rest of the 200 seconds.
    server.Answer("/m/ad", Ad("html"));
    Advance(200);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 4u);
    // Forcing still loads.
    banner->forceRefreshAd();
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 5u);
}

TEST_F(BannerTest, AFailedRequestIsReportedOnceAndTriedAgainSixtySecondsLater)
{
    server.Answer("/m/ad", LoopbackReply{500, "Internal Server Error", {}, ""});
    banner->loadAd();
    // Ends short of the 60-second retry, so a second failure here would mean the first was
    // reported twice. The next 10 seconds reach 65 and take in the retry, which fails as well.
    Advance(55);
    EXPECT_EQ(delegate->failures, 1);
    Advance(10);
    EXPECT_THAT(RequestTimes("/m/ad"), ElementsAre(At(0), At(60)));
    EXPECT_EQ(delegate->failures, 2);
}

TEST_F(BannerTest, ASilentCreativeFallsOverAfterTenSecondsUnlessTheServerSaysNoTimeOut)
{
    // The creative neither loads nor fails, so only the time-out can end the wait. No X-AdTimeout
    // is sent in the first half, which makes the default of ten seconds apply.
    events.script.load = StandInLoad::StaysSilent;
    server.Answer("/m/ad", Ad("html", {{"X-Failurl", server.Url("/failover")}}));
    // The failover answers that there is no ad. That ends the chain, and the delegate hears one
    // failure for the whole cycle, not one for each step.
    server.Answer("/failover", Ad("clear"));
    banner->loadAd();
    Advance(30, 1);
    EXPECT_THAT(RequestTimes("/failover"), ElementsAre(At(10)));
    EXPECT_EQ(delegate->failures, 1);

    // A time-out of 0 switches the timer off instead of firing at once: 300 seconds bring no
    // second request to the failover and no second failure.
    server.Answer("/m/ad", Ad("html", {{"X-Failurl", server.Url("/failover")}, {"X-AdTimeout", "0"}}));
    banner->forceRefreshAd();
    Advance(300, 10);
    EXPECT_EQ(RequestTimes("/failover").size(), 1u);
    EXPECT_EQ(delegate->failures, 1);
}

TEST_F(BannerTest, ACreativeOrClassThatAlwaysFailsEndsInOneFailureThenWaitsForTheRefresh)
{
    // Both cases run on the same banner, one after the other, so the checks use differences from
    // the counts taken at the end of the previous case.
    const struct
    {
        const char* name;
        LoopbackReply answer;
    } cases[] = {
        {"failing creative, fresh requests", Ad("html")},
        {"missing class, failover to itself",
         Ad("custom", {{"X-Custom-Event-Class-Name", "NoSuchBannerEvent"}, {"X-Failurl", server.Url("/m/ad?id=loop")}})},
    };
    events.script.load = StandInLoad::Fails;
    size_t requestsBefore = 0;
    int failuresBefore = 0;
    for (const auto& [name, answer] : cases)
    {
        server.Answer("/m/ad", answer);
        banner->forceRefreshAd();
        Advance(5);
        // Eleven is the first request plus ten further attempts. The cap is what keeps an ad that
        // can never load from requesting without end.
        EXPECT_EQ(RequestTimes("/m/ad").size() - requestsBefore, 11u) << name;
        EXPECT_EQ(delegate->failures - failuresBefore, 1) << name;
        EXPECT_EQ(delegate->loads, 0) << name;
        // Nothing more until the failed-load refresh a minute later.
        Advance(50);
        EXPECT_EQ(RequestTimes("/m/ad").size() - requestsBefore, 11u) << name;
        // Each case lasts 55 seconds, while the retry after a failure is due at about 60. Stopping
        // the refresh keeps that retry out of the next case's count; forceRefreshAd loads even
        // when refreshing is stopped.
        banner->stopAutomaticallyRefreshingContents();
        requestsBefore = RequestTimes("/m/ad").size();
        failuresBefore = delegate->failures;
    }
}

TEST_F(BannerTest, ImpressionAndClickAreSentOncePerAdapter)
{
    server.Answer("/m/ad", Ad("mraid", {{"X-Imptracker", server.Url("/impression")},
                                        {"X-Clickthrough", server.Url("/click")},
                                        {"X-Refreshtime", "30"}}));
    banner->loadAd();
    Advance(5);
    ASSERT_EQ(events.banners.size(), 1u);
    // Refers to the event itself and not to its slot in the vector, so it stays usable when the
    // vector grows with the second ad.
    StandInBannerEvent& event = *events.banners.front();
    EXPECT_EQ(event.displays, 1);
    const auto adapter = event.delegate.lock();
    ASSERT_TRUE(adapter);
    // Two modal actions, the second of which also leaves the application. The delegate must hear
    // of both modals, but the click address is requested once, since clicks are counted per
    // adapter and not per action.
    adapter->bannerCustomEventWillBeginAction(event);
    adapter->bannerCustomEventDidFinishAction(event);
    adapter->bannerCustomEventWillBeginAction(event);
    adapter->bannerCustomEventWillLeaveApplication(event);
    adapter->bannerCustomEventDidFinishAction(event);
    Advance(5);
    EXPECT_EQ(RequestTimes("/impression").size(), 1u);
    EXPECT_EQ(RequestTimes("/click").size(), 1u);
    EXPECT_EQ(delegate->modalsPresented, 2);
    EXPECT_EQ(delegate->modalsDismissed, 2);

    // The next ad's adapter counts its own.
    Advance(30);
    ASSERT_EQ(events.banners.size(), 2u);
    EXPECT_EQ(event.invalidations, 1);
    EXPECT_EQ(RequestTimes("/impression").size(), 2u);
}

TEST_F(BannerTest, AnEventThatCountsForItselfSendsNoAutomaticImpression)
{
    // With automatic tracking off, showing the ad sends nothing and the event has to call
    // trackImpression itself. Each such call sends a request, so two calls give two; the
    // once-per-adapter limit does not apply on this path.
    events.script.automaticTracking = false;
    server.Answer("/m/ad", Ad("html", {{"X-Imptracker", server.Url("/impression")}}));
    banner->loadAd();
    Advance(5);
    EXPECT_TRUE(RequestTimes("/impression").empty());
    ASSERT_EQ(events.banners.size(), 1u);
    events.banners.front()->delegate.lock()->trackImpression();
    events.banners.front()->delegate.lock()->trackImpression();
    Advance(5);
    EXPECT_EQ(RequestTimes("/impression").size(), 2u);
}

TEST_F(BannerTest, ACreativeArrivingDuringAnAdActionWaitsUntilTheActionEnds)
{
    server.Answer("/m/ad", Ad("html"));
    banner->loadAd();
    Advance(5);
    ASSERT_EQ(events.banners.size(), 1u);
    StandInBannerEvent& shown = *events.banners.front();
    // Holding the first view also keeps its address from being reused, so the later inequality
    // really means that another view is shown.
    const std::shared_ptr<foundation::View> firstContent = banner->adContentView();
    shown.delegate.lock()->bannerCustomEventWillBeginAction(shown);
    // Forces a load while the action is open. The second creative gets its event, but the view and
    // the load count stay as they were, because replacing the content now would pull it from under
    // the user.
    banner->forceRefreshAd();
    Advance(5);
    ASSERT_EQ(events.banners.size(), 2u);
    EXPECT_EQ(banner->adContentView(), firstContent);
    EXPECT_EQ(delegate->loads, 1);
    // The swap happens inside this call: both checks below pass without any time being advanced.
    shown.delegate.lock()->bannerCustomEventDidFinishAction(shown);
    EXPECT_NE(banner->adContentView(), firstContent);
    EXPECT_EQ(delegate->loads, 2);
}

TEST_F(BannerTest, AShownCreativeThatBreaksIsRemovedReportedAndReplaced)
{
    server.Answer("/m/ad", Ad("html"));
    banner->loadAd();
    Advance(5);
    ASSERT_EQ(events.banners.size(), 1u);
    StandInBannerEvent& shown = *events.banners.front();
    const auto adapter = shown.delegate.lock();
    // Opens an action that the test never finishes. The one dismissal counted below therefore
    // comes from the failure, which has to close the action so that the delegate's present and
    // dismiss calls stay paired.
    adapter->bannerCustomEventWillBeginAction(shown);
    adapter->bannerCustomEventDidFailToLoadAdWithError(shown, std::nullopt);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(delegate->modalsDismissed, 1);
    EXPECT_EQ(banner->adContentView(), nullptr);
    // A creative that breaks after being shown is replaced promptly, within five seconds, and not
    // after the 60-second wait that follows a failed load.
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u);
    EXPECT_EQ(delegate->loads, 2);
    EXPECT_NE(banner->adContentView(), nullptr);
}

TEST_F(BannerTest, ALateCreativeAfterTheTimeOutChangesNothing)
{
    events.script.load = StandInLoad::StaysSilent;
    server.Answer("/m/ad", Ad("html", {{"X-AdTimeout", "3"}, {"X-Failurl", server.Url("/failover")}}));
    server.Answer("/failover", Ad("clear"));
    banner->loadAd();
    // Passes the three-second time-out; the failover then has no ad, which gives the single
    // failure.
    Advance(5, 1);
    ASSERT_EQ(events.banners.size(), 1u);
    StandInBannerEvent& late = *events.banners.front();
    // Unregistered with its adapter: the event no longer reaches anyone.
    EXPECT_TRUE(late.delegate.expired());
    EXPECT_EQ(late.invalidations, 1);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(banner->adContentView(), nullptr);
}

TEST_F(BannerTest, StoppingAndStartingRefreshRestartsTheWholeInterval)
{
    server.Answer("/m/ad", Ad("html", {{"X-Refreshtime", "30"}}));
    banner->loadAd();
    // Ten of the 30 seconds are still left when refreshing stops. It starts again at 60, and the
    // next request comes at 90 (60 + 30), not at 70 (60 + 10).
    Advance(20);
    banner->stopAutomaticallyRefreshingContents();
    Advance(40);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    banner->startAutomaticallyRefreshingContents();
    Advance(35);
    EXPECT_THAT(RequestTimes("/m/ad"), ElementsAre(At(0), At(90)));
}

// Releases the banner it hears from inside the failure callback.
class ReleasingDelegate : public RecordingBannerDelegate
{
public:
    bool adViewDidFailToLoadAd(MPAdView& view) override
    {
        // Counts first, while the view is certain to exist. After the reset below the reference
        // may dangle, so nothing may touch the view from there on.
        RecordingBannerDelegate::adViewDidFailToLoadAd(view);
        held.reset();
        return true;
    }
    std::shared_ptr<MPAdView> held;
};

TEST_F(BannerTest, ADelegateMayReleaseTheBannerInsideTheFailureCallback)
{
    server.Answer("/m/ad", Ad("clear"));
    // The test's own pointer keeps the delegate alive while its callback drops the banner.
    const auto releasing = std::make_shared<ReleasingDelegate>();
    releasing->held = MPAdView::initWithAdUnitId(std::string("released-unit"), adnexa::MPSize{320, 50});
    // Watches without owning. If the library kept the banner alive after the callback, expired()
    // would be false at the end.
    const std::weak_ptr<MPAdView> released = releasing->held;
    releasing->held->delegate = releasing;
    releasing->held->loadAd();
    Advance(5);
    EXPECT_EQ(releasing->failures, 1);
    EXPECT_TRUE(released.expired());
}

// An ad that never loads: a creative that always fails, or a class the
// library lacks; with a failover URL that leads back to the ad, or none (a
// fresh request).
struct LoopingFailover
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must differ between rows.
    const char* name;
    StandInLoad load;
    // Null asks for a plain HTML ad; a name asks for a custom event of that class.
    const char* customClass;
    bool failoverToItself;
};

class BannerFailoverTest : public BannerTest, public testing::WithParamInterface<LoopingFailover>
{
};

TEST_P(BannerFailoverTest, EndsInOneFailureAfterTenFailovers)
{
    const LoopingFailover& loop = GetParam();
    events.script.load = loop.load;
    std::vector<std::pair<std::string, std::string>> fields;
    if (loop.customClass)
        fields.emplace_back("X-Custom-Event-Class-Name", loop.customClass);
    if (loop.failoverToItself)
        fields.emplace_back("X-Failurl", server.Url("/m/ad?id=banner-unit"));
    server.Answer("/m/ad", Ad(loop.customClass ? "custom" : "html", fields));
    banner->loadAd();
    Advance(5);
    // The first request and ten failovers, whichever way the ad fails and wherever the failover
    // leads.
    EXPECT_EQ(RequestTimes("/m/ad").size(), 11u);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(delegate->loads, 0);
    // The manager must also have left its loading state, or later loads would be turned away as
    // already running.
    EXPECT_FALSE(banner->adManager()->loading());
}

// The rows that name a class let creatives succeed, so their failure can only come from the class
// and not from the script.
INSTANTIATE_TEST_SUITE_P(
    AdsThatNeverLoad, BannerFailoverTest,
    testing::Values(LoopingFailover{"FailingCreativeWithoutFailoverURL", StandInLoad::Fails, nullptr, false},
                    LoopingFailover{"FailingCreativeFailingOverToItself", StandInLoad::Fails, nullptr, true},
                    LoopingFailover{"MissingClassWithoutFailoverURL", StandInLoad::Succeeds, "NoSuchBannerEvent", false},
                    LoopingFailover{"WrongKindOfClass", StandInLoad::Succeeds, "MPHTMLInterstitialCustomEvent", true}),
    [](const testing::TestParamInfo<LoopingFailover>& info) { return std::string(info.param.name); });

TEST_F(BannerTest, TheBackgroundPausesRefreshingAndTheForegroundLoadsAtOnce)
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // A foreground notice before the first load must not start one: the banner has nothing to
    // resume.
    center.Post(foundation::kApplicationWillEnterForegroundNotification);
    Advance(5);
    EXPECT_TRUE(RequestTimes("/m/ad").empty());

    server.Answer("/m/ad", Ad("html", {{"X-Refreshtime", "30"}}));
    banner->loadAd();
    Advance(5);
    center.Post(foundation::kApplicationDidEnterBackgroundNotification);
    // The load at 5 seconds would refresh at 35, but the background began at 10 and lasts until
    // 70. The missed refresh does not run meanwhile; the return to the foreground loads at 70
    // without waiting a further interval.
    Advance(60);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    center.Post(foundation::kApplicationWillEnterForegroundNotification);
    Advance(5);
    EXPECT_THAT(RequestTimes("/m/ad"), ElementsAre(At(5), At(70)));
}

TEST_F(BannerTest, AnInterstitialAnswerFailsWithWrongFormatAndAWarning)
{
    server.Answer("/m/ad", Ad("interstitial", {{"X-Fulladtype", "html"}}));
    banner->loadAd();
    Advance(5);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(lines->CountContaining("Could not load ad: banner object received an interstitial ad unit ID."), 1u);
    // With no content shown, the size is still the one the banner was created with.
    EXPECT_EQ(banner->adContentViewSize(), (adnexa::MPSize{320, 50}));
}

// The ad server unreachable: no host set, or nobody listening.
class UnreachableBannerTest : public BannerTest, public testing::WithParamInterface<std::string>
{
protected:
    // GetParam() is static and set before the fixture is built, so it can be used here although
    // the parameter base is constructed after BannerTest. It returns a reference to the stored
    // parameter, so its address stays valid.
    UnreachableBannerTest() : BannerTest(&GetParam()) {}
};

TEST_P(UnreachableBannerTest, EachLoadFailsOnceAndTheBannerRetriesEverySixtySeconds)
{
    banner->loadAd();
    // Lets the first attempt at 0 fail. The two steps of 60 seconds then end at 61 and 121, each
    // just after one retry, at about 60 and 120.
    Advance(1, 1);
    EXPECT_EQ(delegate->failures, 1);
    Advance(60);
    EXPECT_EQ(delegate->failures, 2);
    Advance(60);
    EXPECT_EQ(delegate->failures, 3);
    EXPECT_EQ(delegate->loads, 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnreachableBannerTest,
                         testing::Values(std::string(""), LoopbackHttpServer::ClosedPortUrl("").substr(7)),
                         [](const testing::TestParamInfo<std::string>& info)
                         { return info.param.empty() ? std::string("EmptyHost") : std::string("ClosedPort"); });

TEST(BannerCreation, WithoutAnAdUnitTheSettingsTestUnitIsUsed)
{
    // Has to exist before the banner is created, since the ad unit is taken from the settings when
    // none is passed.
    LibraryTestBundle bundle("AdnexaDefaultTestAdUnitId = 0123456789abcdef0123456789abcdef01\n");
    const auto banner = MPAdView::initWithAdUnitId(std::nullopt, adnexa::MPSize{300, 250});
    EXPECT_EQ(banner->adUnitId(), "0123456789abcdef0123456789abcdef01");
    EXPECT_EQ(banner->GetFrame(), (foundation::Rect{0, 0, 300, 250}));
    EXPECT_EQ(banner->adContentViewSize(), (adnexa::MPSize{300, 250}));
}
} // namespace
