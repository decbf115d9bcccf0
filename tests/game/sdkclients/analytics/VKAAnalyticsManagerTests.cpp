/*
 * Runs the analytics manager and the component that feeds it against a recorder that stands where
 * the native library would, and compares the text lines it collects. A line is the entry point's
 * name followed by its arguments, parted by bars. Taking the lines also empties the recorder, so a
 * test first takes what its own setup sent and then checks one step at a time. The manager is a
 * shared instance fetched anew for each call, while debug output is read separately from the
 * engine's log.
 */
#include "game/sdkclients/analytics/VKAAnalyticsLifecycle.h"
#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Json.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/sdkclients/analytics/AnalyticsBridgeRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::VKAAnalyticsLifecycle;
using Game::VKAAnalyticsManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VKAAnalyticsManagerTest : public GameFrameTest
{
protected:
    Ref<VKAAnalyticsManager> Manager() { return VKAAnalyticsManager::get_Instance(); }

    // Made on first use and then kept, so repeated calls in one test give the same component. Its
    // key and secret are left unset, which lets a test attach a live host without the manager
    // being initialised by it.
    Ref<OrvexEngine::MonoBehaviour> Host()
    {
        if (!m_Host)
            m_Host = Make("host")->AddComponent<VKAAnalyticsLifecycle>();
        return Ref<OrvexEngine::MonoBehaviour>(m_Host.Get());
    }

    // Builds a new dictionary each time. The level is a text, not a number, which is why the
    // expected JSON has quotes round the 3.
    static Ref<brisol::Object> Context()
    {
        Ref<brisol::JsonDictionary> context = brisol::New<brisol::JsonDictionary>();
        context->Add(Text("level"), Ref<brisol::Object>(Text("3")));
        return Ref<brisol::Object>(context);
    }

    std::vector<std::string> Logged() { return MessagesOfType(kLogTypeLog); }

    AnalyticsBridgeRecorder m_Bridge;
    Ref<VKAAnalyticsLifecycle> m_Host;
};

// One row of the forwarding table: a call on the manager and the exact lines it must leave in the
// recorder. An empty list means that nothing may arrive.
struct Forwarded
{
    const char* what;
    std::function<void(VKAAnalyticsManager&)> call;
    std::vector<std::string> native;
};

// No frame is stepped between a call and its check, so a call put off until later would fail its
// own row. Resume, pause and quit expect no line at all.
TEST_F(VKAAnalyticsManagerTest, EachCallReachesItsEntryPointAtOnceAndTheLifecycleOnesStopAtTheBinding)
{
    // The two context calls take no event name: each brings its own, level_context for A and
    // purchase for B. Booleans are recorded as 0 or 1.
    const Forwarded cases[] = {
        {"event", [](VKAAnalyticsManager& m) { m.LogEvent(Text("level_won")); }, {"LogEvent|level_won"}},
        {"start", [](VKAAnalyticsManager& m) { m.LogAppStart(); }, {"LogAppStart"}},
        {"resume", [](VKAAnalyticsManager& m) { m.LogAppResume(); }, {}},
        {"pause", [](VKAAnalyticsManager& m) { m.LogAppPause(); }, {}},
        {"quit", [](VKAAnalyticsManager& m) { m.LogAppQuit(); }, {}},
        {"context A",
         [](VKAAnalyticsManager& m) { m.LogContextEventA(Context()); },
         {"LogEventWithJSON|level_context|{\"level\":\"3\"}"}},
        {"context B goes by the native name",
         [](VKAAnalyticsManager& m) { m.LogContextEventB(Context()); },
         {"LogEventWithJSON|purchase|{\"level\":\"3\"}"}},
        {"event with context",
         [](VKAAnalyticsManager& m) { m.LogEventWithContext(Text("shop"), Context()); },
         {"LogEventWithJSON|shop|{\"level\":\"3\"}"}},
        {"flush", [](VKAAnalyticsManager& m) { m.Flush(); }, {"FlushQueue"}},
        {"network off", [](VKAAnalyticsManager& m) { m.set_CanUseNetwork(false); }, {"SetCanUseNetwork|0"}},
        {"network on", [](VKAAnalyticsManager& m) { m.set_CanUseNetwork(true); }, {"SetCanUseNetwork|1"}},
        {"debug on", [](VKAAnalyticsManager& m) { m.set_DebugLogging(true); }, {"SetDebugLogging|1"}},
    };
    for (const Forwarded& forwarded : cases)
    {
        forwarded.call(*Manager());
        EXPECT_EQ(m_Bridge.Take(), forwarded.native) << forwarded.what;
    }
    // The last row switched debug logging on and the getter must still say so. The rows left the
    // network on, so it is switched off here to show that its getter follows the setter.
    EXPECT_TRUE(Manager()->get_DebugLogging());
    Manager()->set_CanUseNetwork(false);
    EXPECT_FALSE(Manager()->get_CanUseNetwork());
}

