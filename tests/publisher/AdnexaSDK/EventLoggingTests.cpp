/*
 * Follows log events from sampling and queueing in the recorder to the URL-encoded JSON body that
 * is uploaded. Most tests see the recorder's decisions through the debug lines it logs, or build a
 * body directly and read it back, while one runs real uploads against a loopback TLS server. The
 * fixture fixes the device profile, the clock and the random source, since expected text and times
 * depend on them. The recorder works on its own queue, so a test must wait for that queue before
 * it looks at a result.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/TrustedCertificates.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using adnexa::MPLogEvent;
using adnexa::MPLogEventRecorder;
using foundation::RunLoop;

constexpr const char* kIdentifier = "A1B2C3D4-E5F6-4789-8ABC-DEF012345678";

// Keeps the library's debug lines that begin "ADNEXA: RECORDER: ".
class RecorderLines : public adnexa::MPLogger
{
public:
    int logLevel() override { return adnexa::MPLogLevelDebug; }
    void logMessage(const std::string& message) override
    {
        // Lines can be logged from the recorder's queue while the test thread reads them, so both
        // sides take the lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The prefix is 18 characters long with its last space, so the stored line starts right
        // after it.
        if (message.rfind("ADNEXA: RECORDER: ", 0) == 0)
            m_Lines.push_back(message.substr(18));
    }
    std::vector<std::string> Lines()
    {
        // Hands out a copy, which stays valid when more lines arrive after the lock is released.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// Device facts as the profile's defaults give them, a fixed calendar start
// and every roll of the dice the same number.
class EventLogTest : public ::testing::Test
{
protected:
    // The profile is saved in the initializer list, before the body replaces it with the defaults.
    EventLogTest() : m_Saved(foundation::GetDeviceProfile())
    {
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        foundation::SetVirtualWallClockStart(foundation::kDefaultVirtualWallClockStart);
        foundation::SetClockVirtual(true);
        // Zero passes the sample test, so events are kept unless a test sets another roll.
        RollAlways(0);
        // The recorder's lines are debug lines, and the level is put back to warnings in the
        // destructor.
        adnexa::MPLogSetLevel(adnexa::MPLogLevelDebug);
        adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    }
    // Undoes the process-wide settings here rather than in the tests, so a failed ASSERT that
    // leaves a test early still cleans up. That includes stepping of the main loop, which only one
    // test turns on.
    ~EventLogTest() override
    {
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
        adnexa::MPLogSetLevel(adnexa::MPLogLevelWarn);
        adnexa::MPSetRandomSource(nullptr);
        RunLoop::Main().SetStepped(false);
        foundation::SetClockVirtual(false);
        foundation::SetDeviceProfile(m_Saved);
    }

    static void RollAlways(uint32_t roll)
    {
        // The roll is captured by value because the source is used long after this call has
        // returned.
        adnexa::MPSetRandomSource([roll] { return roll; });
    }

    // Without a request id an event shares no sampling decision with others, so each such event
    // meets the current roll.
    static std::shared_ptr<MPLogEvent> Event(const std::optional<std::string>& requestId = std::nullopt)
    {
        auto event =
            std::make_shared<MPLogEvent>(adnexa::kMPLogEventCategoryRequests, adnexa::kMPLogEventNameAdRequest);
        adnexa::MPAdConfigurationLogEventProperties properties;
        properties.requestId = requestId;
        event->setLogEventProperties(properties);
        return event;
    }

    // Adds the events and waits until the recorder has taken them in.
    static void Add(MPLogEventRecorder& recorder, const std::vector<std::shared_ptr<MPLogEvent>>& events)
    {
        for (const auto& event : events)
            recorder.addEvent(event);
        // Without this wait a following check of the lines, or a change of the roll, could
        // overtake events still in the queue.
        recorder.dispatchQueue().WaitUntilAllOperationsAreFinished();
    }
    // Meant for use after Add, when the recorder is idle, as it fetches the lines twice.
    std::string LastLine() { return lines->Lines().empty() ? "" : lines->Lines().back(); }

    std::shared_ptr<RecorderLines> lines = std::make_shared<RecorderLines>();

private:
    foundation::DeviceProfile m_Saved;
};
TEST_F(EventLogTest, ARollOfNineKeepsAnEventAndTenDropsIt)
{
    const auto recorder = MPLogEventRecorder::make();
    RollAlways(9);
    Add(*recorder, {Event()});
    EXPECT_EQ(LastLine(), "Event added. There are now 1 events in the queue.");
    RollAlways(110);
    Add(*recorder, {Event()});
    EXPECT_EQ(LastLine(), "Skipped adding log event to the queue because it failed the sample test.");
    // Asks the rule directly: at a rate of 0.1 a roll of 9 is in and 10 is out.
    EXPECT_TRUE(MPLogEventRecorder::shouldSampleForRate(0.1f, 9));
    EXPECT_FALSE(MPLogEventRecorder::shouldSampleForRate(0.1f, 10));
}

TEST_F(EventLogTest, EventsOfOneRequestIdShareTheFirstDecision)
{
    const auto recorder = MPLogEventRecorder::make();
    // A roll of 50 drops r1. The later roll of 0 would keep it, but the first decision stands,
    // while r2 is first seen at 0 and so survives the roll of 99.
    RollAlways(50);
    Add(*recorder, {Event("r1")});
    RollAlways(0);
    Add(*recorder, {Event("r1"), Event("r2"), Event("r2")});
    RollAlways(99);
    Add(*recorder, {Event("r2")});
    EXPECT_EQ(lines->Lines(), (std::vector<std::string>{
                                  "Skipped adding log event to the queue because it failed the sample test.",
                                  "Skipped adding log event to the queue because it failed the sample test.",
                                  "Event added. There are now 1 events in the queue.",
                                  "Event added. There are now 2 events in the queue.",
                                  "Event added. There are now 3 events in the queue.",
                              }));
}

TEST_F(EventLogTest, TheThousandAndFirstQueuedEventIsDropped)
{
    const auto recorder = MPLogEventRecorder::make();
    // The vector holds one event 1000 times over, and the recorder counts each entry, so the limit
    // is reached without 1000 distinct events.
    Add(*recorder, std::vector<std::shared_ptr<MPLogEvent>>(1000, Event()));
    EXPECT_EQ(LastLine(), "Event added. There are now 1000 events in the queue.");
    Add(*recorder, {Event()});
    EXPECT_EQ(LastLine(), "Skipped adding log event to the queue because the event queue is over its size limit.");
}

TEST_F(EventLogTest, AnEventIsSentAsItsFieldsWithTheIdentifierObfuscated)
{
    auto event = std::make_shared<MPLogEvent>("requests", "ad_request");
    adnexa::MPAdConfigurationLogEventProperties properties;
    properties.adType = "html";
    properties.adCreativeId = "c1";
    properties.adNetworkType = "html";
    properties.adSize = {320, 50};
    properties.requestId = "r1";
    properties.adUnitId = "u1";
    event->setLogEventProperties(properties);
    // The identifier stands in the address twice, so masking just the first occurrence would fail
    // the comparison below.
    event->setRequestURI(std::string("https://127.0.0.1:8443/m/ad?udid=ifa:") + kIdentifier +
                         "&id=u1&back=ifa:" + kIdentifier);
    event->setRequestStatusCode(200);

    // The whole text is compared, so key order counts, as do the slashes escaped as \/ and whole
    // numbers written without a fraction. The device values come from the default profile the
    // fixture sets.
    const std::string json =
        R"([{"_category_":"exchange_client_event","ad_creative_id":"c1","ad_height_px":50,)"
        R"("ad_network_type":"html","ad_type":"html","ad_unit_id":"u1","ad_width_px":320,"app_platform":1,)"
        R"("client_advertising_id":"ifa:XXXX","client_do_not_track":false,"device_manufacturer":"Apple",)"
        R"("device_model":"iPhone7,2","device_os_version":"9.3","device_product":"iPhone7,2",)"
        R"("device_screen_height_px":667,"device_screen_width_px":375,"geo_accuracy_radius_meters":0,)"
        R"("geo_lat":0,"geo_lon":0,"name":"ad_request","name_category":"requests","network_type":2,)"
        R"("perf_duration_ms":0,"req_id":"r1","req_retries":0,"req_status_code":200,)"
        R"("req_uri":"https:\/\/127.0.0.1:8443\/m\/ad?udid=ifa:XXXX&id=u1&back=ifa:XXXX","sdk_product":0,)"
        R"("sdk_version":"4.6.0","timestamp_client":1767225600}])";
    const std::string body = adnexa::MPLogEventCommunicator::makeParamStringForEvents({event});
    // The body is a form field named log whose value is the URL-encoded array: %5B is the bracket,
    // %7B the brace and %22 a quote.
    EXPECT_EQ(body.rfind("log=%5B%7B%22_category_%22%3A%22exchange_client_event%22%2C", 0), 0u) << body;
    // Skips the four characters of "log=" before decoding.
    EXPECT_EQ(adnexa::mp_URLDecodedString(body.substr(4)), json);
}

TEST_F(EventLogTest, SixtyEventsLeaveAsTwentyFiveTwentyFiveAndTenOnTicksTwoMinutesApart)
{
    // The uploads go over TLS, so the loopback server's authority has to be trusted before the
    // first one starts.
    ASSERT_TRUE(net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem()));
    LoopbackHttpServer server{LoopbackTls{}};
    const std::string root = server.Url("");
    LibraryTestBundle bundle("AdnexaAnalyticsHost = " + root.substr(root.find("127.0.0.1")) + "\n");
    // With a stepped loop on the virtual clock, minutes between uploads pass by running turns
    // instead of waiting.
    RunLoop::Main().SetStepped(true);
    // Read before the recorder is made, so the upload times below count from its creation.
    const double start = foundation::GetClockTime();
    const auto recorder = MPLogEventRecorder::make();
    std::vector<std::shared_ptr<MPLogEvent>> events;
    // Each event has a request id of its own, which later shows where a batch begins.
    for (int i = 0; i < 60; ++i)
        events.push_back(Event("r" + std::to_string(i)));
    Add(*recorder, events);

    adnexa::MPNetworkManager& network = adnexa::MPNetworkManager::sharedNetworkManager();
    for (size_t batch = 0; batch < 3; ++batch)
    {
        // The clock stands still while an upload is on its way.
        while (network.networkTransferOperationCount() == 0 && foundation::GetClockTime() - start < 1000.0)
        {
            RunLoop::Main().RunTurn();
            // Both queues are emptied before the transfer count is read again, so an upload set
            // off by this turn is noticed before another turn moves the clock.
            recorder->dispatchQueue().WaitUntilAllOperationsAreFinished();
            recorder->communicator().eventProcessingQueue().WaitUntilAllOperationsAreFinished();
        }
        // This wait is for real network traffic, so it is measured on the real steady clock and
        // gives up after ten seconds.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (network.networkTransferOperationCount() > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
    }
    net::SetExtraTrustedCertificate("");

    const std::vector<LoopbackRequest> requests = server.Requests();
    // Stops the test on a wrong count, since the loop below indexes three requests.
    ASSERT_EQ(requests.size(), 3u);
    const size_t sizes[] = {25, 25, 10};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].Path(), "/i/jot/exchange_client_event");
        // The batches are due 120, 240 and 360 seconds after the start.
        EXPECT_NEAR(requests[i].clockTime - start, 120.0 * static_cast<double>(i + 1), 0.05);
        ASSERT_EQ(requests[i].body.rfind("log=", 0), 0u);
        const auto decoded = adnexa::mp_URLDecodedString(requests[i].body.substr(4));
        ASSERT_TRUE(decoded);
        const auto batch = foundation::ReadJson(*decoded);
        ASSERT_TRUE(batch && batch->As<foundation::Array>());
        const foundation::Array& sent = *batch->As<foundation::Array>();
        ASSERT_EQ(sent.size(), sizes[i]);
        // Oldest first.
        EXPECT_EQ(*sent.front().Find("req_id")->As<std::string>(), "r" + std::to_string(25 * i));
    }
}
TEST_F(EventLogTest, TheRequestURIHidesEarlierAndEncodedIdentifiers)
{
    // A failover URL the server sent back carries the identifier the request
    // was built with, URL-encoded or not, though the device's has changed since.
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // With the platform service on, the identifier comes from the profile and carries the ifa:
    // prefix.
    profile.advertisingService = true;
    profile.advertisingIdentifier = kIdentifier;
    foundation::SetDeviceProfile(profile);
    // Must be read before the profile changes below, as it stands for the identifier an older
    // request was built with.
    const std::string earlier = adnexa::MPIdentityProvider::identifier();
    profile.advertisingIdentifier = "0F0E0D0C-9999-4888-A777-666655554444";
    foundation::SetDeviceProfile(profile);
    const struct
    {
        std::string uri;
        std::string expected;
    } cases[] = {
        {"https://h/m/ad?udid=" + earlier, "https://h/m/ad?udid=ifa:XXXX"},
        {"https://h/m/ad?udid=" + adnexa::mp_URLEncodedString(earlier), "https://h/m/ad?udid=ifa%3AXXXX"},
        {"https://h/m/ad?udid=" + adnexa::MPIdentityProvider::identifier(), "https://h/m/ad?udid=ifa:XXXX"},
    };
    for (const auto& [uri, expected] : cases)
    {
        MPLogEvent event("requests", "ad_request");
        event.setRequestURI(uri);
        const foundation::Dictionary dictionary = event.asDictionary();
        const auto found = dictionary.find("req_uri");
        // The entry is checked before it is dereferenced in the next lines.
        ASSERT_NE(found, dictionary.end());
        ASSERT_NE(found->second.As<std::string>(), nullptr);
        EXPECT_EQ(*found->second.As<std::string>(), expected) << uri;
    }
}
TEST_F(EventLogTest, AnAdSizeBeyondWhatAFloatHoldsLosesNoEventOfTheUpload)
{
    // An answer claiming a width no float holds; the batch it travels in
    // still carries every event.
    net::HeaderFields headers;
    headers.Set("X-Adtype", "html");
    // The largest float is about 3.4e38, so 1e39 is out of range, and the height tries the
    // negative side.
    headers.Set("X-Width", "1e39");
    headers.Set("X-Height", "-1e39");
    const adnexa::MPAdConfiguration configuration(headers, {});
    auto event = std::make_shared<MPLogEvent>("requests", "ad_request");
    event->setLogEventProperties(adnexa::MPAdConfigurationLogEventPropertiesFor(configuration));
    // The ordinary second event shows whether a bad neighbour spoils the batch.
    const std::string body = adnexa::MPLogEventCommunicator::makeParamStringForEvents({event, Event("r2")});
    const std::optional<foundation::Value> sent =
        foundation::ReadJson(adnexa::mp_URLDecodedString(body.substr(4)).value_or(""));
    ASSERT_TRUE(sent);
    ASSERT_NE(sent->As<foundation::Array>(), nullptr);
    EXPECT_EQ(sent->As<foundation::Array>()->size(), 2u) << body;
}
// The batch reads back whole with an odd event in it: a number JSON cannot
// hold, and a Latin-1 creative id from the ad server.
TEST_F(EventLogTest, AnEventWithANumberJsonCannotHoldIsSentWithZeroThereAndReported)
{
    auto odd = std::make_shared<MPLogEvent>("requests", "ad_request");
    adnexa::MPAdConfigurationLogEventProperties properties;
    // The byte E9 alone is not valid UTF-8, so it cannot go into the JSON text as it is.
    properties.adCreativeId = "caf\xe9";
    // JSON has no notation for NaN or infinity, and this covers one of each.
    properties.adSize = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    properties.requestId = "r1";
    odd->setLogEventProperties(properties);
    const auto warnings = std::make_shared<RecordedLines>();
    // The logger is attached only around the one call, so the count at the end covers nothing
    // else.
    adnexa::MPLogProvider::sharedLogProvider().addLogger(warnings);
    const std::string body = adnexa::MPLogEventCommunicator::makeParamStringForEvents({odd, Event("r2")});
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(warnings);

    const std::optional<foundation::Value> sent =
        foundation::ReadJson(adnexa::mp_URLDecodedString(body.substr(4)).value_or(""));
    ASSERT_TRUE(sent) << body;
    const foundation::Array* events = sent->As<foundation::Array>();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->size(), 2u) << body;
    const foundation::Value& first = (*events)[0];
    EXPECT_EQ(*first.Find("req_id")->As<std::string>(), "r1");
    // The bytes EF BF BD are U+FFFD, the replacement character, put in place of the invalid byte
    // while the rest of the id is kept.
    EXPECT_EQ(*first.Find("ad_creative_id")->As<std::string>(), "caf\xef\xbf\xbd");
    EXPECT_EQ(first.Find("ad_width_px")->As<foundation::Number>()->AsDouble(), 0.0);
    EXPECT_EQ(first.Find("ad_height_px")->As<foundation::Number>()->AsDouble(), 0.0);
    // One warning names both fields, height before width, instead of one warning for each.
    EXPECT_EQ(warnings->CountContaining("ad_height_px, ad_width_px"), 1u);
}
} // namespace
