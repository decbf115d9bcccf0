/*
 * Checks what the attribution client does from its creation to a finished initialisation: the
 * envelope it sends, how it picks a device id, how the answer configures it, how it retries, and
 * when it removes itself. A test arranges preferences, device profile and scripted answer first,
 * because the client reads them as it starts, then creates the client and steps frames until the
 * base fields are set. Ids are stored at a start and change the next one, so tests with several
 * starts discard the old client and, where a fresh home is needed, clear the preferences.
 */
#include "tests/game/sdkclients/attribution/AttributionFrameFixture.h"

#include "scriptapi/SystemInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
using Game::SessionTracking;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
namespace Names = Game::AttrivaNames;

using AttrivaStartupTest = AttributionFrameTest;

TEST_F(AttrivaStartupTest, TheInitialisationEnvelopeCarriesItsKeysInOrderWithTheTwoHeaders)
{
    Ref<AttrivaClient> client = MakeClient(
        [](AttrivaClient& c)
        {
            // Neither value is part of the fixture's usual client, so finding both in the data
            // below shows that they come from the configured fields.
            c.extraAppId = Text("extra-7");
            c.fallbackPackage = Text("com.example.fallback");
        });
    ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
    ASSERT_EQ(CountTo(kInitPath), 1u);
    const LoopbackRequest request = RequestsTo(kInitPath)[0];
    EXPECT_EQ(request.method, "POST");
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Collected into a map so that the order in which the headers arrive does not matter.
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.headers)
        headers[name] = value;
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["User-Agent"], profile.userAgent);

    const Ref<brisol::JsonDictionary> body = Body(request);
    // ElementsAre compares order as well as content: the first-seen values stand between the data
    // and the base fields.
    EXPECT_THAT(Keys(body),
                ElementsAre(Names::kKeyAction, Names::kKeyData, Names::kKeyOriginalValues, Names::kKeyAppId,
                            Names::kKeyDeviceId, Names::kKeyClientTag, Names::kKeyClientRelease));
    EXPECT_EQ(TextOf(body, Names::kKeyAction), Names::kActionInit);
    const Ref<brisol::JsonDictionary> data = Member(body, Names::kKeyData);
    EXPECT_THAT(Keys(data),
                ElementsAre(Names::kKeyExtraAppId, Names::kKeyPackage, Names::kKeyPlatform,
                            Names::kKeySessionTracking, Names::kKeyTunableText, Names::kKeyOperatingSystem,
                            Names::kKeyAdvertisingIdOut, Names::kKeyVendorIdOut));
    EXPECT_EQ(TextOf(data, Names::kKeyExtraAppId), "extra-7");
    EXPECT_EQ(TextOf(data, Names::kKeyPackage), "com.example.fallback");
    EXPECT_EQ(TextOf(data, Names::kKeyPlatform), Names::kPlatformTag);
    // The level is sent by its name, not its number; Full is what the client has when a test sets
    // nothing.
    EXPECT_EQ(TextOf(data, Names::kKeySessionTracking), "Full");
    EXPECT_EQ(TextOf(data, Names::kKeyOperatingSystem), Utf8(OrvexEngine::SystemInfo::get_operatingSystem()));
    EXPECT_EQ(TextOf(data, Names::kKeyVendorIdOut), profile.vendorIdentifier);
    // On a first start the first-seen values equal the current ones; a later test changes the
    // current ones and checks that these stay.
    const Ref<brisol::JsonDictionary> firstSeen = Member(body, Names::kKeyOriginalValues);
    EXPECT_THAT(Keys(firstSeen), ElementsAre(Names::kKeyAppId, Names::kKeyDeviceId,
                                             Names::kKeySessionTracking, Names::kKeyTunableText));
    EXPECT_EQ(TextOf(firstSeen, Names::kKeyAppId), "app-1");
    EXPECT_EQ(TextOf(firstSeen, Names::kKeyDeviceId), Utf8(client->deviceId));
    // The chosen id is stored at once, so later starts take it from there.
    EXPECT_EQ(StoredText(Names::kKeyDeviceId), Utf8(client->deviceId));
}

