/*
 * Takes native ads from the server's JSON answer to their end: the ad is loaded with its images
 * cached, rendered into a cell, counted as seen and clicked, and its destination opened. Load
 * sends the request and stores the outcome together with the paths the server had been asked for
 * by then, so a test can check order as well as result. The fixture's tests call Settle before
 * they read what happened. The class registry, log provider and image cache are shared by the
 * process, so the fixture removes its own entries and uses paths of its own for each test. The
 * adapter and custom event tests need no server and pass in property dictionaries directly.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/Touch.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeCustomEvent.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"
#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdCellView.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPNativeAd;
using adnexa::MPNativeAdRequest;
using testing::ElementsAre;
using testing::HasSubstr;

// The library's lines from the debug level up.
class DebugLines : public RecordedLines
{
public:
    int logLevel() override { return adnexa::MPLogLevelDebug; }
};

// Owns the view controller it hands out, so that controller lives at least as long as the delegate
// does.
class AdUser : public adnexa::MPNativeAdDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override
    {
        return root;
    }
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
};

// What one call of the completion handler brought: either an ad with code 0, or no ad and the
// error's code and text.
struct Outcome
{
    // A strong reference, so the ad lives as long as its outcome is in the list. The test that
    // watches an ad go has to clear the list first.
    std::shared_ptr<MPNativeAd> ad;
    long code = 0; // 0: loaded
    std::string description;
    // What the server had been asked for when the outcome came.
    std::vector<std::string> servedBefore;
};

std::string PngBytes(int width, int height)
{
    // Four bytes for each pixel, all with the same value: an 8 by 8 image has 256 bytes before it
    // is encoded. The sizes differ between icon and main image, so a test can tell which one
    // arrived.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0x80);
    std::vector<uint8_t> png;
    EXPECT_TRUE(foundation::EncodePng(pixels.data(), width, height, png));
    return std::string(png.begin(), png.end());
}

class AdnexaNativeAdTest : public AdCycleOnVirtualTime
{
protected:
    AdnexaNativeAdTest()
    {
        // A custom event is found by its name in the registry, so without this entry a JSON answer
        // would find no class to load its ad.
        adnexa::MPClassRegistry::shared().registerClass<adnexa::MPAdnexaNativeCustomEvent>(
            "MPAdnexaNativeCustomEvent");
        adnexa::MPLogProvider::sharedLogProvider().addLogger(debugLines);
        // The adapter gives an ad its daaicon property only when the bundle has this file.
        m_Bundle.AddFile("MPDAAIcon.png", PngBytes(2, 2));
        // Each test's images are its own: the image cache lives as long as the process.
        prefix = "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server.Answer(prefix + "/icon.png",
                      LoopbackReply{200, "OK", {{"Content-Type", "image/png"}}, PngBytes(8, 8)});
        server.Answer(prefix + "/main.png",
                      LoopbackReply{200, "OK", {{"Content-Type", "image/png"}}, PngBytes(16, 9)});
        server.Answer(prefix + "/imp", LoopbackReply{200, "OK", {}, ""});
        server.Answer(prefix + "/click", LoopbackReply{200, "OK", {}, ""});
    }
    ~AdnexaNativeAdTest() override
    {
        // Lets pending work finish while the logger, the class and the server are still in place.
        Settle();
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(debugLines);
        adnexa::MPClassRegistry::shared().unregisterClass("MPAdnexaNativeCustomEvent");
    }

    // The answer's body: an ad with both images, a destination and trackers.
    std::string Body(const std::string& extra = "") const
    {
        // The impression trackers are a list and the click tracker is a single text, which covers
        // both forms the adapter reads. The sms destination is opened by the application, where
        // the tap test can read it back. The extra text goes in behind the last member, so it has
        // to begin with a comma.
        return "{\"title\":\"Orbit Run\",\"text\":\"Race the rings\",\"ctatext\":\"Install\","
               "\"iconimage\":\"" +
               server.Url(prefix + "/icon.png") + "\",\"mainimage\":\"" + server.Url(prefix + "/main.png") +
               "\",\"clk\":\"sms:5550100\",\"imptracker\":[\"" + server.Url(prefix + "/imp") +
               "\"],\"clktracker\":\"" + server.Url(prefix + "/click") + "\"" + extra + "}";
    }
    static LoopbackReply NativeAnswer(std::string body,
                                      std::vector<std::pair<std::string, std::string>> fields = {})
    {
        // This type marks the answer's body as a native ad's properties.
        fields.emplace_back("X-Adtype", "json");
        return LoopbackReply{200, "OK", std::move(fields), std::move(body)};
    }

    void Load()
    {
        auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
        // The renderer creates its view from this class, which is why the rendering test can cast
        // the container's subview to NativeAdCellView.
        settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<NativeAdCellView>();
        const auto request = MPNativeAdRequest::requestWithAdUnitIdentifier(
            "native-unit",
            {adnexa::MPStaticNativeAdRenderer::rendererConfigurationWithRendererSettings(settings)});
        // The handler refers to the fixture, so it has to run while the fixture exists; Load
        // settles before it returns.
        request->startWithCompletionHandler(
            [this](const auto&, const std::shared_ptr<MPNativeAd>& ad,
                   const std::optional<adnexa::ErrorValue>& error)
            {
                // The paths are taken inside the handler, because by the end of Settle more
                // requests may have been served. No error means code 0 and an empty text.
                outcomes.push_back({ad, error ? error->code : 0, error ? error->description : "", Paths()});
                if (ad)
                    ad->delegate = user;
            });
        Settle();
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : server.Requests())
            paths.push_back(request.Path());
        return paths;
    }
    size_t Served(const std::string& path) const
    {
        const std::vector<std::string> paths = Paths();
        // Adds the test's own prefix, so a caller passes just the last part, such as "/imp".
        return static_cast<size_t>(std::count(paths.begin(), paths.end(), prefix + path));
    }

    // A finger down and up on the ad's container.
    static void Tap(MPNativeAd& ad)
    {
        foundation::Touch touch;
        touch.view = ad.associatedView().get();
        touch.location = {5, 5};
        // Equal locations mean that the finger has not moved, so this is a tap and not a drag.
        touch.previousLocation = touch.location;
        // The first event goes out with the touch's default phase, which is the finger coming
        // down; the phase is then changed to ended for the second.
        foundation::SendTouchEvent({{&touch}, {&touch}});
        touch.phase = foundation::kTouchPhaseEnded;
        foundation::SendTouchEvent({{&touch}, {&touch}});
    }

    std::string prefix;
    std::shared_ptr<DebugLines> debugLines = std::make_shared<DebugLines>();
    std::shared_ptr<AdUser> user = std::make_shared<AdUser>();
    std::vector<Outcome> outcomes;
};

TEST_F(AdnexaNativeAdTest, TheLibrarysStartRegistersTheNativeCustomEventForJSONAnswers)
{
    // The fixture has registered the class already. It is removed first, so that the entry found
    // below comes from the library's start.
    adnexa::MPClassRegistry::shared().unregisterClass("MPAdnexaNativeCustomEvent");
    adnexa::MPStartAdLibrary();
    // Done after the start, which registers the library's own custom events, so that the fixture's
    // are in place again.
    events.Register();
    const std::optional<adnexa::MPClass> found =
        adnexa::MPClassRegistry::shared().classNamed("MPAdnexaNativeCustomEvent");
    ASSERT_TRUE(found);
    // An entry under the right name could still create something else, so an object is made and
    // its type checked.
    EXPECT_NE(std::dynamic_pointer_cast<adnexa::MPAdnexaNativeCustomEvent>(found->instantiate()), nullptr);
}

TEST_F(AdnexaNativeAdTest, ALoadedAdShowsItsTextsAndPrivacyIconButNoTrackersOrDestination)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NE(outcomes[0].ad, nullptr) << outcomes[0].description;
    const foundation::Dictionary& properties = outcomes[0].ad->properties();
    ASSERT_EQ(properties.count("daaicon"), 1u);
    EXPECT_THAT(*properties.at("daaicon").As<std::string>(), HasSubstr("MPDAAIcon.png"));
    // These keys are taken out of what the application sees as the ad's properties; the
    // destination and the trackers are reached through the adapter and the ad, as the next lines
    // do.
    for (const char* key : {"clk", "imptracker", "clktracker"})
        EXPECT_EQ(properties.count(key), 0u) << key;
    EXPECT_EQ(outcomes[0].ad->adAdapter()->defaultActionURL(), "sms:5550100");
    EXPECT_THAT(outcomes[0].ad->impressionTrackerURLs, ElementsAre(server.Url(prefix + "/imp")));
}

// The images are in the cache before the ad is reported; a second ad with
// the same images fetches none.
TEST_F(AdnexaNativeAdTest, ImagesArePrecachedBeforeTheAdIsReportedAndOnlyOnce)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    Load();
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_NE(outcomes[0].ad, nullptr);
    ASSERT_NE(outcomes[1].ad, nullptr);
    for (const char* image : {"/icon.png", "/main.png"})
    {
        // The list from the first outcome shows order: a path in it was served before the ad was
        // reported. Served then counts over both loads, so 1 there means that the second ad came
        // from the cache.
        const std::vector<std::string>& before = outcomes[0].servedBefore;
        EXPECT_EQ(std::count(before.begin(), before.end(), prefix + image), 1) << image;
        EXPECT_EQ(Served(image), 1u) << image;
    }
}

TEST_F(AdnexaNativeAdTest, TheRenderedAdsImagesArriveOnlyWhileItsContainerIsInAHierarchy)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    Load();
    ASSERT_EQ(outcomes.size(), 2u);
    // A plain view is enough for a container to count as being in a hierarchy; images need no
    // window here.
    foundation::View screen({0, 0, 320, 480});
    std::vector<std::shared_ptr<NativeAdCellView>> cells;
    for (const Outcome& outcome : outcomes)
    {
        ASSERT_NE(outcome.ad, nullptr);
        const std::shared_ptr<foundation::View> container = outcome.ad->retrieveAdViewWithError(nullptr);
        ASSERT_EQ(container, outcome.ad->associatedView());
        // The container is the ad's own view and holds the rendered cell as its one subview. The
        // title is set by the time rendering returns, while the images arrive later, on the loop.
        ASSERT_EQ(container->GetSubviews().size(), 1u);
        cells.push_back(std::dynamic_pointer_cast<NativeAdCellView>(container->GetSubviews()[0]));
        ASSERT_NE(cells.back(), nullptr);
        EXPECT_EQ(cells.back()->title->text, "Orbit Run");
        screen.AddSubview(container);
    }
    // The second leaves before its images could be set, as a recycled cell does.
    outcomes[1].ad->associatedView()->RemoveFromSuperview();
    Settle();
    // Fatal, because the image is read through the pointer on the next line.
    ASSERT_NE(cells[0]->icon->image, nullptr);
    EXPECT_EQ(cells[0]->icon->image->width, 8);
    ASSERT_NE(cells[0]->mainImage->image, nullptr);
    EXPECT_EQ(cells[0]->mainImage->image->height, 9);
    EXPECT_EQ(cells[1]->icon->image, nullptr);
    EXPECT_EQ(cells[1]->mainImage->image, nullptr);
    // Icon and main image each find the second cell gone, which makes at least two lines.
    EXPECT_GE(debugLines->CountContaining("Cell was recycled."), 2u);
}

// Whether the impression timer reports it through the adapter or the user
// tracks it, the impression trackers go once.
TEST_F(AdnexaNativeAdTest, TheImpressionIsTrackedOnceAndASecondTryIsLogged)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    Load();
    ASSERT_EQ(outcomes.size(), 2u);
    for (const Outcome& outcome : outcomes)
        ASSERT_NE(outcome.ad, nullptr);
    // The first ad is tracked twice by its user, the second once through its adapter and once by
    // its user. Each pair gives one tracker request and one line about a repeated try, so both
    // totals come to 2.
    outcomes[0].ad->trackImpression();
    outcomes[0].ad->trackImpression();
    // A cast to a reference throws when the type is wrong, so no null check is needed.
    auto& adapter = dynamic_cast<adnexa::MPAdnexaNativeAdAdapter&>(*outcomes[1].ad->adAdapter());
    adapter.trackImpression();
    outcomes[1].ad->trackImpression();
    Settle();
    EXPECT_EQ(Served("/imp"), 2u);
    EXPECT_EQ(debugLines->CountContaining("Impression already tracked."), 2u);
    // The line names the ad's identifier, so this count is the second ad's alone, although both
    // ads log to the same place.
    EXPECT_EQ(
        debugLines->CountContaining("Tracking an impression for " + outcomes[1].ad->adIdentifier() + "."),
        1u);
}

// The destination opens through the destination display agent each time;
// the click counts once.
TEST_F(AdnexaNativeAdTest, ATapSendsTheClickTrackersThenOpensTheDestinationAndASecondTapOnlyOpensIt)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    const std::shared_ptr<MPNativeAd> ad = outcomes[0].ad;
    ASSERT_NE(ad, nullptr);
    // Refers to the application's own list, which grows as URLs are opened. It may hold entries
    // from earlier tests, so the tests below compare against the size before the first tap.
    const std::vector<std::string>& opened = foundation::Application::Shared().GetOpenedURLs();
    const size_t openedBefore = opened.size();
    Tap(*ad);
    Settle();
    EXPECT_EQ(Served("/click"), 1u);
    ASSERT_EQ(opened.size(), openedBefore + 1);
    EXPECT_EQ(opened.back(), "sms:5550100");
    Tap(*ad);
    Settle();
    EXPECT_EQ(Served("/click"), 1u);
    // Two more than at the start, one for each tap, while the click tracker's count stays at 1.
    EXPECT_EQ(opened.size(), openedBefore + 2);
    EXPECT_EQ(debugLines->CountContaining("Click already tracked."), 1u);
}

// Runs the steps in a running, active application, each on a turn of its
// own, then ends the run.
class ActiveApplication : public foundation::ApplicationDelegate
{
public:
    explicit ActiveApplication(std::vector<std::function<void()>> steps) : m_Steps(std::move(steps)) {}
    void DidBecomeActive() override
    {
        // Becoming active again must not start the steps a second time.
        if (!m_Started)
        {
            m_Started = true;
            RunStep(0);
        }
    }

    static void Run(std::vector<std::function<void()>> steps)
    {
        // Lives in this call's frame. The run ends before the frame does, and the delegate is
        // cleared below so that the application keeps no pointer to an object that is gone.
        ActiveApplication application(std::move(steps));
        foundation::RunLoop::Main().SetStepped(true);
        foundation::Application::Shared().Run(application);
        foundation::Application::Shared().SetDelegate(nullptr);
        foundation::RunLoop::Main().SetStepped(false);
        // The fixture's tests count on virtual time, so the clock is made virtual again after the
        // run.
        foundation::SetClockVirtual(true);
    }

private:
    void RunStep(size_t index)
    {
        // One past the last step ends the run; with no steps at all that happens at once.
        if (index == m_Steps.size())
            return foundation::Application::Shared().InjectTerminate();
        m_Steps[index]();
        // The next step is queued and not called directly, so the loop gets a turn in between.
        // Timers that a step made due by moving the clock fire there, before the following step
        // looks at the result.
        foundation::RunLoop::Main().PerformOnMainQueue([this, index] { RunStep(index + 1); });
    }

    std::vector<std::function<void()>> m_Steps;
    bool m_Started = false;
};

// Shown in a window, the container counts the impression on the adapter's
// fifth quarter-second look, and the ad sends its impression trackers.
TEST_F(AdnexaNativeAdTest,
       AContainerHalfOnScreenInAnActiveApplicationFiresTheImpressionTrackersOnTheFifthLook)
{
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    const std::shared_ptr<MPNativeAd> ad = outcomes[0].ad;
    ASSERT_NE(ad, nullptr);
    // Built once from the ad's identifier, and used by the steps below to see whether the
    // impression has been counted.
    const std::string tracked = "Tracking an impression for " + ad->adIdentifier() + ".";
    const auto window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 100, 100});
    // The steps refer to this test's local variables, which is sound because Run returns before
    // they go. A failed ASSERT inside a step leaves that step only, not the test.
    std::vector<std::function<void()>> steps = {[&]
                                                {
                                                    // The size is set before the view is asked for, so
                                                    // the container is rendered at 100 by 60 and lies
                                                    // inside the 100 by 100 window.
                                                    ad->updateAdViewSize({100, 60});
                                                    ASSERT_NE(ad->retrieveAdViewWithError(nullptr), nullptr);
                                                    window->AddSubview(ad->associatedView());
                                                }};
    // A step checks first and then moves the clock on by 0.25 seconds, so the nth look falls due
    // after the nth step. At the start of step 5 four looks have passed and the count is still 0;
    // the step after it, at 1.25 seconds, finds 1. The loop variable is copied into the step,
    // since it is gone when the step runs.
    for (int look = 1; look <= 5; ++look)
        steps.push_back(
            [&, look]
            {
                EXPECT_EQ(debugLines->CountContaining(tracked), 0u) << "after look " << look - 1;
                foundation::AdvanceVirtualClock(0.25);
            });
    steps.push_back([&] { EXPECT_EQ(debugLines->CountContaining(tracked), 1u) << "after the fifth look"; });
    ActiveApplication::Run(std::move(steps));
    Settle();
    // The log line shows that the impression was counted, this that its tracker was requested, and
    // just once.
    EXPECT_EQ(Served("/imp"), 1u);
    ad->associatedView()->RemoveFromSuperview();
}

// The user drops the ad as the application is left for the destination:
// the ad, its adapter and the agent in the middle of its call go quietly.
TEST_F(AdnexaNativeAdTest, AUserMayLetTheAdGoWhenTheApplicationIsLeftForItsDestination)
{
    class LettingGo : public AdUser
    {
    public:
        bool willLeaveApplicationFromNativeAd(MPNativeAd&) override
        {
            // Releases the ad while the ad is calling this method. The lines after it touch only
            // the delegate, which the test itself still holds.
            held.reset();
            ++leaves;
            return true;
        }
        std::shared_ptr<MPNativeAd> held;
        int leaves = 0;
    };
    server.Answer("/m/ad", NativeAnswer(Body()));
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    const auto lettingGo = std::make_shared<LettingGo>();
    // Watches the ad without owning it, so that its end can be seen below.
    std::weak_ptr<MPNativeAd> watched = outcomes[0].ad;
    lettingGo->held = outcomes[0].ad;
    lettingGo->held->delegate = lettingGo;
    // Clears the last reference held outside the delegate, so that resetting held inside the event
    // really lets the ad go.
    outcomes.clear();
    Tap(*lettingGo->held);
    Settle();
    EXPECT_EQ(lettingGo->leaves, 1);
    EXPECT_TRUE(watched.expired());
    // The click is still reported, although the ad is gone by then.
    EXPECT_EQ(Served("/click"), 1u);
}

TEST(AdnexaNativeAdAdapter, PropertiesNeedTextTextsAnImpressionTrackerAndAClickTracker)
{
    const foundation::Array impressions = {foundation::Value("http://127.0.0.1:1/imp")};
    struct Case
    {
        const char* what;
        foundation::Dictionary properties;
        bool usable;
        size_t clickTrackers;
    };
    // Impression trackers must come as a list with something in it. A click tracker may be a list
    // or a single text that is a URL; an empty list is accepted and gives no trackers, while a
    // missing key, a number or a text that is no URL is refused. A title of the wrong type makes
    // the whole ad unusable.
    const std::vector<Case> cases = {
        {"trackers as lists", {{"imptracker", impressions}, {"clktracker", impressions}}, true, 1},
        {"one click tracker text",
         {{"imptracker", impressions}, {"clktracker", "http://127.0.0.1:1/c"}},
         true,
         1},
        {"a click tracker number",
         {{"imptracker", impressions}, {"clktracker", foundation::Number::Integer(5)}},
         false,
         0},
        {"a click tracker that is no URL",
         {{"imptracker", impressions}, {"clktracker", "not a url"}},
         false,
         0},
        {"no click tracker", {{"imptracker", impressions}}, false, 0},
        {"no impression tracker",
         {{"imptracker", foundation::Array{}}, {"clktracker", impressions}},
         false,
         0},
        {"an impression tracker text",
         {{"imptracker", "http://127.0.0.1:1/i"}, {"clktracker", impressions}},
         false,
         0},
        {"a title number",
         {{"title", foundation::Number::Integer(7)},
          {"imptracker", impressions},
          {"clktracker", impressions}},
         false,
         0},
        {"an empty click list", {{"imptracker", impressions}, {"clktracker", foundation::Array{}}}, true, 0},
    };
    for (const Case& c : cases)
    {
        // A null pointer is how unusable properties are refused, so the trackers are counted only
        // when there is an adapter.
        const auto adapter = adnexa::MPAdnexaNativeAdAdapter::initWithAdProperties(c.properties);
        EXPECT_EQ(adapter != nullptr, c.usable) << c.what;
        if (adapter)
            EXPECT_EQ(adapter->clickTrackerURLs().size(), c.clickTrackers) << c.what;
    }
}

// Writes one number for each callback, 0 for a loaded ad and the error's code otherwise. Comparing
// the whole list therefore checks the outcome and also that it came once.
class RecordingNativeRequest : public adnexa::MPNativeCustomEventDelegate
{
public:
    void nativeCustomEventDidLoadAd(adnexa::MPNativeCustomEvent&, const std::shared_ptr<MPNativeAd>&) override
    {
        outcomes.push_back(0);
    }
    void nativeCustomEventDidFailToLoadAdWithError(adnexa::MPNativeCustomEvent&,
                                                   const adnexa::ErrorValue& error) override
    {
        outcomes.push_back(error.code);
    }
    std::vector<long> outcomes;
};

TEST(AdnexaNativeCustomEvent, WithoutImagesTheAdIsReportedAtOnceAndABadAdFailsAtOnce)
{
    const foundation::Array trackers = {foundation::Value("http://127.0.0.1:1/t")};
    // The second row differs by its missing click tracker, which the adapter does not accept.
    const std::vector<std::pair<foundation::Dictionary, long>> cases = {
        {{{"title", "Orbit Run"}, {"imptracker", trackers}, {"clktracker", trackers}}, 0},
        {{{"title", "Orbit Run"}, {"imptracker", trackers}}, adnexa::MPNativeAdErrorInvalidServerResponse},
    };
    for (const auto& [info, outcome] : cases)
    {
        const auto request = std::make_shared<RecordingNativeRequest>();
        adnexa::MPAdnexaNativeCustomEvent event;
        event.delegate = request;
        // The loop is not turned before the check, so the outcome has to be there when this call
        // returns.
        event.requestAdWithCustomEventInfo(info);
        EXPECT_THAT(request->outcomes, ElementsAre(outcome));
    }
}

// The event fails at once on the bad URL and later reports the other image's
// download: the request must end once, with what its failover brings.
TEST_F(AdnexaNativeAdTest, AnInvalidImageURLEndsTheRequestOnceWithTheFailoversOutcome)
{
    // The icon's address cannot be used but the main image's can, so one failure and one real
    // download come from the same ad.
    const std::string body = "{\"iconimage\":\"not a url\",\"mainimage\":\"" +
                             server.Url(prefix + "/main.png") + "\",\"imptracker\":[\"" +
                             server.Url(prefix + "/imp") + "\"],\"clktracker\":\"" +
                             server.Url(prefix + "/click") + "\"}";
    server.Answer("/m/ad", NativeAnswer(body, {{"X-Failurl", server.Url(prefix + "/failover")}}));
    // The failover answers that there is no ad. The request then ends with the no-inventory code
    // instead of the image error, which shows that the failover was followed.
    server.Answer(prefix + "/failover", LoopbackReply{200, "OK", {{"X-Adtype", "clear"}}, ""});
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, adnexa::MPNativeAdErrorNoInventory);

    // Without a failover the first outcome, the bad URL, is the request's.
    outcomes.clear();
    // The same body without the X-Failurl field, so nothing follows the first failure.
    server.Answer("/m/ad", NativeAnswer(body));
    Load();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].description, "Invalid image URL");
}
} // namespace

namespace
{
// The privacy icon's page is the opt-out page of the host the bundle names;
// without one the icon opens nothing.
TEST(AdnexaNativeAdAdapter, ThePrivacyIconOpensTheOptOutPageOnlyOfANamedHost)
{
    const foundation::Array trackers = {foundation::Value("http://127.0.0.1:1/t")};
    const foundation::Dictionary properties = {{"imptracker", trackers}, {"clktracker", trackers}};
    for (const bool named : {false, true})
    {
        // Made anew on each pass and kept until its end, so the adapter finds the host, or none,
        // when the icon is tapped.
        LibraryTestBundle bundle(named ? "AdnexaPrivacyOptOutHost = 127.0.0.1:1\n" : "");
        const auto adapter = adnexa::MPAdnexaNativeAdAdapter::initWithAdProperties(properties);
        ASSERT_NE(adapter, nullptr);
        // The answer is true with and without a host; the display agent's state on the next line
        // is what tells the two apart.
        EXPECT_TRUE(adapter->displayContentForDAAIconTap());
        EXPECT_EQ(adapter->destinationDisplayAgent()->isLoadingDestination(), named);
        // Stops the page that may be loading and gives the loop a few turns, so that nothing of
        // this pass runs on once its bundle is gone.
        adapter->destinationDisplayAgent()->cancel();
        for (int turn = 0; turn < 4; ++turn)
            foundation::RunLoop::Main().RunTurn();
    }
}

// The privacy icon's path is the library's own: the renderer reads the file
// it names on the main thread, so a path the ad server sends ("/dev/zero", a
// file of the user's) must never survive, icon shipped or not.
TEST(AdnexaNativeAdAdapter, TheServersOwnPrivacyIconPathIsNeverKept)
{
    const foundation::Array trackers = {foundation::Value("http://127.0.0.1:1/t")};
    const foundation::Dictionary properties = {
        {"imptracker", trackers}, {"clktracker", trackers}, {"daaicon", "/dev/zero"}};
    for (const bool shipped : {true, false})
    {
        SCOPED_TRACE(shipped ? "icon shipped" : "no icon shipped");
        LibraryTestBundle bundle;
        if (shipped)
            bundle.AddFile("MPDAAIcon.png", "icon");
        const auto adapter = adnexa::MPAdnexaNativeAdAdapter::initWithAdProperties(properties);
        ASSERT_NE(adapter, nullptr);
        const auto icon = adapter->properties().find("daaicon");
        // With an icon in the bundle the server's value is replaced by the bundled file's path.
        // Without one the key is removed altogether, so "/dev/zero" survives in neither case.
        if (shipped)
        {
            ASSERT_NE(icon, adapter->properties().end());
            EXPECT_EQ(*icon->second.As<std::string>(), *adnexa::MPBundledResourcePath("MPDAAIcon.png"));
        }
        else
            EXPECT_EQ(adapter->properties().count("daaicon"), 0u);
    }
}
} // namespace
