/*
 * Follows what the client reports about the device and what it learns in return, from the first
 * install to the attribution result. The install is posted once and a snapshot of some of its
 * entries is stored in the preferences. Later device information is compared with that snapshot,
 * and only the differences are sent as an update. The tests edit the stored text to simulate a
 * change, then read the requests back from the loopback server.
 */
#include "tests/game/sdkclients/attribution/AttributionFrameFixture.h"

#include "game/sdkclients/attribution/AttrivaJson.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/SystemInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
using Game::SessionTracking;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Names = Game::AttrivaNames;

class AttrivaInstallTest : public AttributionFrameTest
{
protected:
    // Started with the install posted; `configure` sees the client before it wakes.
    Ref<AttrivaClient> InstalledClient(const std::function<void(AttrivaClient&)>& configure = nullptr)
    {
        Ref<AttrivaClient> client = MakeClient(
            [&](AttrivaClient& c)
            {
                c.sessionTracking = SessionTracking::ExitOnly;
                if (configure)
                    configure(c);
            });
        // The queue is also empty before the install has been made, so the stored snapshot is
        // awaited first. Only then does an empty, idle queue mean that the install is done.
        EXPECT_TRUE(StepUntil([&] { return Stored(Names::kKeySnapshot); }));
        EXPECT_TRUE(StepUntil([&] { return client->eventQueue->get_Count() == 0 && !client->isProcessing; }));
        return client;
    }
    std::vector<LoopbackRequest> EventsOf(const char* action) const
    {
        std::vector<LoopbackRequest> found;
        for (const LoopbackRequest& request : RequestsTo(kEventPath))
            if (TextOf(Body(request), Names::kKeyAction) == action)
                found.push_back(request);
        return found;
    }
    // The update events' changes (their data without the timing entries),
    // each as its JSON text.
    std::vector<std::string> Updates() const
    {
        // Bodies are parsed afresh on each call, so removing entries below does not alter the
        // recorded requests.
        std::vector<std::string> updates;
        for (const LoopbackRequest& request : EventsOf(Names::kActionUpdate))
        {
            const Ref<brisol::JsonDictionary> data = Member(Body(request), Names::kKeyData);
            // These entries differ from run to run and would make an exact comparison of the text
            // impossible.
            for (const char* timing : {Names::kKeyTimestamp, Names::kKeyUptime, Names::kKeyUpdelta})
                data->Remove(Text(timing));
            updates.push_back(Utf8(brisol::JsonWriter::Write(Ref<brisol::Object>(data.Get()))));
        }
        return updates;
    }
    // Waits until more than the given number of updates have arrived and the queue is empty, or
    // for 400 frames, which is 40 seconds of engine time. The outcome is not returned, so the
    // caller has to check the updates itself.
    void Resume(const Ref<AttrivaClient>& client, size_t updatesBefore)
    {
        client->OnApplicationPause(false);
        StepUntil([&] { return Updates().size() > updatesBefore && client->eventQueue->get_Count() == 0; },
                  0.1, 400);
    }
};