TEST_F(VKAAnalyticsManagerTest, MissingNamesOrContextsDoNothingNotEvenADebugLine)
{
    // With debug logging off the log would be empty whatever the calls did, so it has to be on for
    // the last check to mean anything.
    Manager()->set_DebugLogging(true);
    // Drops the SetDebugLogging line that the switch itself has just sent.
    m_Bridge.Take();
    Logged();
    Manager()->LogEvent(nullptr);
    Manager()->LogContextEventA(nullptr);
    Manager()->LogContextEventB(nullptr);
    // Either argument missing is enough to stop the call, so each is left out once while the other
    // is valid.
    Manager()->LogEventWithContext(nullptr, Context());
    Manager()->LogEventWithContext(Text("shop"), nullptr);
    EXPECT_THAT(m_Bridge.Take(), IsEmpty());
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(VKAAnalyticsManagerTest, DebugLinesAreWrittenOnlyWhileDebugLoggingIsOn)
{
    // The order matters, because the checks below pick lines by index. Ten calls are made, and
    // Flush, the ninth, writes nothing.
    const auto everyCall = [&]
    {
        Manager()->LogEvent(Text("level_won"));
        Manager()->LogAppStart();
        Manager()->LogAppResume();
        Manager()->LogAppPause();
        Manager()->LogAppQuit();
        Manager()->LogContextEventA(Context());
        Manager()->LogContextEventB(Context());
        Manager()->LogEventWithContext(Text("shop"), Context());
        Manager()->Flush();
        VKAAnalyticsManager::DebugLog(Text("asked for"));
    };
    everyCall();
    // Nothing in this test has touched the switch yet, so this also holds debug logging to being
    // off at the start.
    EXPECT_THAT(Logged(), IsEmpty());

    Manager()->set_DebugLogging(true);
    everyCall();
    const std::vector<std::string> lines = Logged();
    // One a call but the flush, naming the event where there is one.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("level_won"));
    EXPECT_THAT(lines[7], ::testing::HasSubstr("shop"));
    EXPECT_EQ(lines[8], "asked for");
}

TEST_F(VKAAnalyticsManagerTest, InitRefusesADeadHostOrAMissingTextBeforeStoringOrSendingAnything)
{
    // This reference is kept past the destruction, so it is not null but points to a component
    // whose object is gone. Init has to tell that case from a live host.
    Ref<OrvexEngine::MonoBehaviour> dead = Host();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(dead->get_gameObject().Get()));
    // Without this, Host() in the rows below would hand out the destroyed component again.
    m_Host = nullptr;
    struct Refused
    {
        const char* what;
        Ref<OrvexEngine::MonoBehaviour> host;
        const char* key;
        const char* secret;
        const char* custom1;
        const char* custom2;
    };
    const Refused cases[] = {
        {"no host", nullptr, "key", "secret", "c1", "c2"},
        {"destroyed host", dead, "key", "secret", "c1", "c2"},
        {"empty key", Host(), "", "secret", "c1", "c2"},
        {"no key", Host(), nullptr, "secret", "c1", "c2"},
        {"empty secret", Host(), "key", "", "c1", "c2"},
        {"no first custom field", Host(), "key", "secret", nullptr, "c2"},
        {"empty second custom field", Host(), "key", "secret", "c1", ""},
    };
    // Keeps null as a null reference, so a missing text and an empty one reach Init as different
    // inputs.
    const auto text = [](const char* value) { return value ? Text(value) : Ref<brisol::String>(); };
    for (const Refused& refused : cases)
    {
        try
        {
            Manager()->Init(refused.host, text(refused.key), text(refused.secret), text(refused.custom1),
                            text(refused.custom2));
            // Reached only when Init returns normally, which is the failure here.
            ADD_FAILURE() << refused.what << ": accepted";
        }
        catch (const brisol::ScriptException& raised)
        {
            EXPECT_EQ(raised.GetException()->GetClass(), brisol::ArgumentException::StaticClass())
                << refused.what;
        }
        // Several rows pass a valid key and fail on a later argument, such as the empty second
        // custom field. The key must still be unset then, so all the checks have to come before
        // the first store.
        EXPECT_TRUE(Manager()->get_appKey().IsNull()) << refused.what;
        EXPECT_THAT(m_Bridge.Take(), IsEmpty()) << refused.what;
    }

    // Leaving the custom fields out is accepted, although passing null or an empty text for one is
    // not.
    Manager()->Init(Host(), Text("key"), Text("secret"));
    EXPECT_EQ(Manager()->get_appKey()->ToUTF8(), "key");
    EXPECT_EQ(Manager()->get_appSecret()->ToUTF8(), "secret");
    EXPECT_THAT(m_Bridge.Take(), ElementsAre("Init|key|secret"));
}