TEST_F(AttrivaStartupTest, TheDeviceIdComesFromTheFirstRuleThatApplies)
{
    // The hardware form of the id: the prefix "h-" and the engine's device identifier with its
    // hyphens removed, the last resort when no other rule applies.
    const std::string hardware = "h-" + []
    {
        std::string id = Utf8(OrvexEngine::SystemInfo::get_deviceUniqueIdentifier());
        std::erase(id, '-');
        return id;
    }();
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool incognito;
        std::string expected;
    };
    // The cases run from the strongest rule to the weakest. The stored id is tested with incognito
    // on, which shows that it wins even there. The native id needs the older system version and
    // the network address; with the address gone the client falls back to the hardware form.
    const Case cases[] = {
        {"stored", [] { OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyDeviceId), Text("kept-1")); },
         true, "kept-1"},
        {"first seen",
         [] { OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyFirstDeviceId), Text("first-1")); }, false,
         "first-1"},
        {"native", [] { UseSystemVersion("5.1"); }, false, "02005e102030"},
        {"native too short",
         []
         {
             UseSystemVersion("5.1");
             foundation::DeviceProfile profile = foundation::GetDeviceProfile();
             profile.networkAddress.reset();
             foundation::SetDeviceProfile(profile);
         },
         false, hardware},
        {"hardware", [] {}, false, hardware},
    };
    // Some cases change the global device profile, so a copy is kept and put back after each.
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    for (const Case& c : cases)
    {
        // Has to come before the client is created, since the id is chosen as it starts.
        c.arrange();
        Ref<AttrivaClient> client = MakeClient([&](AttrivaClient& a) { a.incognitoMode = c.incognito; });
        Frame(0.1);
        EXPECT_EQ(Utf8(client->deviceId), c.expected) << c.what;
        Discard(client);
        // The start has stored the id it chose; without clearing, the next case would find it and
        // match the stored rule instead of its own.
        ClearPreferences();
        foundation::SetDeviceProfile(profile);
    }
    // Incognito without a stored id: a new random one every start.
    Ref<AttrivaClient> client = MakeClient([](AttrivaClient& a) { a.incognitoMode = true; });
    ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
    const std::string random = Utf8(client->deviceId);
    EXPECT_THAT(random, StartsWith("r-"));
    // Two characters of prefix and 32 of the random part make 34.
    EXPECT_EQ(random.size(), 34u);
    // The search begins at index 2 to pass over the hyphen of the prefix; the rest must hold none.
    EXPECT_EQ(random.find('-', 2), std::string::npos);
    const std::vector<LoopbackRequest> inits = RequestsTo(kInitPath);
    // The clients of the cases above may have sent requests of their own, so this start's request
    // is found by its device id and not by position.
    const auto sent = std::find_if(inits.begin(), inits.end(),
                                   [&](const LoopbackRequest& request)
                                   { return TextOf(Body(request), Names::kKeyDeviceId) == random; });
    ASSERT_NE(sent, inits.end());
    // In incognito mode the vendor identifier is left out of the data, not sent as an empty value.
    EXPECT_FALSE(Member(Body(*sent), Names::kKeyData)->ContainsKey(Text(Names::kKeyVendorIdOut)));
    Discard(client);
    // A stored id would win over incognito, so it has to be gone for the second start to make a
    // new one.
    ClearPreferences();
    client = MakeClient([](AttrivaClient& a) { a.incognitoMode = true; });
    Frame(0.1);
    EXPECT_NE(Utf8(client->deviceId), random);
}

TEST_F(AttrivaStartupTest, TheInitialisationAnswerConfiguresTheClient)
{
    // One answer sets many things at once. Booleans may come as text, as with beacons, and the
    // interval of -5 lies below the accepted range.
    Reply(kInitPath, R"({"success":1,"config":{"app_id":"app-2","attriva_device_id":"dev-9",)"
                     R"("session_tracking":"ExitOnly","tunable_text":"tuned","beacons":"true",)"
                     R"("dispatch_interval":-5},"excluded_keys":["a","b","hardware"],)"
                     R"("list":["x","y","z"],"event_blacklist":["spam"]})");
    Ref<AttrivaClient> client = MakeClient();
    ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
    EXPECT_EQ(Utf8(client->appId), "app-2");
    // New ids and settings are checked both in the client and in the preferences, because they
    // have to hold for the next start too.
    EXPECT_EQ(StoredText(Names::kKeyAppId), "app-2");
    EXPECT_EQ(Utf8(client->deviceId), "dev-9");
    EXPECT_EQ(StoredText(Names::kKeyDeviceId), "dev-9");
    EXPECT_EQ(client->sessionTracking, SessionTracking::ExitOnly);
    EXPECT_EQ(StoredText(Names::kKeySessionTracking), "ExitOnly");
    EXPECT_EQ(StoredText(Names::kKeyTunableText), "tuned");
    // A negative interval is raised to the lower limit: -5 becomes 0.
    EXPECT_EQ(*AttrivaClient::dispatchInterval, 0);
    EXPECT_TRUE(attribution::GetMonitoringState().started);
    // Lists are kept in reverse order: a, b, hardware is stored as hardware, b, a, and x, y, z
    // below is joined as {z,y,x}.
    EXPECT_EQ(StoredText(Names::kKeyExcludedKeys), R"(["hardware","b","a"])");
    EXPECT_EQ(Utf8(client->joinedListText), "{z,y,x}");
    EXPECT_EQ(client->eventNameBlacklist->get_Count(), 1);
    // The first-seen values stay what the first start saw.
    EXPECT_EQ(StoredText(Names::kKeyFirstAppId), "app-1");
    EXPECT_NE(StoredText(Names::kKeyFirstDeviceId), "dev-9");
    // ExitOnly sends no launch; a blacklisted name is not queued.
    const int32_t queued = client->eventQueue->get_Count();
    AttrivaClient::FireEvent(Text("spam"), Text(""));
    EXPECT_EQ(client->eventQueue->get_Count(), queued);
    AttrivaClient::FireEvent(Text("ham"), Text(""));
    EXPECT_EQ(client->eventQueue->get_Count(), queued + 1);

    struct Interval
    {
        const char* value;
        int32_t expected;
    };
    // 500 is cut to the upper limit of 120 and 30 is taken as it is. A number written as text and
    // a fraction are both ignored, which leaves the 60 set before the start.
    const Interval intervals[] = {{"500", 120}, {"30", 30}, {"\"30\"", 60}, {"1.5", 60}};
    for (const Interval& interval : intervals)
    {
        Discard(client);
        // The interval is static and outlives the client, so it is set again before each start;
        // otherwise a value from the previous case could pass for the ignored one.
        AttrivaClient::dispatchInterval = 60;
        Reply(kInitPath,
              std::string(R"({"success":1,"config":{"dispatch_interval":)") + interval.value + "}}");
        client = MakeClient();
        ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
        EXPECT_EQ(*AttrivaClient::dispatchInterval, interval.expected) << interval.value;
    }
}