TEST_F(AttrivaInstallTest, AFirstRunSendsOneInstallAndAResumeAnUpdateOfOnlyWhatChanged)
{
    Ref<AttrivaClient> client = InstalledClient();
    ASSERT_EQ(EventsOf(Names::kActionInstall).size(), 1u);
    const Ref<brisol::JsonDictionary> install =
        Member(Body(EventsOf(Names::kActionInstall)[0]), Names::kKeyData);
    const std::vector<std::string> keys = Keys(install);
    // Only the first 19 keys are held to a fixed order. Some of the later ones are looked up by
    // name instead.
    const std::vector<std::string> leading(keys.begin(), keys.begin() + 19);
    EXPECT_THAT(leading,
                ElementsAre(Names::kKeyModel, Names::kKeyPackage, Names::kKeyAppVersion,
                            Names::kKeyAppVersionShort, Names::kKeyTunableText, Names::kKeyScreenHeight,
                            Names::kKeyScreenWidth, Names::kKeyOperatingSystem, Names::kKeyAppLimitTracking,
                            Names::kKeyProcessorType, Names::kKeyProcessorCount, Names::kKeySystemMemory,
                            Names::kKeyGraphicsMemory, Names::kKeyGraphicsName, Names::kKeyGraphicsVendor,
                            Names::kKeyGraphicsId, Names::kKeyGraphicsVendorId, Names::kKeyGraphicsVersion,
                            Names::kKeyShaderLevel));
    EXPECT_EQ(TextOf(install, Names::kKeyAdvertisingIdOut),
              foundation::GetDeviceProfile().advertisingIdentifier);
    EXPECT_EQ(TextOf(install, Names::kKeyRenamedInfoOut), "0");
    EXPECT_EQ(TextOf(install, Names::kKeyInfo09), "en");
    EXPECT_EQ(TextOf(install, Names::kKeyAppLimitTracking), "false");
    EXPECT_TRUE(install->ContainsKey(Text(Names::kKeyTimestamp)));
    const Ref<brisol::JsonDictionary> snapshot =
        Game::AttrivaJson::ReadObject(Text(StoredText(Names::kKeySnapshot)));
    EXPECT_THAT(Keys(snapshot),
                ElementsAre(Names::kKeyInfo09, Names::kKeyOperatingSystem, Names::kKeyAppLimitTracking,
                            Names::kKeyInfo11, Names::kKeyAppVersion, Names::kKeyAppVersionShort,
                            Names::kKeyAdvertisingIdOut));

    // Nothing changed: no update, one information entry.
    Resume(client, 0);
    // With no update to wait for, Resume has run to its frame limit, so a late one would have been
    // seen.
    EXPECT_THAT(Updates(), IsEmpty());

    // The stored text is an older system's: the update holds only that.
    std::string stored = StoredText(Names::kKeySnapshot);
    const std::string system = Utf8(OrvexEngine::SystemInfo::get_operatingSystem());
    // Puts another system name in place of the current one in the stored text and leaves the other
    // entries as they were.
    stored.replace(stored.find(system), system.size(), "iPhone OS 8.4");
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeySnapshot), Text(stored));
    // The count is still 0, because the first resume sent no update.
    Resume(client, 0);
    // The update carries the current value, not the stored one.
    EXPECT_THAT(Updates(), ElementsAre(R"({"os_version":")" + system + "\"}"));
    // The snapshot has to take over the new value, or the same difference would be found again at
    // the next resume.
    EXPECT_THAT(StoredText(Names::kKeySnapshot), testing::HasSubstr(system));

    // The change is reported without a pause or resume. It must come as a second update holding
    // this entry alone, since the system name was settled by the first.
    AttrivaClient::SetAppLimitTracking(true);
    StepUntil([&] { return Updates().size() > 1 && client->eventQueue->get_Count() == 0; }, 0.1, 400);
    ASSERT_EQ(Updates().size(), 2u);
    // The value is a JSON true, not a text.
    EXPECT_EQ(Updates()[1], R"({"app_limit_tracking":true})");
    // Neither the resumes nor the changed setting may lead to a second install.
    EXPECT_EQ(EventsOf(Names::kActionInstall).size(), 1u);
}

TEST_F(AttrivaInstallTest, ExcludedKeysLeaveTheirEntriesOut)
{
    // Stored before the client exists, so the very first install already has to respect it. One
    // word, hardware, covers a group: the processor, shader and graphics entries checked below all
    // go with it.
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyExcludedKeys),
                                        Text(R"(["hardware","advertising_id"])"));
    InstalledClient();
    ASSERT_EQ(EventsOf(Names::kActionInstall).size(), 1u);
    const Ref<brisol::JsonDictionary> install =
        Member(Body(EventsOf(Names::kActionInstall)[0]), Names::kKeyData);
    for (const char* key : {Names::kKeyProcessorType, Names::kKeyShaderLevel, Names::kKeyGraphicsName,
                            Names::kKeyAdvertisingIdOut})
        EXPECT_FALSE(install->ContainsKey(Text(key))) << key;
    // Leaving out the advertising entry must not take the vendor one with it.
    EXPECT_TRUE(install->ContainsKey(Text(Names::kKeyVendorIdOut)));
    // An excluded entry must stay out of the stored snapshot too, not just out of the request.
    EXPECT_THAT(StoredText(Names::kKeySnapshot),
                testing::Not(testing::HasSubstr(Names::kKeyAdvertisingIdOut)));
}

