// The native video custom event over a loopback image server: the answer's
// thresholds, VAST document and properties decide whether an ad loads, and
// what the adapter keeps for the video renderer and player.
#include "NativeImageFixture.h"

#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace
{
using adnexa::ADNEXANativeVideoAdAdapter;
using adnexa::ADNEXANativeVideoCustomEvent;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using testing::HasSubstr;

// Reads the file as raw bytes. One that cannot be opened gives an empty text and no error here, so
// a wrong path shows up later as a failed load.
std::string Fixture(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Outcome
{
    std::shared_ptr<adnexa::MPNativeAd> ad;
    long code = 0; // 0: loaded
    std::string description;
};

// Stands in for the request that waits on the event. Each report is appended, never overwritten,
// so a second one shows in the count.
class RecordingRequest : public adnexa::MPNativeCustomEventDelegate
{
public:
    void nativeCustomEventDidLoadAd(adnexa::MPNativeCustomEvent&, const std::shared_ptr<adnexa::MPNativeAd>& ad) override
    {
        outcomes.push_back({ad, 0, ""});
    }
    void nativeCustomEventDidFailToLoadAdWithError(adnexa::MPNativeCustomEvent&, const adnexa::ErrorValue& error) override
    {
        outcomes.push_back({nullptr, error.code, error.description});
    }
    std::vector<Outcome> outcomes;
};

// What the ad server answers: the five threshold headers and the JSON
// properties, each open to a test's change.
struct Answer
{
    // Keyed by name so that a case can overwrite or erase one header and leave the others good.
    std::map<std::string, std::string> headers{{"X-Play-Visible-Percent", "50"},
                                               {"X-Pause-Visible-Percent", "10"},
                                               {"X-Impression-Min-Visible-Percent", "50"},
                                               {"X-Impression-Visible-Ms", "2000"},
                                               {"X-Max-Buffer-Ms", "3000"},
                                               {"X-Adtype", "json_video"}};
    // Left empty here and filled by GoodAnswer, because the addresses in it depend on the running
    // server.
    Dictionary info;
};

class NativeVideoCustomEventTest : public NativeImageTest
{
protected:
    NativeVideoCustomEventTest()
    {
        // The library's own privacy icon, put in the bundle so that the adapter can find a path
        // for it.
        m_Bundle.AddFile("MPDAAIcon.png", Png(2, 2));
        // The test's name goes into the image paths, so two tests never share an image address,
        // even if the server gets the same port again.
        prefix = "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server.Answer(prefix + "/icon.png", LoopbackReply{200, "OK", {{"Content-Type", "image/png"}}, Png(8, 8)});
        server.Answer(prefix + "/main.png", LoopbackReply{200, "OK", {{"Content-Type", "image/png"}}, Png(16, 9)});
    }

    Answer GoodAnswer() const
    {
        Answer answer;
        // Both trackers are lists here, and the two images are ones the server can deliver. Each
        // failing case then differs from a loadable answer by its own change alone.
        answer.info = Dictionary{{"title", "Orbit Run"},
                                 {"text", "Race the rings"},
                                 {"ctatext", "Install"},
                                 {"iconimage", server.Url(prefix + "/icon.png")},
                                 {"mainimage", server.Url(prefix + "/main.png")},
                                 {"clk", "http://advertiser.example/orbit"},
                                 {"imptracker", Array{Value(server.Url("/imp"))}},
                                 {"clktracker", Array{Value(server.Url("/click"))}},
                                 {"video", Fixture("vast-inline.xml")}};
        return answer;
    }

    // The event's outcomes once it has reported and its images settled.
    std::vector<Outcome> Load(const Answer& answer)
    {
        net::HeaderFields headers;
        for (const auto& [name, value] : answer.headers)
            headers.Set(name, value);
        auto event = std::make_shared<ADNEXANativeVideoCustomEvent>();
        auto request = std::make_shared<RecordingRequest>();
        // The recorder is a local of this function and so stays alive through all the turns below,
        // including those that look for a second report.
        event->delegate = request;
        // The thresholds reach the event through these headers, while the properties are passed
        // separately in the next call; the body can therefore be empty.
        event->adConfiguration = std::make_shared<adnexa::MPAdConfiguration>(headers, std::vector<uint8_t>{});
        event->requestAdWithCustomEventInfo(answer.info);
        // Image downloads and parsing end on later turns of the run loop, so nothing can be read
        // straight after the request.
        EXPECT_TRUE(TurnUntil([&] { return !request->outcomes.empty(); }));
        // Whatever else the load does, it must not report again.
        for (int i = 0; i < 20; ++i)
            foundation::RunLoop::Main().RunTurn();
        // The fixture holds the event until the test is over, beyond the return of this function.
        events.push_back(event);
        return request->outcomes;
    }

    LibraryTestBundle m_Bundle;
    LoopbackHttpServer server;
    std::string prefix;
    // Declared last, so it is destroyed first: the events go while the server and the bundle still
    // exist.
    std::vector<std::shared_ptr<ADNEXANativeVideoCustomEvent>> events;
};

TEST_F(NativeVideoCustomEventTest, TheThresholdsTheDocumentAndThePropertiesDecideTheOutcome)
{
    struct Case
    {
        const char* what;
        // Applied to a fresh good answer in each round, so no change carries over to the next
        // case.
        std::function<void(Answer&)> change;
        long code;
        // A part of the expected description, looked for anywhere in the text.
        const char* description;
    };
    // The server was given no answer for this path, so the address is well formed but brings no
    // image.
    const std::string unreachable = server.Url(prefix + "/gone.png");
    // Percentages run from 0 to 100 with both ends allowed, and the impression time must be above
    // 0. The tracker lists are judged by being there and not empty: an empty impression list is
    // refused with -1001, while a list holding only a number loads. Image keys are matched without
    // regard to case, so "MainImage" is checked beside the good "mainimage". A value that is no
    // text is passed over, but a text that is no URL fails the load.
    const Case cases[] = {
        {"a good answer", [](Answer&) {}, 0, ""},
        {"no buffering time, which nothing reads", [](Answer& a) { a.headers.erase("X-Max-Buffer-Ms"); }, -1006,
         "Native Video Config Values in Adserver response are invalid"},
        {"an impression time of 0", [](Answer& a) { a.headers["X-Impression-Visible-Ms"] = "0"; }, -1006, ""},
        {"a share of 101", [](Answer& a) { a.headers["X-Pause-Visible-Percent"] = "101"; }, -1006, ""},
        {"shares of 0 and 100",
         [](Answer& a) { a.headers["X-Play-Visible-Percent"] = "100", a.headers["X-Pause-Visible-Percent"] = "0"; }, 0,
         ""},
        {"no video", [](Answer& a) { a.info.erase("video"); }, -1005, "Failed to parse VAST tag"},
        {"a video that is no VAST", [](Answer& a) { a.info["video"] = "<VAST><Ad"; }, -1005, ""},
        {"a video with no ad", [](Answer& a) { a.info["video"] = "<VAST version=\"3.0\"></VAST>"; }, -1005, ""},
        {"a numeric title", [](Answer& a) { a.info["title"] = foundation::Number::Integer(7); }, -1001,
         "Invalid ad server response"},
        {"no impression tracker", [](Answer& a) { a.info["imptracker"] = Array{}; }, -1001, ""},
        {"no click tracker", [](Answer& a) { a.info.erase("clktracker"); }, -1001, ""},
        {"one click tracker as a text", [&](Answer& a) { a.info["clktracker"] = server.Url("/click"); }, 0, ""},
        {"impression trackers that are no texts",
         [](Answer& a) { a.info["imptracker"] = Array{Value(foundation::Number::Integer(1))}; }, 0, ""},
        {"an image key of another case that is no URL", [](Answer& a) { a.info["MainImage"] = "not a url"; }, -1001,
         "Invalid image URL"},
        {"a non-text image value", [](Answer& a) { a.info["backgroundimage"] = foundation::Number::Integer(3); }, 0, ""},
        {"an image that cannot be fetched", [&](Answer& a) { a.info["mainimage"] = unreachable; }, -1003,
         "Failed to download images"},
    };
    for (const Case& c : cases)
    {
        Answer answer = GoodAnswer();
        c.change(answer);
        const std::vector<Outcome> outcomes = Load(answer);
        ASSERT_EQ(outcomes.size(), 1u) << c.what << ": one outcome only";
        EXPECT_EQ(outcomes[0].code, c.code) << c.what << " " << outcomes[0].description;
        EXPECT_THAT(outcomes[0].description, HasSubstr(c.description)) << c.what;
        // An ad must come with code 0 and with no other, so an error can never hand over a
        // half-made ad.
        EXPECT_EQ(outcomes[0].ad != nullptr, c.code == 0) << c.what;
    }
}

TEST_F(NativeVideoCustomEventTest, ALoadedAdKeepsItsVideoThresholdsAndTrackersApartFromItsProperties)
{
    Answer answer = GoodAnswer();
    // This is no URL, yet the ad still loads; it merely ends up without a default action, as
    // checked below.
    answer.info["clk"] = "not a destination";
    answer.info["daaicon"] = "/etc/passwd";
    // Of these three entries only the first is a usable address. The other two are dropped without
    // failing the load.
    answer.info["imptracker"] = Array{Value(server.Url("/imp")), Value(foundation::Number::Integer(2)), Value("")};
    const std::vector<Outcome> outcomes = Load(answer);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NE(outcomes[0].ad, nullptr) << outcomes[0].description;
    // The count covers every request to this server, so it also shows that loading an ad calls
    // neither the impression nor the click tracker.
    EXPECT_EQ(server.Requests().size(), 2u) << "both images precached before the ad was reported";

    const auto& adapter = dynamic_cast<const ADNEXANativeVideoAdAdapter&>(*outcomes[0].ad->adAdapter());
    // These keys steer clicks and tracking, so they are taken out of the properties the app can
    // read and kept in fields of their own.
    for (const char* key : {"clk", "imptracker", "clktracker"})
        EXPECT_EQ(adapter.properties().count(key), 0u) << key;
    // The path sent in the answer is replaced by the bundle's icon, so an ad server cannot choose
    // which local file is shown.
    EXPECT_THAT(*adapter.properties().at("daaicon").As<std::string>(), HasSubstr("MPDAAIcon.png"));
    EXPECT_EQ(adapter.defaultActionURL(), std::nullopt);
    EXPECT_EQ(adapter.impressionTrackerURLs(), std::vector<std::string>{server.Url("/imp")});
    // Click trackers are kept on the ad, while the impression trackers above are kept on the
    // adapter.
    EXPECT_EQ(outcomes[0].ad->clickTrackerURLs, std::set<std::string>{server.Url("/click")});

    ASSERT_NE(adapter.videoConfig(), nullptr);
    EXPECT_EQ(adapter.videoConfig()->mediaURL, "http://cdn.example/video-640.mp4");
    ASSERT_NE(adapter.nativeVideoAdConfig(), nullptr);
    // Percentages stay whole numbers as sent, while the two times are turned from milliseconds
    // into seconds: 2000 becomes 2.0 and 3000 becomes 3.0.
    EXPECT_EQ(adapter.nativeVideoAdConfig()->playVisiblePercent, 50);
    EXPECT_EQ(adapter.nativeVideoAdConfig()->pauseVisiblePercent, 10);
    EXPECT_EQ(adapter.nativeVideoAdConfig()->impressionVisible, 2.0);
    EXPECT_EQ(adapter.nativeVideoAdConfig()->maxBufferingTime, 3.0);
    ASSERT_TRUE(adapter.logEventProperties());
    // Taken from the X-Adtype header, not from the JSON properties.
    EXPECT_EQ(adapter.logEventProperties()->adType, "json_video");
}

// Takes the ad's place as the adapter's delegate and counts what is reported; the calls about
// modals and leaving the app play no part in these tests.
class RecordingAd : public adnexa::MPNativeAdAdapterDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return nullptr; }
    void nativeAdWillPresentModalForAdapter(adnexa::MPNativeAdAdapter&) override {}
    void nativeAdDidDismissModalForAdapter(adnexa::MPNativeAdAdapter&) override {}
    void nativeAdWillLeaveApplicationFromAdapter(adnexa::MPNativeAdAdapter&) override {}
    bool nativeAdWillLogImpression(adnexa::MPNativeAdAdapter&) override
    {
        ++impressions;
        return true;
    }
    bool nativeAdDidClick(adnexa::MPNativeAdAdapter&) override
    {
        ++clicks;
        return true;
    }
    int impressions = 0;
    int clicks = 0;
};