TEST_F(AttrivaStartupTest, AFailedInitialisationIsTriedAgainOnceThirtySecondsLater)
{
    struct Case
    {
        const char* what;
        std::string body;
        int status;
    };
    // Three different failures that must lead to the same wait: a bad status, JSON without
    // success, and text that does not parse.
    const Case cases[] = {
        {"a server error", "", 500},
        {"an answer without success", R"({"ok":1})", 200},
        {"an answer that is no JSON", "<html>", 200},
    };
    for (const Case& c : cases)
    {
        const size_t before = CountTo(kInitPath);
        Reply(kInitPath, c.body, c.status);
        Ref<AttrivaClient> client = MakeClient();
        ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kInitPath, before + 1); })) << c.what;
        // 28 seconds stays just under the 30 second wait, so a second request by now would be too
        // early.
        StepFor(28.0);
        EXPECT_EQ(CountTo(kInitPath), before + 1) << c.what;
        EXPECT_TRUE(client->baseFields.IsNull()) << c.what;
        ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); })) << c.what;
        // The scripted failure served the first request, and the second was accepted: exactly two
        // requests for the case.
        EXPECT_EQ(CountTo(kInitPath), before + 2) << c.what;
        Discard(client);
        ClearPreferences();
    }

    // Offline, it waits without sending, once every 30 seconds.
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // The profile is global and is read while the client waits, so switching it later is enough to
    // let the same client go on.
    profile.network = foundation::NetworkConnection::Offline;
    foundation::SetDeviceProfile(profile);
    const size_t before = CountTo(kInitPath);
    Ref<AttrivaClient> client = MakeClient();
    // Attempts at about 0, 30, 60 and 90 seconds fall into these 95, which gives the four waits
    // checked at the end.
    StepFor(95.0);
    EXPECT_EQ(CountTo(kInitPath), before);
    // Counted before the network returns, so that messages from the successful attempt are not
    // included.
    const size_t waits = LogOfLevel(client, 1).size();
    profile.network = foundation::NetworkConnection::LocalArea;
    foundation::SetDeviceProfile(profile);
    ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
    // The offline attempts reached no server, so the first request is the one after reconnecting.
    EXPECT_EQ(CountTo(kInitPath), before + 1);
    EXPECT_GE(waits, 4u);
}

TEST_F(AttrivaStartupTest, WithoutAnyAppIdTheClientGoesButStillRestoresTheStoredQueue)
{
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue),
                                        Text(R"([{"enqueuedAt":1,"envelope":{"action":"kept"}}])"));
    Ref<AttrivaClient> client = MakeClient([](AttrivaClient& c) { c.appId = nullptr; });
    // Read before the Frame call below, after which the client is gone: the restore belongs to the
    // creation and does not depend on an app id.
    EXPECT_EQ(client->eventQueue->get_Count(), 1);
    EXPECT_FALSE(Stored(Names::kKeyQueue));
    Frame(0.1);
    // A reference to a destroyed engine object tests as false.
    EXPECT_FALSE(client);
    EXPECT_TRUE(m_Server.Requests().empty());

    // The client gone for lack of ids keeps no later one from running; any
    // one configured id keeps it; a second client leaves the first alone.
    Ref<AttrivaClient> first = MakeClient(
        [](AttrivaClient& c)
        {
            c.appId = nullptr;
            // The main id is missing, but one of the other slots is filled, and that is enough for
            // the client to stay.
            c.otherAppIds->SetObject(2, Text("android-3").Get());
        });
    Ref<AttrivaClient> second = MakeClient();
    Frame(0.1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(AttrivaClient::instance->Get(), first.Get());
    // The surviving client's object carries the receiver name, whatever it was called when
    // created.
    EXPECT_EQ(Utf8(first->get_gameObject()->get_name()), Names::kReceiverName);
}
} // namespace