TEST_F(AttrivaInstallTest, AMalformedSnapshotSendsNothingAndStays)
{
    Ref<AttrivaClient> client = InstalledClient();
    // Three ways to be unusable: text that is cut off, a list where an object is needed, and a
    // proper object whose tracking entry is neither true nor false.
    const char* snapshots[] = {"{", "[1]", R"({"app_limit_tracking":"maybe"})"};
    for (const char* snapshot : snapshots)
    {
        OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeySnapshot), Text(snapshot));
        // Called directly, with no frame stepped before the checks, so an update put in the queue
        // could not have been sent and gone unnoticed.
        client->DeviceInformationCallback(Text(R"({"language":"fr"})"));
        EXPECT_EQ(StoredText(Names::kKeySnapshot), snapshot);
        EXPECT_EQ(client->eventQueue->get_Count(), 0) << snapshot;
    }
    // Each of the three snapshots leaves exactly one entry of level 0.
    EXPECT_EQ(LogOfLevel(client, 0).size(), 3u);
}

TEST_F(AttrivaInstallTest, TheAttributionResultIsFetchedUntilTheServiceHasIt)
{
    // Replies are used up in the order queued: first no result yet, then a server failure, then
    // the result. They have to be in place before the client starts asking.
    Reply(kQueryPath, R"({"success":1,"data":{},"retry":15})");
    Reply(kQueryPath, "", 500);
    Reply(kQueryPath,
          R"({"success":1,"data":{"attribution_data":{"network":"n1","campaign":"c"}},"retry":-1})");
    Ref<AttrivaClient> client = InstalledClient([](AttrivaClient& c) { c.requestAttribution = true; });
    std::vector<std::string> heard;
    AttrivaClient::set_AttributionCallback(brisol::MakeClosure<AttrivaClient::AttributionHandler>(
        [](std::vector<std::string>* into, Ref<brisol::String> text) { into->push_back(Utf8(text)); },
        &heard));
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kQueryPath, 1); }));
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kQueryPath, 3); }));
    StepFor(1.0);
    const std::vector<LoopbackRequest> queries = RequestsTo(kQueryPath);
    const Ref<brisol::JsonDictionary> query = Body(queries[0]);
    EXPECT_EQ(TextOf(query, Names::kKeyAction), Names::kActionAttributionQuery);
    // The query names the device by the same id that the client holds.
    EXPECT_EQ(TextOf(query, Names::kKeyDeviceId), Utf8(client->deviceId));
    // Retry 15 asks again 15 s later; a transport error a minute later.
    const double afterRetry = queries[1].clockTime - queries[0].clockTime;
    const double afterError = queries[2].clockTime - queries[1].clockTime;
    EXPECT_TRUE(afterRetry > 14.9 && afterRetry < 30.0) << afterRetry;
    EXPECT_TRUE(afterError > 59.9 && afterError < 75.0) << afterError;
    const std::string result = R"({"network":"n1","campaign":"c"})";
    // The callback gets only the inner attribution object as text, and gets it once, although
    // three answers came in.
    EXPECT_THAT(heard, ElementsAre(result));
    EXPECT_EQ(StoredText(Names::kKeyAttributionData), result);
    EXPECT_EQ(Utf8(AttrivaClient::GetAttributionData()), result);
    StepFor(120.0);
    // The 120 seconds stepped are longer than either wait seen above, so a fourth query on one of
    // those delays would have shown up.
    EXPECT_EQ(CountTo(kQueryPath), 3u);
}
} // namespace