TEST_F(VKAAnalyticsManagerTest, ToJsonWritesDictionariesAndListsAndNothingForWhatJsonCannotHold)
{
    // Null gives an empty string object, not a null reference and not the JSON word null.
    EXPECT_EQ(VKAAnalyticsManager::ToJson(nullptr)->ToUTF8(), "");
    Ref<brisol::JsonList> list = brisol::New<brisol::JsonList>();
    list->Add(Ref<brisol::Object>(Text("a")));
    list->Add(Context());
    EXPECT_EQ(VKAAnalyticsManager::ToJson(Ref<brisol::Object>(list))->ToUTF8(), "[\"a\",{\"level\":\"3\"}]");
    // A component has no JSON form: the native side gets "" and logs the
    // event without a context.
    EXPECT_EQ(VKAAnalyticsManager::ToJson(Ref<brisol::Object>(Host().Get()))->ToUTF8(), "");
}

class VKAAnalyticsLifecycleTest : public VKAAnalyticsManagerTest
{
protected:
    // Awakes once its object goes active, with the fields already set.
    Ref<VKAAnalyticsLifecycle> Lifecycle(const char* key, const char* secret)
    {
        Ref<OrvexEngine::GameObject> object = Make("VKAAnalytics");
        // A component added to an active object wakes inside AddComponent, before its key and
        // secret could be assigned. Switching the object off first holds the wake back until
        // SetActive(true).
        object->SetActive(false);
        Ref<VKAAnalyticsLifecycle> lifecycle = object->AddComponent<VKAAnalyticsLifecycle>();
        lifecycle->appKey = Text(key);
        lifecycle->appSecret = Text(secret);
        object->SetActive(true);
        return lifecycle;
    }
};

TEST_F(VKAAnalyticsLifecycleTest, ItInitialisesOnAwakeReportsTheStartAndHandsPauseAndResumeToTheManager)
{
    Ref<VKAAnalyticsLifecycle> lifecycle = Lifecycle("key", "secret");
    // No frame has run yet, so Init must come from waking alone. The start report needs the first
    // frame.
    EXPECT_THAT(m_Bridge.Take(), ElementsAre("Init|key|secret"));
    Frame(0.02);
    EXPECT_THAT(m_Bridge.Take(), ElementsAre("LogAppStart"));

    Manager()->set_DebugLogging(true);
    m_Bridge.Take();
    // Clears the log before counting, so that the three lines below come from the three calls
    // alone.
    Logged();
    lifecycle->OnApplicationPause(true);
    lifecycle->OnApplicationPause(false);
    lifecycle->OnApplicationQuit();
    // The manager hears each; the native library follows the application itself.
    EXPECT_EQ(Logged().size(), 3u);
    EXPECT_THAT(m_Bridge.Take(), IsEmpty());
}

TEST_F(VKAAnalyticsLifecycleTest, WithoutAKeyOrSecretItStaysIdleInsteadOfRaisingAtEveryLaunch)
{
    // Covers both texts empty and each one empty alone; a single missing text is enough to keep
    // the component idle.
    for (const auto& [key, secret] : {std::pair{"", ""}, std::pair{"key", ""}, std::pair{"", "secret"}})
    {
        Ref<VKAAnalyticsLifecycle> lifecycle = Lifecycle(key, secret);
        Frame(0.02);
        lifecycle->OnApplicationPause(true);
        lifecycle->OnApplicationQuit();
        EXPECT_THAT(m_Bridge.Take(), IsEmpty()) << key << "/" << secret;
        // Plain log lines are allowed. A warning, an error or an exception fails the row.
        for (const LogCapture::Entry& entry : m_Log.Take())
            EXPECT_EQ(entry.type, kLogTypeLog) << key << "/" << secret << ": " << entry.message;
    }
}
} // namespace