TEST_F(NativeVideoCustomEventTest, TheStaticTimerCountsTheImpressionOnlyUntilTheVideoFirstProgresses)
{
    const std::vector<Outcome> outcomes = Load(GoodAnswer());
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NE(outcomes[0].ad, nullptr);
    // Taken without const, since this test drives the adapter itself: it attaches views and
    // reports video progress.
    auto& adapter = dynamic_cast<ADNEXANativeVideoAdAdapter&>(*outcomes[0].ad->adAdapter());
    auto ad = std::make_shared<RecordingAd>();
    adapter.setDelegate(ad);
    EXPECT_EQ(adapter.staticImpressionTimer(), nullptr) << "none before a view is attached";

    const auto view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 180});
    adapter.willAttachToView(view);
    // Holding the old timer keeps its address in use, so the next one is sure to compare as
    // different, and its delegate can still be read after the adapter has let it go.
    const std::shared_ptr<adnexa::MPStaticNativeAdImpressionTimer> first = adapter.staticImpressionTimer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->requiredSecondsForImpression(), 2.0) << "the ad's own seconds";
    // Even the same view counts as a new attachment, so its waiting time starts over with another
    // timer.
    adapter.willAttachToView(view);
    ASSERT_NE(adapter.staticImpressionTimer(), first) << "a new view, a new timer";
    EXPECT_EQ(first->delegate.lock(), nullptr) << "the old one can no longer report";

    const std::shared_ptr<adnexa::MPStaticNativeAdImpressionTimer> running = adapter.staticImpressionTimer();
    // The cast gives the address of the adapter's timer-delegate base, which can differ from the
    // address of the adapter as a whole, so both sides are the same kind of pointer.
    ASSERT_EQ(running->delegate.lock().get(), static_cast<adnexa::MPStaticNativeAdImpressionTimerDelegate*>(&adapter));
    // Called by hand in the timer's place, which spares the test the two seconds of waiting.
    running->delegate.lock()->trackImpression();
    EXPECT_EQ(ad->impressions, 1) << "the timer's report reaches the ad";

    // Any progress of the video ends the static rule, even a tenth of a second. The timer is
    // dropped and also cut off from the adapter, so a holder of it cannot cause another count.
    adapter.handleVideoHasProgressedToTime(0.1);
    EXPECT_EQ(adapter.staticImpressionTimer(), nullptr);
    EXPECT_EQ(running->delegate.lock(), nullptr) << "the video's rule takes over";
    adapter.handleVideoViewImpression();
    adapter.handleVideoViewClick();
    // One impression came from the timer and one from the video view: 1 + 1 = 2. The adapter
    // passes on each report it gets and does not filter out the second.
    EXPECT_EQ(ad->impressions, 2);
    EXPECT_EQ(ad->clicks, 1);
}

TEST(NativeVideoCustomEventRegistration, TheLibrarysStartNamesTheEventForVideoAnswers)
{
    // An earlier test in the same process may have started the library already, so the name is
    // removed first; otherwise the lookup could succeed without this start having done anything.
    adnexa::MPClassRegistry::shared().unregisterClass("ADNEXANativeVideoCustomEvent");
    adnexa::MPStartAdLibrary();
    const std::optional<adnexa::MPClass> found =
        adnexa::MPClassRegistry::shared().classNamed("ADNEXANativeVideoCustomEvent");
    ASSERT_TRUE(found);
    // A name could be registered for the wrong class, so an object is made and its type checked as
    // well.
    EXPECT_NE(std::dynamic_pointer_cast<ADNEXANativeVideoCustomEvent>(found->instantiate()), nullptr);
}
} // namespace
